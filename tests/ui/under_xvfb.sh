#!/bin/sh
# Runs a command against an X server of its own: Xvfb on a display it picks
# itself, stopped again when the command ends. For what only the X11
# platform has, such as the desktop's key bindings (Ctrl+U deletes the line
# in a text box there).
set -eu
numberFile=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numberFile"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$numberFile" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$numberFile")" QT_QPA_PLATFORM=xcb "$@"
