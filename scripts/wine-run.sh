#!/usr/bin/env bash
# Runs a program of the Windows build under wine, in that build's own wine
# prefix with Qt's and MinGW's DLLs on its search path: ctest's emulator for
# the Windows build (scripts/windows-check.sh writes BUILD/wine-env.sh).
# usage: scripts/wine-run.sh BUILD PROGRAM.exe [ARGUMENT]...
set -euo pipefail
build=$1
shift
# shellcheck source=/dev/null
source "$build/wine-env.sh"
exec wine "$@"
