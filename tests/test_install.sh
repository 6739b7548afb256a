#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program offscreen, the way the
# desktop entry's Exec line does, as a user with an empty home.
set -euo pipefail
BUILD=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
for f in bin/vantaro2002 share/vantaro2002/DB1.mdb share/vantaro2002/DB2.mdb \
         share/vantaro2002/Images/home.jpg "share/vantaro2002/Images/U.S.A.gif" \
         share/vantaro2002/fonts/LiberationSans-Regular.ttf \
         share/applications/org.example.vantaro2002.desktop \
         share/metainfo/org.example.vantaro2002.metainfo.xml \
         share/icons/hicolor/48x48/apps/org.example.vantaro2002.png \
         share/icons/hicolor/256x256/apps/org.example.vantaro2002.png; do
  [ -e "$PREFIX/$f" ] || { echo "not installed: $f"; exit 1; }
done

# The program's shared libraries and the news engine plugin, found by the installed files alone.
PLUGIN=$(find "$PREFIX" -name libvantaro_newsengine.so)
[ -n "$PLUGIN" ] || { echo "not installed: the news engine plugin"; exit 1; }
for f in "$PREFIX/bin/vantaro2002" "$PLUGIN"; do
  if ldd "$f" | grep -q 'not found'; then
    echo "$f does not find its libraries:"; ldd "$f" | grep 'not found'; exit 1
  fi
done
ldd "$PREFIX/bin/vantaro2002" | grep -q libQt6WebEngine && { echo "the program links the web engine"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$PREFIX/share/applications/org.example.vantaro2002.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$PREFIX/share/metainfo/org.example.vantaro2002.metainfo.xml"
fi

# Exec line, resolved on the installed bin folder as a launcher would through PATH.
EXEC=$(sed -n 's/^Exec=//p' "$PREFIX/share/applications/org.example.vantaro2002.desktop")
export HOME=$WORK/home XDG_DATA_HOME=$WORK/home/.local/share XDG_CONFIG_HOME=$WORK/home/.config
mkdir -p "$HOME"
export PATH="$PREFIX/bin:$PATH" QT_QPA_PLATFORM=offscreen
set +e
timeout 8 $EXEC
status=$?
set -e
if [ $status -ne 124 ]; then
  echo "the installed program stopped by itself (status $status)"
  exit 1
fi
SEEDED=$XDG_DATA_HOME/vantaro2002/vantaro2002
[ -f "$SEEDED/DB1.mdb" ] && [ -f "$SEEDED/DB2.mdb" ] || { echo "databases not seeded into $SEEDED"; ls -R "$HOME"; exit 1; }
cmp -s "$SEEDED/DB1.mdb" "$PREFIX/share/vantaro2002/DB1.mdb" || { echo "seeded DB1.mdb differs"; exit 1; }

# A second start keeps the user's data.
cp "$SEEDED/DB1.mdb" "$WORK/before.mdb"
set +e; timeout 5 $EXEC; set -e
cmp -s "$SEEDED/DB1.mdb" "$WORK/before.mdb" || { echo "DB1.mdb was replaced on the second start"; exit 1; }
echo "install test passed"
