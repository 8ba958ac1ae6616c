#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a
# temporary root as dpkg would install it, and runs the installed
# velkaron-cli from there.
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
for f in usr/bin/velkaron usr/bin/velkaron-cli usr/share/applications/velkaron.desktop \
         usr/share/icons/hicolor/scalable/apps/velkaron.svg; do
  [ -e "$work/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done

out=$("$work/root/usr/bin/velkaron-cli" show)
case "$out" in
  *'"caption": "Velkaron Configurator - Offline - noname.vkd"'*) ;;
  *) echo "unexpected output of the installed velkaron-cli show:"; echo "$out" | head -5; exit 1 ;;
esac
echo "installed package runs: $(basename "$deb")"
