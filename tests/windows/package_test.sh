#!/usr/bin/env bash
# The Windows package tried in a fresh wine prefix, where nothing but what
# the package holds can be found (no Qt or MinGW folder on the DLL path):
#
#   the zip: unpacked, velkaron-cli.exe --version, show, sheet (with the
#   PDF writer it loads, velkaron-sheet.dll) and devices (with the sound
#   card's module, velkaron-audio.dll) run from its folder, and
#   velkaron.exe opens its window (on a private X display);
#   the installer: a silent install puts the programs in Program Files, the
#   Start-menu entry and the ".vkd" type in place, velkaron-cli.exe runs from
#   there; the silent uninstall takes all of it away again.
# usage: tests/windows/package_test.sh ZIP INSTALLER
set -euo pipefail
cd "$(dirname "$0")/../.."
zip=$(realpath "$1")
installer=$(realpath "$2")

scratch=$(mktemp -d)
xvfb=
cleanup() {
  WINEPREFIX=$scratch/wine wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEPREFIX=$scratch/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
unset WINEPATH DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
wineboot -i >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log" >&2; exit 1; }

failed=0
check() {
  echo "package: $1" >&2
  failed=1
}
# Runs velkaron-cli.exe from FOLDER: its version, and show on a README file.
cliRuns() {
  local folder=$1 where=$2 out
  out=$(wine "$folder/velkaron-cli.exe" --version 2>&1) || check "velkaron-cli.exe --version failed $where: $out"
  [[ $out == "velkaron-cli "[0-9]* ]] || check "velkaron-cli.exe --version $where printed: $out"
  out=$(wine "$folder/velkaron-cli.exe" show docs/lr2-three-way.vkd 2>&1) || check "velkaron-cli.exe show failed $where: ${out:0:500}"
  [[ $out == "{"*'"filename": "'*'lr2-three-way.vkd"'* ]] || check "velkaron-cli.exe show $where printed: ${out:0:500}"
  # Qt's GUI application makes a hidden window, which wine makes through X.
  rm -f "$scratch/sheet.pdf"
  out=$(DISPLAY=":$n" wine "$folder/velkaron-cli.exe" sheet docs/demo/three-way.vkd -o "$(winePath "$scratch/sheet.pdf")" 2>&1) ||
    check "velkaron-cli.exe sheet failed $where: ${out:0:500}"
  [ "$(head -c 5 "$scratch/sheet.pdf" 2>/dev/null)" = "%PDF-" ] || check "velkaron-cli.exe sheet $where wrote no PDF"
  # The sound card's module loads: devices are listed, or none is, in words.
  out=$(wine "$folder/velkaron-cli.exe" devices 2>&1) || true
  case $out in
    *"No sound device can play and record"* | *$'\t'*" out"$'\t'*" in"$'\t'*" Hz"*) ;;
    *) check "velkaron-cli.exe devices $where printed: ${out:0:500}" ;;
  esac
}
winePath() { echo "Z:${1//\//\\}"; }

# A display of this test's own, for the window and the sheet.
for n in $(seq 90 99); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 2

# --- The zip ---------------------------------------------------------------------
unzip -q "$zip" -d "$scratch/unpacked"
folder=$(find "$scratch/unpacked" -mindepth 1 -maxdepth 1 -type d)
[ "$(echo "$folder" | wc -l)" -eq 1 ] || check "the zip does not unpack into one folder"
for f in velkaron.exe velkaron-cli.exe velkaron-sheet.dll velkaron-audio.dll platforms/qwindows.dll platforms/qoffscreen.dll \
  styles/qwindowsvistastyle.dll README.md LICENSE.txt \
  licenses/qtcharts/GPL-3.0-only.txt licenses/qtbase/LGPL-3.0-only.txt licenses/rtaudio/LICENSE.txt; do
  [ -f "$folder/$f" ] || check "the zip has no $f"
done
cliRuns "$folder" "from the zip"

# The window: it comes up with its title on a display of its own (a missing
# DLL or platform plugin ends it at once, with a message box at the most).
DISPLAY=":$n" wine "$folder/velkaron.exe" >"$scratch/window.log" 2>&1 &
window=$!
shown=0
for _ in $(seq 60); do
  if DISPLAY=":$n" xwininfo -root -tree 2>/dev/null | grep -q '"Velkaron'; then
    shown=1
    break
  fi
  kill -0 "$window" 2>/dev/null || break
  sleep 1
done
[ "$shown" -eq 1 ] || { cat "$scratch/window.log" >&2; check "velkaron.exe from the zip showed no window"; }
wineserver -k 2>/dev/null || true
wait "$window" 2>/dev/null || true

# --- The installer -----------------------------------------------------------------
# (wineserver -w: until every program of the prefix has ended, the
# uninstaller's copy of itself too.)
wine "$installer" /S || check "the silent install ended with $?"
wineserver -w
installed=$WINEPREFIX/drive_c/Program\ Files/Velkaron\ Configurator
[ -f "$installed/velkaron.exe" ] || check "nothing installed in Program Files"
cliRuns "$installed" "from Program Files"
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Velkaron Configurator.lnk' | head -n 1)
[ -n "$menu" ] || check "no Start-menu entry"
query() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
[ "$(query 'HKCR\.vkd')" = "Velkaron.Configuration" ] || check ".vkd is not registered"
command=$(query 'HKCR\Velkaron.Configuration\shell\open\command')
[ "$command" = '"C:\Program Files\Velkaron Configurator\velkaron.exe" "%1"' ] || check ".vkd opens with: $command"

wine "$installed/Uninstall.exe" /S || check "the silent uninstall ended with $?"
wineserver -w
[ ! -e "$installed" ] || check "the uninstall left $(find "$installed" | head -n 5 | tr '\n' ' ')"
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname '*Velkaron*' | head -n 1)
[ -z "$menu" ] || check "the uninstall left $menu"
wine reg query 'HKCR\.vkd' >/dev/null 2>&1 && check "the uninstall left .vkd registered"
wine reg query 'HKCR\Velkaron.Configuration' >/dev/null 2>&1 && check "the uninstall left the Velkaron.Configuration type"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | grep -qi velkaron &&
  check "the uninstall left its entry in Apps"

[ "$failed" -eq 0 ] && echo "The zip ($(du -h "$zip" | cut -f1)) and the installer ($(du -h "$installer" | cut -f1)) work in a fresh wine prefix"
exit "$failed"
