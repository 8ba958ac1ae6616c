#!/usr/bin/env bash
# RtAudio's sources for the Windows build: Debian's source package of the
# version the Linux build uses (librtaudio-dev), got with apt-get source once
# and kept in a cache outside the checkout. The Windows build compiles its
# RtAudio.cpp with the WASAPI and DirectSound back ends (src/audio); Debian's
# tarball leaves out ASIO's SDK, which is not wanted anyway.
#
# Environment: VELKARON_QT_CACHE (the cache qt-windows.sh uses, default
# /var/cache/velkaron). Prints the folder of the sources as its last line.
set -euo pipefail
cacheRoot=${VELKARON_QT_CACHE:-/var/cache/velkaron}

say() { echo "rtaudio-windows: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

version=$(dpkg-query -W -f='${Version}' librtaudio-dev 2>/dev/null || true)
[ -n "$version" ] || fail "librtaudio-dev is not installed (scripts/setup.sh): its version is the one fetched"
folder=$cacheRoot/rtaudio-$version
if [ -f "$folder/.complete" ]; then
  echo "$folder"
  exit 0
fi
mkdir -p "$cacheRoot" 2>/dev/null || fail "cannot make $cacheRoot: set VELKARON_QT_CACHE to a folder of yours, or run as root"
exec 9>"$folder.lock"
flock 9
if [ -f "$folder/.complete" ]; then
  echo "$folder"
  exit 0
fi

if ! apt-get source --print-uris "rtaudio=$version" 2>/dev/null | grep -q "\.dsc'"; then
  [ "$(id -u)" -eq 0 ] || fail "apt-get source cannot find rtaudio $version: add a deb-src entry for bookworm (run as root to have it added)"
  uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
  cat >/etc/apt/sources.list.d/velkaron-qt-sources.sources <<SOURCES
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
work=$(mktemp -d "$cacheRoot/rtaudio.XXXXXX")
trap 'rm -rf "$work"' EXIT
# apt checks the package's own checksums against the signed index.
(cd "$work" && apt-get source -q --download-only -o APT::Sandbox::User=root "rtaudio=$version" >&2) ||
  fail "apt-get source rtaudio=$version failed"
(cd "$work" && dpkg-source -q -x rtaudio_*.dsc rtaudio >&2) || fail "dpkg-source could not unpack rtaudio $version"
[ -f "$work/rtaudio/RtAudio.cpp" ] || fail "rtaudio $version has no RtAudio.cpp"
rm -rf "$folder"
mkdir -p "$folder"
cp "$work/rtaudio/RtAudio.cpp" "$work/rtaudio/RtAudio.h" "$work/rtaudio/LICENSE" "$folder/"
touch "$folder/.complete"
echo "$folder"
