#!/usr/bin/env bash
# Runs the benchmarks and prints ratios measured in this run. Usage: bench/run.sh [build folder]
# One function per benchmark, called at the end of this file (a new benchmark is a function and a
# line there); the start-up and Latest News ones run on each display platform: offscreen, then on
# an X server (Xvfb) that this script starts and stops, which is what users run.
set -euo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
RUNS=${RUNS:-21}
HERE=$(cd "$(dirname "$0")" && pwd)
PAGE="$HERE/news_page.html"
# The web engine, in both programs alike: no sandbox (the benchmark may run as root) and nothing
# fetched from the network behind the page's back. Offscreen there is no GL at all, so no GPU
# process either (as in the tests); on the X server the engine chooses as on a desktop.
ENGINE_FLAGS="--no-sandbox --disable-background-networking --disable-component-update"

bench_search() {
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
}

# The results service: a typed result until the standings are up to date, against plain SQLite.
bench_results() {
  bash "$HERE/results.sh" "$BUILD"
}

# $1: the platform's name as printed.
bench_startup() {
  echo "== [$1] Start-up to first paint of Home, against a bare Qt Widgets window with eight tabs"
  python3 "$HERE/paired.py" "$RUNS" \
    "Vantaro 2002" "$BUILD/bench/bench_startup --program-folder $BUILD" start first-paint \
    "bare window" "$BUILD/bench/bare_window" start first-paint
}

bench_news() {
  echo "== [$1] First show of Latest News (tab click to the first paint of a local page), against a minimal"
  echo "   program that shows a QWebEngineView with the same page (its start to the page's first paint)"
  local news="$BUILD/bench/bench_news --program-folder $BUILD --page $PAGE"
  QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="$ENGINE_FLAGS" python3 "$HERE/paired.py" "$RUNS" \
    "Vantaro 2002" "$news" click page-painted \
    "bare browser" "$BUILD/bench/bare_browser --page $PAGE" start page-painted
  echo "   and against the same minimal program asked a second after its start, its engine libraries loaded"
  QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="$ENGINE_FLAGS" python3 "$HERE/paired.py" "$RUNS" \
    "Vantaro 2002" "$news" click page-painted \
    "bare browser" "$BUILD/bench/bare_browser --page $PAGE --click-after-start" click page-painted
}

bench_instructions() {
  command -v valgrind >/dev/null || return 0
  echo "== [$1] Start-up instructions to first paint (callgrind: repeatable on a busy machine)"
  count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
      | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  local bare app
  bare=$(count "$BUILD/bench/bare_window")
  app=$(count "$BUILD/bench/bench_startup" --program-folder "$BUILD")
  python3 -c "b, a = $bare, $app; print(f'bare window : {b/1e6:7.1f} M instructions'); print(f'Vantaro 2002: {a/1e6:7.1f} M instructions'); print(f'ratio       : {a/b:.2f}x')"
}

# The window's stall while another program holds DB1.mdb, against the same actions with it free.
bench_lockstall() {
  [ -x "$BUILD/bench/bench_lockstall" ] || return 0
  echo "== Longest stall of the event loop while typing a result and moving between rows, DB1.mdb locked"
  echo "   by another program against the same actions with the file free"
  "$BUILD/bench/bench_lockstall" --program-folder "$BUILD" --rounds "${STALL_ROUNDS:-11}" 2>/dev/null
}

bench_drawing() {
  [ -x "$BUILD/bench/bench_drawing" ] || return 0
  echo "== Drawing"
  "$BUILD/bench/bench_drawing" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_|Benchmark'
}

# Runs "$@" with the offscreen platform: no display at all.
on_offscreen() {
  (unset DISPLAY WAYLAND_DISPLAY; export QT_QPA_PLATFORM=offscreen ENGINE_FLAGS="$ENGINE_FLAGS --disable-gpu"; "$@" offscreen)
}

# Runs "$@" on a private X server (Xvfb on a free display number) with Qt's xcb platform.
XVFB_PID=
XVFB_DIR=
stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$XVFB_DIR" ]; then rm -rf "$XVFB_DIR"; fi
  XVFB_PID= XVFB_DIR=
}
# A settings folder of its own: a size or tab the user's runs remembered would change what is measured.
CONFIG_DIR=$(mktemp -d)
export XDG_CONFIG_HOME="$CONFIG_DIR"
finish() {
  stop_xvfb
  rm -rf "$CONFIG_DIR"
}
trap finish EXIT
on_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "== [X server] skipped: Xvfb is not installed (scripts/install-deps.sh installs it)"
    return 0
  fi
  XVFB_DIR=$(mktemp -d)
  # -displayfd: the server picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$XVFB_DIR/display" 2>"$XVFB_DIR/log" &
  XVFB_PID=$!
  while [ ! -s "$XVFB_DIR/display" ] && kill -0 "$XVFB_PID" 2>/dev/null; do sleep 0.05; done
  if [ ! -s "$XVFB_DIR/display" ]; then
    echo "== [X server] skipped: Xvfb did not start: $(cat "$XVFB_DIR/log")"
    stop_xvfb
    return 0
  fi
  (unset WAYLAND_DISPLAY; export DISPLAY=":$(head -n1 "$XVFB_DIR/display")" QT_QPA_PLATFORM=xcb; "$@" "X server")
  stop_xvfb
}

# The display benchmarks, one platform at a time; $1 is the platform's name.
display_benchmarks() {
  bench_startup "$1"
  bench_news "$1"
}

bench_search
on_offscreen display_benchmarks
on_xvfb display_benchmarks
on_offscreen bench_instructions
on_offscreen bench_lockstall
bench_results
bench_drawing
