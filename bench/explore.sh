#!/usr/bin/env bash
# The long walk: ten seeds of 3,000 steps each through the booted game (the
# even seeds with faults on a twentieth of the requests), side by side, then
# what they reached together and what they found.
# Arguments: the release build's pellmora-explorer and a scratch folder.
set -euo pipefail
explorer=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
walk() {
  local seed=$1 faults=0
  [ $((seed % 2)) -eq 0 ] && faults=0.05
  "$explorer" --seed "$seed" --steps 3000 --faults "$faults" --out "$work/seed$seed" >"$work/seed$seed.log" 2>&1 || true
  tail -n 1 "$work/seed$seed.log"
}
export -f walk
export explorer work
jobs=$(nproc)
[ "$jobs" -gt 10 ] && jobs=10
seq 1 10 | xargs -P "$jobs" -I{} bash -c 'walk "$1"' _ {}
"$explorer" --merge "$work"/seed*/
