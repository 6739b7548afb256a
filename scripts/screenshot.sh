#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window on its Home tab, drawn under Xvfb with the real
# X11 platform and fonts. Usage: scripts/screenshot.sh [build folder] [tab] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
TAB=${2:-0}
OUT=${3:-docs/screenshot.png}
mkdir -p "$(dirname "$OUT")"
cmake --build "$BUILD" --target vantaro_screenshot >/dev/null
xvfb-run -a -s '-screen 0 1024x768x24' \
  env QT_QPA_PLATFORM=xcb "$BUILD/tools/vantaro_screenshot" "$BUILD" "$TAB" "$OUT" 1500
echo "wrote $OUT"
