#!/bin/sh
# The boot measurement over the whole start-up graph: boots the headless game
# against a local services child process from an empty data directory (cold)
# and again on the same directory (warm), on to the lobby's first frame with
# its rows, and prints for each boot the wall time to the home scene and to
# that frame, the process's peak resident memory and the critical path of the
# start-up steps. Goals: a warm boot of at most 0.5 s (cold 0.8 s), the
# lobby's first frame at most 0.8 s after a warm start, at most 80 MB
# resident; measure a release build.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, a
# work folder, then any further options of the game (--stand-in-latency: the
# consent stand-in answers after its simulated latency, as before it did on
# every run).
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
shift 5
rm -rf "$work"
mkdir -p "$work/game"
. "$(dirname "$0")/../app/testing/start-services.sh"

# The chain of steps that held up the last one, from the "Init Complete"
# breadcrumbs ("Trace at T s: Init Complete - STEP Took MS ms "): a step ends
# at T and started MS earlier; the step before it on the path is the one that
# ended last before it started, the prerequisite it waited for (or the step
# the executor started before it, one a frame), among the steps that ended
# before it: steps of no time that end in the same millisecond would
# otherwise lead to each other for ever. Times are the engine clock's.
critical_path() {
  sed -n 's/.*Trace at \([0-9.]*\) s: Init Complete - \([^ ]*\) Took \([0-9.e+-]*\) ms.*/\1 \2 \3/p' | awk '
    { end[NR] = $1; name[NR] = $2; took[NR] = $3 / 1000; start[NR] = $1 - $3 / 1000 }
    END {
      if (NR == 0) { print "  no \"Init Complete\" trace lines"; exit }
      last = 1
      for (i = 2; i <= NR; ++i) if (end[i] >= end[last]) last = i
      n = 0
      for (at = last; at != 0;) {
        path[++n] = at
        before = 0
        for (i = 1; i <= NR; ++i) {
          if (i < at && end[i] <= start[at] + 0.0005 && (before == 0 || end[i] >= end[before])) before = i
        }
        at = before
      }
      printf "  critical path, %d of %d steps (start, end, own time):\n", n, NR
      for (k = n; k >= 1; --k) {
        i = path[k]
        printf "    %7.3f s %7.3f s %8.1f ms  %s\n", start[i], end[i], took[i] * 1000, name[i]
      }
    }'
}

# A release build's headless frame, waiting on the network, takes some 10 µs:
# the limit (a minute or so) only ends a boot that never gets there.
measure() {
  boot=$1
  shift
  out=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" /usr/bin/time -f 'peak_rss_kb=%M' \
    "$game" --headless --to-lobby --echo-trace --frames 5000000 "$@" --data-dir "$work/game" 2>&1) || {
    echo "$out" >&2
    exit 1
  }
  home=$(echo "$out" | sed -n 's/.*Home scene reached - boot time \([0-9.]*\) s (wall).*/\1/p' | tail -1)
  lobby=$(echo "$out" | sed -n 's/.*Lobby first frame with its rows - \([0-9.]*\) s (wall).*/\1/p' | tail -1)
  rss=$(echo "$out" | sed -n 's/^peak_rss_kb=\([0-9]*\)$/\1/p' | tail -1)
  [ -n "$home" ] && [ -n "$lobby" ] && [ -n "$rss" ] || {
    echo "$out" >&2
    echo "the $boot boot did not reach the lobby's rows" >&2
    exit 1
  }
  echo "$boot boot: $home s to the home scene, $lobby s to the lobby's first frame with its rows," \
    "peak resident memory $((rss / 1024)) MB"
  echo "$out" | critical_path
}

measure cold "$@"
measure warm "$@"
