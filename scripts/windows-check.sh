#!/usr/bin/env bash
# The Windows check: builds the whole program for 64-bit Windows with
# MinGW-w64 against a Qt built from sources (scripts/qt-windows.sh), runs its
# tests under wine, and makes and tries the Windows package. Fails when any
# part fails; nothing is skipped.
#
#   1. velkaron.exe, velkaron-cli.exe and the tests, into build-windows/
#      (kept between runs, so only what changed is built again);
#   2. under wine, in a prefix of its own (build-windows/wine): the unit
#      tests (velkaron-cli.exe's too), the widget tests on the offscreen
#      platform and the serial port's own tests (ctest, with wine as the
#      emulator);
#   3. velkaron-cli.exe show, response and design on the README's files give
#      the same bytes as the Linux build's velkaron-cli;
#   4. COM1 and COM2 mapped to velkaron-sim's pseudo-terminals: the serial
#      port's tests against the device, and velkaron-cli.exe upload --verify
#      and download through COM1; velkaron-cli.exe devices against a
#      PulseAudio server of its own, reached through wine's WASAPI;
#   5. the zip and the installer (cpack), each tried in a fresh wine prefix.
#
# Needs the Linux build (velkaron-sim and velkaron-cli, by default in build/,
# or VELKARON_LINUX_BUILD). Qt comes from VELKARON_QT_WINDOWS when set (./test
# builds it early, in the background), else from scripts/qt-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

build=${VELKARON_WINDOWS_BUILD:-build-windows}
linux=${VELKARON_LINUX_BUILD:-build}
jobs=${JOBS:-2}
started=$SECONDS

fail() {
  echo "Windows check FAILED: $*" >&2
  exit 1
}
# The seconds each part took, for the closing line.
times=()
lap() {
  times+=("$1 $((SECONDS - lapStarted)) s")
  lapStarted=$SECONDS
}
lapStarted=$SECONDS

qt=${VELKARON_QT_WINDOWS:-}
[ -n "$qt" ] || qt=$(scripts/qt-windows.sh | tail -n 1)
[ -f "$qt/.complete" ] || fail "no finished Qt for Windows in '$qt' (scripts/qt-windows.sh)"
for program in velkaron-cli velkaron-sim; do
  [ -x "$linux/bin/$program" ] || fail "$linux/bin/$program is missing: build the Linux programs first"
done
linux=$(cd "$linux" && pwd)
rtaudio=$(scripts/rtaudio-windows.sh | tail -n 1)
[ -f "$rtaudio/RtAudio.cpp" ] || fail "no RtAudio sources in '$rtaudio' (scripts/rtaudio-windows.sh)"
lap "Qt"

# --- 1. The build --------------------------------------------------------------
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
# A folder configured otherwise (the toolkit-free check of before, another
# Qt) is started afresh: a toolchain cannot change in a configured folder.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
  find "$build" -mindepth 1 -maxdepth 1 ! -name wine -exec rm -rf {} +
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVELKARON_BUILD_BENCH=OFF -DVELKARON_GOOGLETEST_SOURCES=/usr/src/googletest -DVELKARON_RTAUDIO_SOURCES="$rtaudio" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$checkout/scripts/wine-run.sh;$build" "${launcher[@]}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; fail "configuring the Windows build"; }
cmake --build "$build" -j"$jobs" || fail "building for Windows"
lap "build"

# --- Wine ------------------------------------------------------------------------
# A private prefix, made once: nothing of the user's own wine set-up is used
# or changed, and wine must not offer its .NET or browser add-ons. Qt's DLLs
# and MinGW's C++ runtime are found on WINEPATH. The offscreen platform draws
# text with FreeType from a folder of fonts: the DejaVu fonts that the Linux
# build's widget tests draw with too.
winePath() { echo "Z:${1//\//\\}"; }
cat >"$build/wine-env.sh" <<EOF
export WINEPREFIX='$build/wine' WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPATH='$(winePath "$qt/bin");$(winePath /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winePath /usr/x86_64-w64-mingw32/lib)'
export QT_QPA_FONTDIR='$(winePath /usr/share/fonts/truetype/dejavu)'
unset WAYLAND_DISPLAY
EOF
# shellcheck source=/dev/null
source "$build/wine-env.sh"
# Wine makes even the hidden windows that Qt's event loop needs through its
# X11 driver: an X server of this run's own, on the first free display.
for display in $(seq 90 199); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 1920x1200x24 -nolisten tcp >"$build/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log" >&2; fail "making the wine prefix"; }
fi
# One wine server for the whole run (the one wineboot left is ended first),
# and none left behind.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
# Wine's own services (services.exe, plugplay, the desktop) start with the
# first program and live as long as the server: started here, with nothing
# of ours open, so that they hold no test's output pipe (ctest would wait
# for that pipe to close, for ever).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
lap "wine prefix"

# --- 2. The tests ----------------------------------------------------------------
# A test that fails under wine is run once more before the check fails: wine
# has been seen to end one run of velkaron-cli with no output and code -1
# while the same run before and after it were right. The failure stays in
# the log above the second run; Linux runs every test once.
(cd "$build" && ctest --output-on-failure -j"$jobs" --repeat until-pass:2) || fail "tests under wine"
lap "tests under wine"

# --- 3. The same output as on Linux ----------------------------------------------
tests/windows/cli_compare_test.sh "$linux/bin/velkaron-cli" "$build" ||
  fail "velkaron-cli.exe does not print what velkaron-cli prints"
lap "output compared"

# --- 4. Through COM ports ----------------------------------------------------------
tests/windows/com_port_test.sh "$linux/bin" "$build" || fail "through COM1 and COM2"
lap "COM ports"
tests/windows/audio_devices_test.sh "$build" || fail "the sound devices"
lap "sound devices"

# --- 5. The package ----------------------------------------------------------------
rm -f "$build"/velkaron-*-win64.zip "$build"/velkaron-*-win64.exe
(cd "$build" && cpack -G "ZIP;NSIS" >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; fail "making the package"; }
tests/windows/package_test.sh "$build"/velkaron-*-win64.zip "$build"/velkaron-*-win64.exe || fail "the package"
lap "package"

echo "Windows check passed in $((SECONDS - started)) s ($(IFS=,; echo "${times[*]}" | sed 's/,/, /g'))"
