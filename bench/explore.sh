#!/usr/bin/env bash
# The long walk: sixteen seeds of 3,000 steps each through the booted game (the
# even seeds with faults on a twentieth of the requests), side by side, then
# what they reached together and what they found.
# Arguments: the release build's pellmora-explorer, a scratch folder and,
# optionally, the dev build's pellmora-explorer. The developer tools open
# only in the dev build, so with it four shorter walks of that build (1,600
# steps, the even ones with faults; each reaches the developer tools a few
# times between its matches) join the report, which names what only one
# build reached.
set -euo pipefail
explorer=$1 work=$2 devExplorer=${3:-}
rm -rf "$work"
mkdir -p "$work"
walk() {
  local build=$1 binary=$2 steps=$3 seed=$4 faults=0
  [ $((seed % 2)) -eq 0 ] && faults=0.05
  "$binary" --seed "$seed" --steps "$steps" --faults "$faults" --out "$work/$build-seed$seed" \
    >"$work/$build-seed$seed.log" 2>&1 || true
  tail -n 1 "$work/$build-seed$seed.log"
}
export -f walk
export work
jobs=$(nproc)
[ "$jobs" -gt 16 ] && jobs=16
seq 1 16 | xargs -P "$jobs" -I{} bash -c 'walk release "$1" 3000 "$2"' _ "$explorer" {}
if [ -n "$devExplorer" ]; then
  # A sanitized walk holds about 2 GB: four at a time at most. Leak checks
  # stay with the unit tests, as in CI: the flows still waiting when a walk
  # ends keep their frames until the process goes.
  seq 1 4 | ASAN_OPTIONS=detect_leaks=0 xargs -P 4 -I{} bash -c 'walk dev "$1" 1600 "$2"' _ "$devExplorer" {}
fi
"$explorer" --merge "$work"/*-seed*/
