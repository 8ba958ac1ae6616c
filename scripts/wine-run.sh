#!/usr/bin/env bash
# Runs a program of the Windows build under wine, in that build's own wine
# prefix with Qt's and MinGW's DLLs on its search path: ctest's emulator for
# the Windows build (scripts/windows-check.sh writes BUILD/wine-env.sh).
# Wine hands no QT_ variable of the environment to its programs: those set
# here (QT_QPA_PLATFORM, QT_SCALE_FACTOR...) go through BUILD/bin/with_env.exe.
# usage: scripts/wine-run.sh BUILD PROGRAM.exe [ARGUMENT]...
set -euo pipefail
build=$1
shift
# shellcheck source=/dev/null
source "$build/wine-env.sh"
# Qt's messages and Qt Test's results go to the debugger's channel when no
# console is attached, as under wine: to standard error and output instead.
export QT_FORCE_STDERR_LOGGING=1
qt=()
while IFS= read -r -d '' entry; do
  case $entry in QT_*=*) qt+=("$entry") ;; esac
done < <(env -0)
program=$1
shift
case $program in /*) program="Z:${program//\//\\}" ;; esac
exec wine "$build/bin/with_env.exe" "${qt[@]}" -- "$program" "$@"
