#!/bin/sh
# Boots the headless game twice from an empty data directory against a local
# services child process: both boots must end their start-up run with
# success and reach the home scene, the first must leave the local player's
# save, and the second must take the manifest and the content pack from its
# cache (no new content download in the services' request log).
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, a work folder.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
rm -rf "$work"
mkdir -p "$work/game"
. "$(dirname "$0")/start-services.sh"

downloads() {
  curl --silent --fail --cacert "$work/services/ca.pem" "https://127.0.0.1:$control/Control/Requests" |
    grep -o '"path":"/\(Manifests\|Assets\)/[^"]*"' | wc -l
}

boot() {
  out=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" "$game" --headless --data-dir "$work/game" 2>&1) || {
    echo "$out"
    exit 1
  }
  echo "$out"
  echo "$out" | grep -q 'Load sequence completed - successful? True'
  echo "$out" | grep -q 'Home scene reached - boot time [0-9.]* s (wall)'
}

boot
grep -q 'Crash reporter initialized' "$work/game/CrashReporter/breadcrumbs.txt"
# The local player is saved under the data directory.
ls "$work"/game/SaveData-*/1.bytes >/dev/null 2>&1 || { echo "the boot saved no local player" >&2; exit 1; }
cold=$(downloads)
[ "$cold" -eq 2 ] || { echo "a cold boot downloaded $cold content files, not the manifest and the pack" >&2; exit 1; }
boot
warm=$(downloads)
[ "$warm" -eq "$cold" ] || { echo "a warm boot downloaded content again" >&2; exit 1; }
echo "cold and warm boots passed"
