#!/usr/bin/env bash
# velkaron-cli.exe under wine prints the same bytes as the Linux build's
# velkaron-cli: standard output, standard error, exit status and the file
# written, for show, response, design and commands on the README's files.
# usage: tests/windows/cli_compare_test.sh LINUX_VELKARON_CLI WINDOWS_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
linuxCli=$1
build=$2
windowsCli() { "$PWD/scripts/wine-run.sh" "$build" "$build/bin/velkaron-cli.exe" "$@"; }

# Both run from the checkout with the same relative names, so that what they
# print of a name is the same text. OUT is the file that design writes.
cases=(
  "show"
  "show docs/lr2-three-way.vkd"
  "show docs/demo/three-way.vkd"
  "show tests/data/ui_unlinked_ab.vkd"
  "response"
  "response docs/lr2-three-way.vkd"
  "response --sum --phase docs/lr2-three-way.vkd"
  "response --group-delay docs/lr2-three-way.vkd"
  "response --acoustic --sum docs/demo/three-way.vkd"
  "response --acoustic --driver LA=docs/demo/woofer.frd,offset=12 docs/demo/three-way.vkd"
  "design docs/lr2-three-way.vkd --way LA --alignment Butterworth --freq 1000 -o OUT"
  "design tests/data/design_chain_ab.vkd --way LA --alignment Linkwitz-Riley --freq 1000 -o OUT"
  "design tests/data/design_single.vkd --way LB --alignment Chebyshev --ripple 1 --freq 2000 -o OUT"
  "commands docs/lr2-three-way.vkd"
  "response --step --sum docs/lr2-three-way.vkd"
  "response --frd LA -o OUT docs/demo/three-way.vkd"
  "crossover docs/lr2-three-way.vkd --ways 3 --alignment Linkwitz-Riley --slope 12 --at 300,3000 -o OUT"
  "crossover docs/lr2-three-way.vkd --ways 3 --alignment Linkwitz-Riley --slope 24 --at 300,3000 -o OUT"
  "design docs/lr2-three-way.vkd --way LA --alignment Nonesuch --freq 1000 -o OUT"
)

scratch=$(realpath --relative-to=. "$build")/cli-compare
rm -rf "$scratch"
mkdir -p "$scratch"
failed=0
for c in "${cases[@]}"; do
  read -r -a args <<<"${c//OUT/$scratch/out.vkd}"
  status=0
  "$linuxCli" "${args[@]}" >"$scratch/linux.out" 2>"$scratch/linux.err" </dev/null || status=$?
  echo "$status" >"$scratch/linux.status"
  if [ -f "$scratch/out.vkd" ]; then mv "$scratch/out.vkd" "$scratch/linux.vkd"; fi
  status=0
  windowsCli "${args[@]}" >"$scratch/windows.out" 2>"$scratch/windows.err" </dev/null || status=$?
  echo "$status" >"$scratch/windows.status"
  if [ -f "$scratch/out.vkd" ]; then mv "$scratch/out.vkd" "$scratch/windows.vkd"; fi
  for part in status out err vkd; do
    [ -f "$scratch/linux.$part" ] || [ -f "$scratch/windows.$part" ] || continue
    # A file's full name is the system's own: "Z:\work\x.vkd" (in JSON
    # "Z:\\work\\x.vkd") under wine where Linux says "/work/x.vkd".
    [ ! -f "$scratch/windows.$part" ] ||
      perl -pi -e 's{Z:([^"\s]*)}{(my $p = $1) =~ s/\\+/\//g; $p}ge' "$scratch/windows.$part"
    if ! cmp -s "$scratch/linux.$part" "$scratch/windows.$part"; then
      echo "velkaron-cli $c: the $part differs (Linux, then Windows):" >&2
      diff <(od -c "$scratch/linux.$part" 2>/dev/null | head -n 20) <(od -c "$scratch/windows.$part" 2>/dev/null | head -n 20) >&2 || true
      failed=1
    fi
  done
  [ "$(wc -c <"$scratch/linux.out")" -gt 0 ] || [ "$(cat "$scratch/linux.status")" -ne 0 ] || [ -f "$scratch/linux.vkd" ] ||
    { echo "velkaron-cli $c printed nothing and wrote nothing" >&2; failed=1; }
  rm -f "$scratch"/linux.* "$scratch"/windows.*
done
rm -rf "$scratch"
[ "$failed" -eq 0 ] && echo "velkaron-cli.exe printed the same bytes as velkaron-cli in ${#cases[@]} cases"
exit "$failed"
