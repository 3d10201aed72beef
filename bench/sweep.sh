#!/usr/bin/env bash
# The interruption sweep: walks of the booted game interrupted at the k-th
# suspension of its flows, in each of six ways (the back key, a second tap
# on the control last touched, the game's own restart between two frames,
# from a tap's handler and from the resume check after a long absence, a kill
# of the process followed by a new process booted on the same folders), each
# walk going on a few steps afterwards and back to the lobby, where the
# store's and the services' ledgers are held against the record; then the
# figures: scenarios, interruption points, interruptions of each kind, and
# the crashes, panics, losses, doubles and other findings, and the run time.
# Arguments: the dev build's pellmora-explorer, a scratch folder, the steps of
# a plain walk, the interruption points per walk (spread evenly over its
# suspensions; "all" for every one), the steps walked after an interruption
# (after a kill, by the new process), and the seeds (each one scenario). The
# screen checks are left to the other walks: a sweep looks for what an
# interruption breaks.
#   bench/sweep.sh build/dev/tools/explorer/pellmora-explorer /tmp/sweep 60 8 5 1 2 12
# SWEEP_KINDS names the kinds at each point (all six unless given).
# SWEEP_STEP=N with "all" sweeps the waits of the walk's step N alone (the
# step of a purchase, say; the walk needs a step after it).
# SWEEP_ADS=standin has every walk show the ad stand-in's own full-screen ads
# (the game's "--simulated-ads off") and interrupts each seed once more by
# each kind while its first such ad plays ("KIND:video"). SWEEP_ALSO adds
# single walks, "SEED:KIND:AT" each (AT a suspension or "video", the latter
# with the stand-in's own ads). SWEEP_JOBS caps the walks run side by side
# (one per core, at most one per two gigabytes available, otherwise). Exits 1
# when any interrupted walk found something or crashed, a named walk's
# interruption never came, or a plain walk crashed or found a panic, a loss
# or a double.
set -uo pipefail
explorer=$1 work=$2 steps=$3 points=$4 afterSteps=$5
shift 5
seeds=("$@")
kinds=${SWEEP_KINDS:-back tap restart restart-tap restart-resume kill}
ads=${SWEEP_ADS:-}
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The full-screen ads a walk shows: the stand-in's own in a sweep of them and at a video, else the build's.
adsOf() {
  if [ "$ads" = standin ] || [ "${1:-}" = video ]; then echo --simulated-ads off; fi
}

