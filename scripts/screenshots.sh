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
"$shots" zoomed docs/screenshot-plots-zoomed.png
"$shots" step docs/screenshot-plots-step.png
"$shots" measured docs/screenshot-plots-measured.png
# The Crossover Designer, a fit's preview (and with the frequencies held), a held send, a protected region.
for scene in designer fit fit-held refused protected; do
  "$build/bin/velkaron_designer_screenshots" "$scene" "docs/screenshot-designer-$scene.png"
done
# A preset whose side file has a typo: the question before anything is sent.
"$build/bin/velkaron_designer_screenshots" unknown docs/screenshot-unknown-protection.png
# The settings sheet of the demonstration, as its PDF page (pdftoppm from
# poppler-utils turns it into a picture; no display needed).
# A copy in a folder of its own, so that the page names no build machine's path.
rm -rf /tmp/speakers && mkdir -p /tmp/speakers && cp docs/demo/three-way.* docs/demo/*.frd /tmp/speakers/
"$build/bin/velkaron-cli" sheet /tmp/speakers/three-way.vkd -o "$build/sheet.pdf"
pdftoppm -r 100 -png -singlefile "$build/sheet.pdf" docs/screenshot-sheet
# The Measure dialog's whole loop against a JACK server's room and
# velkaron-sim (both started by the rig): the dialog, before and after.
"$build/bin/velkaron_measure_rig" docs
# The window and every dialog in German (docs/de-*.png): what a longer
# language makes of the fixed places.
LANGUAGE=de "$build/bin/velkaron_language_screenshots" docs de
