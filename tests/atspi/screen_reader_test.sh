#!/bin/sh
# The main window read by a screen reader: a D-Bus session of its own (the
# accessibility bus and registry start in it on demand), an X server of its
# own, the window with accessibility on, and the reader's walk in Python.
# Skips (77) when the AT-SPI Python bindings or D-Bus are missing.
set -eu
here=$(dirname "$0")
python=/usr/bin/python3
if ! command -v dbus-run-session >/dev/null 2>&1 || ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: dbus-run-session or python3-pyatspi is missing"
  exit 77
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export HOME="$runtime" LANGUAGE="${LANGUAGE:-en}"
exec timeout 120 dbus-run-session -- "$here/../ui/under_xvfb.sh" "$python" "$here/read_main_window.py" "$@"