# One interrupted walk: its outcome as one word. A named walk (SWEEP_ALSO) is there for its interruption: one
# that never came fails it.
interrupted() {
  local seed=$1 kind=$2 at=$3 named=${4:-} out code
  out="$work/seed$seed-$kind-$at"
  # shellcheck disable=SC2046
  "$explorer" --seed "$seed" --steps "$steps" --interrupt "$kind:$at" $(adsOf "$at") \
    --steps-after-interruption "$afterSteps" --out "$out" >"$out.log" 2>&1
  code=$?
  # The walk ended before its k-th suspension (or its first full-screen ad): nothing was interrupted.
  if [ "$code" -eq 0 ] && ! grep -q '"interrupted"' "$out/walk.jsonl"; then
    if [ -n "$named" ]; then echo "$seed $kind $at never came"; else echo "$seed $kind $at missed"; fi
    return
  fi
  if [ "$kind" = kill ] && [ "$code" -eq 3 ]; then
    # shellcheck disable=SC2046
    "$explorer" --seed "$seed" --steps "$afterSteps" --after-kill "$out" $(adsOf "$at") \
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
export -f adsOf interrupted outcome
export explorer work steps afterSteps ads

jobs=${SWEEP_JOBS:-$(nproc)}
memory_jobs=$(awk '/^MemAvailable:/ { print int($2 / 2097152) }' /proc/meminfo)
[ "$memory_jobs" -lt "$jobs" ] && jobs=$memory_jobs
[ "$jobs" -lt 1 ] && jobs=1

: >"$work/plan"
# The plain walks, side by side, count the suspensions their steps make. Without the screen checks, as an
# interrupted walk goes: their frames would make more waits, and another walk.
plain() {
  # shellcheck disable=SC2046
  "$explorer" --seed "$1" --steps "$steps" --no-screen-checks $(adsOf) --out "$work/seed$1-plain" \
    >"$work/seed$1-plain.log" 2>&1
  echo "explorer: exit $?" >>"$work/seed$1-plain.log"
}
export -f plain
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'plain "$1"' _ {}
: >"$work/plain-outcomes"
for seed in "${seeds[@]}"; do
  # A plain walk fails on its own findings too: what an interruption broke is told from what was broken anyway.
  code=$(sed -n 's/^explorer: exit //p' "$work/seed$seed-plain.log")
  outcome "$seed" plain - "${code:-1}" "$work/seed$seed-plain" >>"$work/plain-outcomes"
done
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
  # SWEEP_STEP: the waits of that one step only (a purchase's), as the plain walk counted them before it and
  # before the next.
  first=1
  if [ -n "${SWEEP_STEP:-}" ]; then
    read -r first total < <(python3 -c 'import json,sys
before = {}
for line in open(sys.argv[1]):
    step = json.loads(line)
    if "suspensions" in step: before[step["step"]] = step["suspensions"]
n = int(sys.argv[2])
if n in before and n + 1 in before: print(before[n] + 1, before[n + 1])' "$work/seed$seed-plain/walk.jsonl" "$SWEEP_STEP")
    [ -n "$first" ] || { echo "sweep: the plain walk of seed $seed has no step $SWEEP_STEP and one after" >&2; exit 1; }
  fi
  if [ "$points" = all ] || [ "$points" -ge "$total" ]; then
    ats=$(seq "$first" "$total")
  else
    ats=$(awk -v n="$total" -v p="$points" 'BEGIN { for (i = 1; i <= p; ++i) print int(n * i / (p + 1)) + 1 }')
  fi
  for at in $ats; do
    for kind in $kinds; do echo "$seed $kind $at" >>"$work/plan"; done
  done
  if [ "$ads" = standin ]; then
    for kind in $kinds; do echo "$seed $kind video" >>"$work/plan"; done
  fi
done
for also in ${SWEEP_ALSO:-}; do echo "${also//:/ } named" >>"$work/plan"; done
xargs -P "$jobs" -L 1 bash -c 'interrupted "$0" "$1" "$2" "${3:-}"' <"$work/plan" >"$work/outcomes"

scenarios=${#seeds[@]}
interruptions=$(grep -vc ' \(missed\|never came\)$' "$work/outcomes")
echo "sweep: $scenarios scenarios, $(awk '{ s += $2 } END { print s }' "$work/totals") suspensions in their plain walks,"
echo "sweep: $(wc -l <"$work/plan") interruptions planned, $interruptions carried out"
# Each kind at the suspensions, and apart from them while a video played.
for kind in $(cut -d' ' -f2 "$work/plan" | awk '!seen[$0]++'); do
  atPoints=$(grep -c "^[0-9]* $kind [0-9]* \(clean\|found\|crash\)" "$work/outcomes")
  duringVideos=$(grep -c "^[0-9]* $kind video \(clean\|found\|crash\)" "$work/outcomes")
  echo "sweep:   $kind: $atPoints at suspensions, $duringVideos during a video"
done
# Each walk that found a kind counts once for it, by the kind's name in the walk's summary; the plain walks and the
# interrupted ones apart.
count() { grep -c "$1" "$2"; }
tell() {
  local outcomes=$1 what=$2
  echo "sweep: $what: crashes $(count ' crash' "$outcomes"), panics $(count '[ ,]panic=' "$outcomes"),"\
    "losses $(count '[ ,]loss=' "$outcomes"), doubles $(count '[ ,]double=' "$outcomes"),"\
    "left muted $(count '[ ,]muted=' "$outcomes"),"\
    "other findings $(grep ' found ' "$outcomes" | grep -vc '[ ,]\(panic\|loss\|double\|muted\)=')"
}
tell "$work/plain-outcomes" "plain walks"
tell "$work/outcomes" "interrupted walks"
neverCame=$(count ' never came$' "$work/outcomes")
echo "sweep: named interruptions that never came $neverCame"
echo "sweep: $SECONDS s"
grep ' found \| crash\| never came$' "$work/plain-outcomes" "$work/outcomes" | sed 's/^[^:]*:/sweep: /'
# What fails a plain walk: its crash, panic, loss or double; an interrupted walk fails on anything it found.
plainFailed=$(grep -c ' crash\|[ ,]\(panic\|loss\|double\)=' "$work/plain-outcomes")
[ "$plainFailed" -eq 0 ] && [ "$neverCame" -eq 0 ] && ! grep -q ' found \| crash' "$work/outcomes"
