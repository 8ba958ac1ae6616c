#!/bin/sh
# Makes the README's screenshots of the designer and the plot window under
# Xvfb on a 1920 x 1200 screen: scripts/screenshots.sh [BUILD_DIR] [DISPLAY_NUMBER]
set -eu
build=${1:-build}
display=${2:-:18}
shots="$build/bin/velkaron_screenshots"
[ -x "$shots" ] || { echo "build velkaron_screenshots first" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1200x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
"$shots" lr-sum docs/screenshot-lr-sum.png
"$shots" readout docs/screenshot-readout.png
"$shots" group-delay docs/screenshot-group-delay.png
"$shots" dark docs/screenshot-dark.png
QT_SCALE_FACTOR=2 "$shots" hidpi docs/screenshot-hidpi.png
"$shots" used-last docs/screenshot-com-ports-used-last.png
