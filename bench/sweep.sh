#!/usr/bin/env bash
# The interruption sweep: walks of the booted game interrupted at the k-th
# suspension of its flows, in each of four ways (the back key, a second tap
# on the control last touched, the game's own restart, a kill of the process
# followed by a new process booted on the same folders), each walk going on
# a few steps afterwards and back to the lobby, where the store's and the
# services' ledgers are held against the record; then the figures: scenarios,
# interruption points, interruptions of each kind, and the crashes, panics,
# losses and doubles found, and the run time.
# Arguments: the dev build's pellmora-explorer, a scratch folder, the steps of
# a plain walk, the interruption points per walk (spread evenly over its
# suspensions; "all" for every one), the steps walked after an interruption
# (after a kill, by the new process), and the seeds (each one scenario). The
# screen checks are left to the plain walks: a sweep looks for what an
# interruption breaks.
#   bench/sweep.sh build/dev/tools/explorer/pellmora-explorer /tmp/sweep 60 8 5 1 2 12
# SWEEP_JOBS caps the walks run side by side (one per core, at most one per
# two gigabytes available, otherwise). Exits 1 when any interrupted walk
# found something or crashed.
set -uo pipefail
explorer=$1 work=$2 steps=$3 points=$4 afterSteps=$5
shift 5
seeds=("$@")
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# One interrupted walk: its outcome as one word.
interrupted() {
  local seed=$1 kind=$2 at=$3 out code
  out="$work/seed$seed-$kind-$at"
  "$explorer" --seed "$seed" --steps "$steps" --screen-findings-pass --interrupt "$kind:$at" \
    --steps-after-interruption "$afterSteps" --out "$out" >"$out.log" 2>&1
  code=$?
  # The walk ended before its k-th suspension: nothing was interrupted.
  if [ "$code" -eq 0 ] && ! grep -q '"interrupted"' "$out/walk.jsonl"; then
    echo "$seed $kind $at missed"
    return
  fi
  if [ "$kind" = kill ] && [ "$code" -eq 3 ]; then
    "$explorer" --seed "$seed" --steps "$afterSteps" --screen-findings-pass --after-kill "$out" \
      --steps-after-interruption "$afterSteps" --out "$out-after" >"$out-after.log" 2>&1
    code=$?
    out="$out-after"
  fi
  outcome "$seed" "$kind" "$at" "$code" "$out"
}

outcome() {
  local seed=$1 kind=$2 at=$3 code=$4 out=$5
  if [ "$code" -eq 0 ]; then
    echo "$seed $kind $at clean"
  elif [ "$code" -eq 1 ] && [ -f "$out/summary.json" ]; then
    local found
    found=$(python3 -c 'import json,sys; c=json.load(open(sys.argv[1])).get("counts",{}); print(",".join(k+"="+str(v) for k,v in c.items() if v))' "$out/summary.json")
    echo "$seed $kind $at found $found"
  else
    echo "$seed $kind $at crash exit=$code"
  fi
}
export -f interrupted outcome
export explorer work steps afterSteps

jobs=${SWEEP_JOBS:-$(nproc)}
memory_jobs=$(awk '/^MemAvailable:/ { print int($2 / 2097152) }' /proc/meminfo)
[ "$memory_jobs" -lt "$jobs" ] && jobs=$memory_jobs
[ "$jobs" -lt 1 ] && jobs=1

: >"$work/plan"
# The plain walks, side by side, count the suspensions their steps make.
plain() {
  "$explorer" --seed "$1" --steps "$steps" --screen-findings-pass --out "$work/seed$1-plain" >"$work/seed$1-plain.log" 2>&1
}
export -f plain
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'plain "$1"' _ {}
for seed in "${seeds[@]}"; do
  total=$(sed -n 's/^explorer: suspensions //p' "$work/seed$seed-plain.log")
  [ -n "$total" ] || { echo "sweep: the plain walk of seed $seed did not finish" >&2; exit 1; }
  echo "$seed $total" >>"$work/totals"
  # What the scenario's sales and claims came to, as its plain walk's ledgers counted them.
  python3 -c 'import json,sys
for line in open(sys.argv[1]):
    held = json.loads(line).get("ledgers")
    if held is not None: print("sweep: seed", sys.argv[2], "holds", ", ".join(k + " " + str(v) for k, v in held.items() if v) or "nothing")' \
    "$work/seed$seed-plain/walk.jsonl" "$seed"
  if [ "$points" = all ] || [ "$points" -ge "$total" ]; then
    ats=$(seq 1 "$total")
  else
    ats=$(awk -v n="$total" -v p="$points" 'BEGIN { for (i = 1; i <= p; ++i) print int(n * i / (p + 1)) + 1 }')
  fi
  for at in $ats; do
    for kind in back tap restart kill; do echo "$seed $kind $at" >>"$work/plan"; done
  done
done
xargs -P "$jobs" -L 1 bash -c 'interrupted "$0" "$1" "$2"' <"$work/plan" >"$work/outcomes"

scenarios=${#seeds[@]}
interruptions=$(grep -vc ' missed$' "$work/outcomes")
echo "sweep: $scenarios scenarios, $(awk '{ s += $2 } END { print s }' "$work/totals") suspensions in their plain walks,"
echo "sweep: $(wc -l <"$work/plan") interruptions planned, $interruptions carried out"
for kind in back tap restart kill; do
  echo "sweep:   $kind: $(grep -c " $kind .* \(clean\|found\|crash\)" "$work/outcomes")"
done
# Each interrupted walk that found a kind counts once for it, by the kind's name in the walk's summary.
crashes=$(grep -c ' crash' "$work/outcomes")
panics=$(grep -c '[ ,]panic=' "$work/outcomes")
losses=$(grep -c '[ ,]loss=' "$work/outcomes")
doubles=$(grep -c '[ ,]double=' "$work/outcomes")
others=$(grep ' found ' "$work/outcomes" | grep -vc '[ ,]\(panic\|loss\|double\)=')
echo "sweep: crashes $crashes, panics $panics, losses $losses, doubles $doubles, other findings $others"
echo "sweep: $SECONDS s"
grep ' found \| crash' "$work/outcomes" | sed 's/^/sweep: /'
[ "$crashes" -eq 0 ] && [ "$panics" -eq 0 ] && [ "$losses" -eq 0 ] && [ "$doubles" -eq 0 ] && [ "$others" -eq 0 ]
