#!/usr/bin/env bash
# Installs what the build needs on Debian, only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-charts-dev qt6-serialport-dev qt6-svg-dev libqt6opengl6-dev
  libgl-dev libxkbcommon-dev libvulkan-dev qt6-qpa-plugins
  poppler-utils  # pdftotext and pdftoppm read the settings sheet back in its tests
  fonts-dejavu-core fonts-dejavu-extra locales
  binutils srecord  # objcopy and srec_cat make the HEX files of the firmware tests
  dbus at-spi2-core python3-pyatspi  # the screen reader test reads the window over AT-SPI
  desktop-file-utils shared-mime-info  # the package test checks the desktop entry and the file type
  # The sound card through RtAudio (JACK, PulseAudio, ALSA), and the sound
  # servers its tests start: JACK's dummy back end with a room client built
  # on libjack, and PulseAudio with a null sink.
  librtaudio-dev libjack-jackd2-dev libpulse-dev libasound2-dev jackd2 pulseaudio pulseaudio-utils
  # The Windows check (scripts/windows-check.sh): MinGW-w64, GoogleTest's
  # sources to build with it, wine to run what it builds, the host tools and
  # source package tools for Qt's own build (scripts/qt-windows.sh), NSIS
  # for the installer, and an X server of its own for the window's test.
  g++-mingw-w64-x86-64-posix googletest wine wine64
  qt6-base-dev-tools ninja-build dpkg-dev xz-utils nsis unzip xvfb x11-utils
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the tests that pin numbers to a point.
# (The list is read whole: grep -q stopping early would fail the pipe.)
if ! grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the de_DE.UTF-8 locale is missing (run as root to generate it)" >&2
    exit 1
  fi
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    locale-gen >/dev/null
  else
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
