#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a
# temporary root as dpkg would install it, and runs the installed
# velkaron-cli from there (`sheet` with the PDF writer it loads from the
# package's own folder). Checks that the desktop entry and the ".vkd" file
# type let the file manager open configurations with the window.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
# (Read whole first: grep -q stopping early would fail the pipe under pipefail.)
info=$(dpkg-deb -I "$deb")
grep -q 'Depends:.*libqt6serialport6' <<<"$info" || { echo "no Qt dependency in $deb:"; echo "$info"; exit 1; }
dpkg -x "$deb" "$work/root"
for f in usr/bin/velkaron usr/bin/velkaron-cli usr/lib/velkaron/velkaron-sheet.so usr/lib/velkaron/velkaron-audio.so usr/share/applications/velkaron.desktop \
         usr/share/icons/hicolor/scalable/apps/velkaron.svg usr/share/mime/packages/velkaron.xml; do
  [ -e "$work/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done

# The desktop entry: valid, takes one file, names the type of ".vkd" files.
type=application/x-velkaron-vkd
entry=$work/root/usr/share/applications/velkaron.desktop
desktop-file-validate "$entry" || { echo "the desktop entry is not valid"; exit 1; }
grep -qx 'Exec=velkaron %f' "$entry" || { echo "the desktop entry does not take a file:"; cat "$entry"; exit 1; }
grep -qx "MimeType=$type;" "$entry" || { echo "the desktop entry names no $type:"; cat "$entry"; exit 1; }

# The type's description, built into a type database as the system does:
# "*.vkd" files get the type, its comment and the program's icon, and
# nothing in the description is refused.
mkdir -p "$work/mime/packages"
cp "$work/root/usr/share/mime/packages/velkaron.xml" "$work/mime/packages/"
# (Named as a data folder, or it notes that programs would not look there.)
XDG_DATA_DIRS=$work update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; exit 1; }
[ ! -s "$work/mime.log" ] || { echo "update-mime-database complained:"; cat "$work/mime.log"; exit 1; }
grep -qx "[0-9]*:$type:\*\.vkd" "$work/mime/globs2" || { echo "*.vkd does not get $type"; exit 1; }
grep -qx "$type:velkaron" "$work/mime/icons" || { echo "$type has not the program's icon"; exit 1; }
grep -q '<comment>..*</comment>' "$work/mime/${type}.xml" || { echo "$type has no comment"; exit 1; }

out=$("$work/root/usr/bin/velkaron-cli" show)
case "$out" in
  *'"caption": "Velkaron Configurator - Offline - noname.vkd"'*) ;;
  *) echo "unexpected output of the installed velkaron-cli show:"; echo "$out" | head -5; exit 1 ;;
esac
# The command-line tool links no Qt GUI; its sheet's PDF writer does, and
# the package's dependencies name it.
needed=$(objdump -p "$work/root/usr/bin/velkaron-cli")
! grep -q 'NEEDED.*libQt6Gui' <<<"$needed" || { echo "the installed velkaron-cli links Qt GUI"; exit 1; }
grep -q 'Depends:.*libqt6gui6' <<<"$info" || { echo "no Qt GUI dependency in $deb:"; echo "$info"; exit 1; }
source=$(cd "$(dirname "$0")/../.." && pwd)
"$work/root/usr/bin/velkaron-cli" sheet "$source/docs/demo/three-way.vkd" -o "$work/sheet.pdf" ||
  { echo "the installed velkaron-cli sheet failed"; exit 1; }
[ "$(head -c 5 "$work/sheet.pdf")" = "%PDF-" ] || { echo "the installed velkaron-cli sheet wrote no PDF"; exit 1; }
# The sound card's module loads from the package's folder, and the package
# names RtAudio: the list of devices is had (or none is, in words).
grep -q 'Depends:.*librtaudio' <<<"$info" || { echo "no RtAudio dependency in $deb:"; echo "$info"; exit 1; }
devices=$(JACK_DEFAULT_SERVER=velkaron-package-none PULSE_SERVER=unix:/nonexistent "$work/root/usr/bin/velkaron-cli" devices 2>&1) || true
case "$devices" in
  *"cannot load"* | *"another version"*) echo "the installed velkaron-cli devices did not load its module: $devices"; exit 1 ;;
esac
echo "installed package runs: $(basename "$deb")"
