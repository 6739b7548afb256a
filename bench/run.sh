#!/usr/bin/env bash
# Runs the benchmarks and prints ratios measured in this run. Usage: bench/run.sh [build folder]
set -euo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
RUNS=${RUNS:-15}
export QT_QPA_PLATFORM=offscreen

echo "== Search: our Access-style like against SQLite's built-in LIKE"
"$BUILD/bench/bench_search" --benchmark_min_time=0.5 --benchmark_format=json > "$BUILD/bench/search.json" 2>/dev/null
python3 - "$BUILD/bench/search.json" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
for rows in ("64", "1000000"):
    ours = runs[f"BM_TeamSearch_AccessLike/{rows}"]
    base = runs[f"BM_TeamSearch_SqliteLike/{rows}"]
    print(f"team search, {int(rows):>9,} rows: ours {ours:10.1f} us, built-in {base:10.1f} us, ratio {ours / base:.2f}x")
PY

echo "== Start-up to first paint, against a bare Qt window with eight tabs ($RUNS runs each)"
python3 - "$BUILD" "$RUNS" <<'PY'
import os, statistics, subprocess, sys, time
build, runs = sys.argv[1], int(sys.argv[2])
exe = os.path.join(build, "bench", "bench_startup")
def run(args):
    times, rss = [], []
    for _ in range(runs):
        t = time.perf_counter()
        p = subprocess.Popen([exe] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        times.append(time.perf_counter() - t)
        rss.append(usage.ru_maxrss / 1024)
        if status != 0:
            sys.exit(f"{exe} {args} failed with status {status}")
    return statistics.median(times), statistics.median(rss)
run(["--bare"]); run(["--program-folder", build])  # warm the file cache
bt, bm = run(["--bare"])
at, am = run(["--program-folder", build])
print(f"bare window : {bt*1000:7.1f} ms, peak {bm:6.1f} MiB")
print(f"Vantaro 2002: {at*1000:7.1f} ms, peak {am:6.1f} MiB")
print(f"ratio       : time {at/bt:.2f}x, memory {am/bm:.2f}x")
PY

if command -v valgrind >/dev/null; then
  echo "== Start-up instructions (callgrind: repeatable on a busy machine)"
  count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$BUILD/bench/bench_startup" "$@" 2>&1 \
      | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  bare=$(count --bare)
  app=$(count --program-folder "$BUILD")
  python3 -c "b, a = $bare, $app; print(f'bare window : {b/1e6:7.1f} M instructions'); print(f'Vantaro 2002: {a/1e6:7.1f} M instructions'); print(f'ratio       : {a/b:.2f}x')"
fi

if [ -x "$BUILD/bench/bench_drawing" ]; then
  echo "== Drawing"
  "$BUILD/bench/bench_drawing" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_|Benchmark'
fi
