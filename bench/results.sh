#!/usr/bin/env bash
# A typed result until the Standings are up to date, against the same number of plain row updates
# in SQLite on the same file. Usage: bench/results.sh [build folder]; bench/run.sh calls it.
set -euo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)

echo "== Type a result, Standings up to date, against a plain row update in SQLite (each in its own transaction)"
"$BUILD/bench/bench_results" --benchmark_min_time=0.5 --benchmark_format=json > "$BUILD/bench/results.json" 2>/dev/null
python3 - "$BUILD/bench/results.json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
base = runs["BM_PlainRowUpdate"]["real_time"]
for name, what in (("BM_TypeResult_GroupMatch", "a group result that decides nothing"),
                   ("BM_TypeResult_DecidesKnockoutTeams", "a result that finishes a group")):
    ours = runs[name]
    print(f"{what:38}: ours {ours['real_time']:8.1f} us ({ours['statements']:.0f} statements), "
          f"plain update {base:8.1f} us, ratio {ours['real_time'] / base:.2f}x")
PY
