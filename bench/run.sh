#!/usr/bin/env bash
# Runs the benchmarks and prints ratios measured in this run. Usage: bench/run.sh [build folder]
set -euo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
RUNS=${RUNS:-21}
HERE=$(cd "$(dirname "$0")" && pwd)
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

# --- results service: bench/results.sh ---
bash "$HERE/results.sh" "$BUILD"
# --- end of results service ---

echo "== Start-up to first paint of Home, against a bare Qt Widgets window with eight tabs"
python3 "$HERE/paired.py" "$RUNS" \
  "Vantaro 2002" "$BUILD/bench/bench_startup --program-folder $BUILD" start first-paint \
  "bare window" "$BUILD/bench/bare_window" start first-paint

echo "== First show of Latest News (tab click to the first paint of a local page), against a minimal program"
echo "   that shows a QWebEngineView with the same page (its start to the page's first paint)"
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox --disable-background-networking --disable-component-update"
NEWS="$BUILD/bench/bench_news --program-folder $BUILD --page $HERE/news_page.html"
python3 "$HERE/paired.py" "$RUNS" \
  "Vantaro 2002" "$NEWS" click page-painted \
  "bare browser" "$BUILD/bench/bare_browser --page $HERE/news_page.html" start page-painted
echo "   and against the same minimal program asked a second after its start, its engine libraries loaded"
python3 "$HERE/paired.py" "$RUNS" \
  "Vantaro 2002" "$NEWS" click page-painted \
  "bare browser" "$BUILD/bench/bare_browser --page $HERE/news_page.html --click-after-start" click page-painted

if command -v valgrind >/dev/null; then
  echo "== Start-up instructions to first paint (callgrind: repeatable on a busy machine)"
  count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
      | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  bare=$(count "$BUILD/bench/bare_window")
  app=$(count "$BUILD/bench/bench_startup" --program-folder "$BUILD")
  python3 -c "b, a = $bare, $app; print(f'bare window : {b/1e6:7.1f} M instructions'); print(f'Vantaro 2002: {a/1e6:7.1f} M instructions'); print(f'ratio       : {a/b:.2f}x')"
fi

if [ -x "$BUILD/bench/bench_drawing" ]; then
  echo "== Drawing"
  "$BUILD/bench/bench_drawing" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_|Benchmark'
fi
