#!/usr/bin/env bash
# The Windows serial port against velkaron-sim through COM ports under wine:
# COM1 is mapped to a simulator that answers, COM2 to a silent one (wine's
# registry value HKLM\Software\Wine\Ports, then a new wine server: a link
# made by hand in dosdevices does not last, wine rewrites it at start-up).
#
#   - the serial port's own tests (com_port_test.exe);
#   - velkaron-cli.exe upload FILE --port COM1 --verify, after which the
#     simulator holds the same settings as one that the Linux velkaron-cli
#     uploaded FILE to, and the Linux velkaron-cli finds no difference;
#   - velkaron-cli.exe download --port "COM 1" writes the same file as the
#     Linux download from that other simulator;
#   - what the user is told of a silent device, of a port that does not
#     exist, and which ports COM Ports offers.
# usage: tests/windows/com_port_test.sh LINUX_BIN WINDOWS_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
linuxBin=$1
build=$2
wineRun() { "$PWD/scripts/wine-run.sh" "$build" "$@"; }
windowsCli() { wineRun "$build/bin/velkaron-cli.exe" "$@"; }
file=docs/lr2-three-way.vkd

scratch=$(mktemp -d)
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts a simulator with the given switches; its terminal's path is in
# $scratch/NAME.tty, its settings in $scratch/NAME.json. Called in this
# shell, not in a $(...) of its own: the pid must reach the cleanup's list.
startSim() {
  local name=$1
  shift
  "$linuxBin/velkaron-sim" --state "$scratch/$name.json" "$@" >"$scratch/$name.tty" 2>"$scratch/$name.err" &
  sims+=($!)
  for _ in $(seq 100); do
    [ -s "$scratch/$name.tty" ] && break
    sleep 0.1
  done
  [ -s "$scratch/$name.tty" ] || { cat "$scratch/$name.err" >&2; echo "velkaron-sim $name did not start" >&2; exit 1; }
}
startSim device
startSim silent --silent
startSim reference
device=$(head -n 1 "$scratch/device.tty")
silent=$(head -n 1 "$scratch/silent.tty")
reference=$(head -n 1 "$scratch/reference.tty")

# wine reads the mapping when its server starts.
source "$build/wine-env.sh"
wineRun reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$device" /f >/dev/null
wineRun reg add 'HKLM\Software\Wine\Ports' /v COM2 /t REG_SZ /d "$silent" /f >/dev/null
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

failed=0
check() {
  echo "COM ports: $1" >&2
  failed=1
}

wineRun "$build/bin/com_port_test.exe" --gtest_brief=1 || check "the serial port's tests failed"

# The upload through COM1, checked by the program itself, and against a
# simulator that the Linux build uploaded the same file to.
status=0
windowsCli upload "$file" --port COM1 --verify >"$scratch/upload.out" 2>"$scratch/upload.err" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/upload.err" >&2; check "upload --port COM1 --verify ended with $status"; }
"$linuxBin/velkaron-cli" upload "$file" --port "$reference" >/dev/null 2>"$scratch/reference.err" ||
  { cat "$scratch/reference.err" >&2; check "the Linux upload to the reference simulator failed"; }
cmp -s "$scratch/device.json" "$scratch/reference.json" ||
  { diff "$scratch/reference.json" "$scratch/device.json" >&2 || true; check "the simulator behind COM1 does not hold what the Linux upload set"; }
"$linuxBin/velkaron-cli" diff "$file" --port "$device" >"$scratch/diff.out" 2>&1 ||
  { cat "$scratch/diff.out" >&2; check "the simulator behind COM1 differs from $file"; }

# The download through "COM 1", as COM Ports names it.
windowsCli download --port "COM 1" -o "$scratch/windows.vkd" >/dev/null 2>"$scratch/download.err" ||
  { cat "$scratch/download.err" >&2; check "download --port \"COM 1\" failed"; }
"$linuxBin/velkaron-cli" download --port "$reference" -o "$scratch/linux.vkd" >/dev/null 2>&1 ||
  check "the Linux download from the reference simulator failed"
cmp -s "$scratch/linux.vkd" "$scratch/windows.vkd" || check "the download through COM1 differs from the Linux download"

# What the user is told.
expectFailure() {
  local what=$1 expected=$2
  shift 2
  status=0
  windowsCli "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF "$expected" "$scratch/err"; then
    cat "$scratch/err" >&2
    check "$what: exit status $status, and not \"$expected\""
  fi
}
expectFailure "a silent device" "COM port timed out!" version --port COM2
expectFailure "a port that does not exist" "Cannot open the port COM 200:" version --port "COM 200"

windowsCli ports >"$scratch/ports" 2>&1 || check "ports failed"
for port in Offline "COM 1" "COM 2"; do
  grep -q "^$port\b" "$scratch/ports" || { cat "$scratch/ports" >&2; check "ports does not offer $port"; }
done

wineRun reg delete 'HKLM\Software\Wine\Ports' /v COM1 /f >/dev/null 2>&1 || true
wineRun reg delete 'HKLM\Software\Wine\Ports' /v COM2 /f >/dev/null 2>&1 || true
[ "$failed" -eq 0 ] && echo "Through COM1 and COM2: the serial port's tests, upload --verify and download as on Linux"
exit "$failed"
