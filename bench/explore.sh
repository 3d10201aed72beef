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
# Each walk runs at one of the four screen sizes the screen checks look at, in
# turn so that every start level meets every size, and in one of the sample
# content's languages (data/sheets/), in turn so that every language meets
# every size, every start level and both the walks with faults and those
# without; ALL_SIZES=1 walks every seed at each size, each in its language.
# The French walks run on a French device (--culture fr-FR).
set -euo pipefail
explorer=$1 work=$2 devExplorer=${3:-}
sheets="$(cd "$(dirname "$0")/../data/sheets" && pwd)"
rm -rf "$work"
mkdir -p "$work"
sizes=(540x960 720x1280 1080x1920 1080x2400)
mapfile -t languages < <(find "$sheets" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
walk() {
  local build=$1 binary=$2 steps=$3 seed=$4 size=${5:-} faults=0
  [ $((seed % 2)) -eq 0 ] && faults=0.05
  # Seeds 1 to 4 take the sizes in order, 5 to 8 from the second on, and so on.
  [ -n "$size" ] || size=${sizes[$(((seed - 1 + (seed - 1) / 4) % 4))]}
  # The languages in turn, shifted by one from seed 9 on: with two, each meets each size twice over the sixteen.
  local language=${languages[$(((seed - 1 + (seed - 1) / 8) % ${#languages[@]}))]}
  local name=$build-seed$seed-$size-$language
  # A walk in French runs on a French device, whose culture writes its numbers and dates ("12 500", "1,5", "déc.").
  local culture=()
  [ "$language" = fr ] && culture=(--culture fr-FR)
  "$binary" --seed "$seed" --steps "$steps" --faults "$faults" --size "$size" --language "$language" "${culture[@]}" \
    --out "$work/$name" >"$work/$name.log" 2>&1 || true
  tail -n 1 "$work/$name.log"
}
export -f walk
export work sizes_list="${sizes[*]}" languages_list="${languages[*]}"
# EXPLORE_JOBS caps the walks side by side on a shared machine.
jobs=${EXPLORE_JOBS:-$(nproc)}
[ "$jobs" -gt 16 ] && jobs=16
if [ "${ALL_SIZES:-0}" = 1 ]; then
  for size in "${sizes[@]}"; do seq 1 16 | sed "s/$/ $size/"; done |
    xargs -P "$jobs" -L 1 bash -c 'sizes=($sizes_list) languages=($languages_list); walk release "$0" 3000 "$1" "$2"' "$explorer"
else
  seq 1 16 | xargs -P "$jobs" -I{} bash -c 'sizes=($sizes_list) languages=($languages_list); walk release "$1" 3000 "$2"' _ "$explorer" {}
fi
if [ -n "$devExplorer" ]; then
  # A sanitized walk holds about 2 GB: four at a time at most. Leak checks
  # stay with the unit tests, as in CI: the flows still waiting when a walk
  # ends keep their frames until the process goes.
  seq 1 4 | ASAN_OPTIONS=detect_leaks=0 xargs -P 4 -I{} bash -c 'sizes=($sizes_list) languages=($languages_list); walk dev "$1" 1600 "$2"' _ "$devExplorer" {}
fi
"$explorer" --merge "$work"/*-seed*/
