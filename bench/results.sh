#!/usr/bin/env bash
# A typed result until the Standings are up to date, against the same number of plain row updates
# in SQLite on the same file. Usage: bench/results.sh [build folder]; bench/run.sh calls it.
set -euo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)

echo "== Type a result, Standings up to date, against a plain row update in SQLite (each in its own transaction)"
"$BUILD/bench/bench_results" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json > "$BUILD/bench/results.json" 2>/dev/null
python3 - "$BUILD/bench/results.json" <<'PY'
import json, sys
# Medians of five runs each, the databases on the same disk as a program folder.
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
base = runs["BM_PlainRowUpdate"]
for name, what in (("BM_TypeResult_GroupMatch", "a group result that decides nothing"),
                   ("BM_TypeResult_DecidesKnockoutTeams", "a result that finishes a group")):
    ours = runs[name]
    print(f"{what} ({ours['statements']:.0f} statements):")
    for key, kind in (("real_time", "time"), ("cpu_time", "CPU")):
        print(f"   {kind:4}: ours {ours[key]:9.1f} us, plain update {base[key]:9.1f} us, ratio {ours[key] / base[key]:.2f}x")
PY
