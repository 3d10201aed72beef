#!/bin/sh
# The boot measurement over the whole start-up graph: boots the headless game
# against a local services child process from an empty data directory (cold)
# and again on the same directory (warm), and prints each boot's wall time to
# the home scene and the process's peak resident memory. Goals: a warm boot
# of at most 0.5 s and at most 80 MB resident; measure a release build.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, a work folder.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
rm -rf "$work"
mkdir -p "$work/game"
. "$(dirname "$0")/../app/testing/start-services.sh"

measure() {
  out=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" /usr/bin/time -f 'peak_rss_kb=%M' \
    "$game" --headless --data-dir "$work/game" 2>&1) || {
    echo "$out" >&2
    exit 1
  }
  seconds=$(echo "$out" | sed -n 's/.*Home scene reached - boot time \([0-9.]*\) s (wall).*/\1/p' | tail -1)
  rss=$(echo "$out" | sed -n 's/^peak_rss_kb=\([0-9]*\)$/\1/p' | tail -1)
  [ -n "$seconds" ] && [ -n "$rss" ] || { echo "$out" >&2; echo "the $1 boot did not reach home" >&2; exit 1; }
  echo "$1 boot: $seconds s to the home scene, peak resident memory $((rss / 1024)) MB"
}

measure cold
measure warm
