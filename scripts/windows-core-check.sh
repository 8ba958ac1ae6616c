#!/usr/bin/env bash
# The Windows check of the toolkit-free core: cross-compiles it and its unit
# tests with MinGW-w64 into build-windows-core/ (kept between runs, so only
# what changed is built again) and runs the tests under wine, in a wine
# prefix of its own inside that folder. Fails when the build or any test
# fails. It needs no Qt for Windows: ./test runs it when that Qt is not built
# yet (the whole program's check, scripts/windows-check.sh, covers the core
# too).
#
# The core's sources come from the same CMake files as the Linux build
# (VELKARON_CORE_ONLY), so a new source file is part of this check as soon as
# it is part of the core. Left out, because they need Qt: the window, the
# serial port adapter, velkaron-cli and the unit tests that run velkaron-cli
# (the files that include cli_runner.h).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VELKARON_WINDOWS_CORE_BUILD:-build-windows-core}
jobs=${JOBS:-2}
started=$SECONDS

mkdir -p "$build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELKARON_CORE_ONLY=ON -DVELKARON_GOOGLETEST_SOURCES=/usr/src/googletest "${launcher[@]}" >"$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }

cmake --build "$build" -j"$jobs" --target velkaron_unit_tests
built=$SECONDS

# A private prefix, made once: nothing of the user's own wine set-up is used
# or changed. No display: the tests are console programs, and wine must not
# offer to install its .NET or browser add-ons.
export WINEPREFIX="$PWD/$build/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log" >&2; exit 1; }
fi

status=0
timeout 900 wine "$build/bin/velkaron_unit_tests.exe" --gtest_brief=1 || status=$?
wineserver -k 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  echo "Windows check of the core FAILED: the unit tests under wine ended with $status" >&2
  exit 1
fi
echo "Windows check of the core passed: build $((built - started)) s, wine $((SECONDS - built)) s"
