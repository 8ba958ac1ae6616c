#!/usr/bin/env bash
# The sound card of the Windows build under wine: velkaron-cli.exe devices
# against a PulseAudio server of this test's own (a null sink named
# "Loopback" whose monitor records what it plays, as tests/audio starts it),
# which wine's WASAPI reaches through its PulseAudio driver. Windows lists a
# card's output and input as two devices: they are offered as one,
# "WASAPI: Loopback", and the system's default pair as "WASAPI: default".
# Then, with no sound server at all, what the user is told.
# usage: tests/windows/audio_devices_test.sh WINDOWS_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
windowsCli() { "$PWD/scripts/wine-run.sh" "$build" "$build/bin/velkaron-cli.exe" "$@"; }

scratch=$(mktemp -d)
pulse=
cleanup() {
  [ -z "$pulse" ] || kill "$pulse" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "audio devices under wine: $*" >&2
  exit 1
}

cat >"$scratch/loopback.pa" <<PA
load-module module-native-protocol-unix socket=$scratch/native
load-module module-null-sink sink_name=velkaron_loop format=float32le rate=48000 channels=2 sink_properties=device.description=Loopback
update-source-proplist velkaron_loop.monitor device.description=Loopback
set-default-sink velkaron_loop
set-default-source velkaron_loop.monitor
PA
(cd "$scratch" && HOME=$scratch XDG_RUNTIME_DIR=$scratch PULSE_RUNTIME_PATH=$scratch/runtime PULSE_STATE_PATH=$scratch/state \
  exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --disable-shm=yes \
  -F "$scratch/loopback.pa" >"$scratch/pulse.log" 2>&1) &
pulse=$!
for _ in $(seq 500); do
  [ -S "$scratch/native" ] && break
  kill -0 "$pulse" 2>/dev/null || { cat "$scratch/pulse.log" >&2; fail "pulseaudio ended at start"; }
  sleep 0.02
done
[ -S "$scratch/native" ] || fail "pulseaudio made no socket"

out=$(PULSE_SERVER=unix:$scratch/native windowsCli devices 2>"$scratch/err") || {
  cat "$scratch/err" >&2
  fail "velkaron-cli.exe devices failed"
}
grep -q $'^WASAPI: Loopback\t2 out\t2 in\t[0-9,]*48000[0-9,]* Hz$' <<<"$out" || fail "no WASAPI: Loopback in:
$out"
grep -q $'^WASAPI: default\t2 out\t2 in\t[0-9,]* Hz\tdefault$' <<<"$out" || fail "no default device in:
$out"

# No sound server: one line in words, exit 1.
kill "$pulse"
wait "$pulse" 2>/dev/null || true
pulse=
status=0
out=$(PULSE_SERVER=unix:$scratch/none windowsCli devices 2>"$scratch/err") || status=$?
if [ -n "$out" ]; then
  echo "(this machine has a sound card: no check of the message without one)"
else
  [ "$status" -eq 1 ] || fail "exit $status without a sound device"
  # (Wine's own ALSA driver, tried next, says on standard error what it
  # cannot find: the last line is ours.)
  [ "$(tail -n 1 "$scratch/err")" = "No sound device can play and record: no sound system is running." ] ||
    fail "without a sound device it said: $(cat "$scratch/err")"
fi
echo "audio devices under wine: ok"
