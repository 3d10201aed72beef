#!/bin/sh
# Boots the headless game twice from an empty data directory against a local
# services child process: both boots must end their start-up run with
# success and reach the home scene, the first must create one account and
# leave the identified player's local save, and the second must come back as
# that account and take the manifest, the content pack and the localization
# set from its cache (no new account and no new content download in the
# services' request log). A third boot goes on to the lobby's first frame
# with its rows, its breadcrumbs on the console: every start-up step's
# completion is traced.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, the work folder's prefix.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
. "$(dirname "$0")/fresh-work.sh"
mkdir -p "$work/game"
. "$(dirname "$0")/start-services.sh"

requests() {
  curl --silent --fail --cacert "$work/services/ca.pem" "https://127.0.0.1:$control/Control/Requests"
}
downloads() {
  requests | grep -o '"path":"/\(Manifests\|Assets\)/[^"]*"' | wc -l
}
accounts_created() {
  requests | grep -o '"action":"CreateAccount"' | wc -l
}

boot() {
  out=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" "$game" --headless "$@" --data-dir "$work/game" 2>&1) || {
    echo "$out"
    echo "$out" | grep -o 'The run reached its .*' >&2 || echo "the boot failed before any limit" >&2
    exit 1
  }
  echo "$out"
  echo "$out" | grep -q 'Load sequence completed - successful? True'
  echo "$out" | grep -q 'Home scene reached - boot time [0-9.]* s (wall)'
}

boot
grep -q 'Crash reporter initialized' "$work/game/CrashReporter/breadcrumbs.txt"
# The identified player is saved under the data directory, named by the game account.
ls "$work"/game/SaveData-*/[1-9]*.bytes >/dev/null 2>&1 || { echo "the boot saved no local player" >&2; exit 1; }
[ -s "$work/game/__identity.bin" ] || { echo "the boot kept no identity" >&2; exit 1; }
cold=$(downloads)
[ "$cold" -eq 3 ] || {
  echo "a cold boot downloaded $cold content files, not the manifest, the pack and the localization set" >&2
  exit 1
}
boot
warm=$(downloads)
[ "$warm" -eq "$cold" ] || { echo "a warm boot downloaded content again" >&2; exit 1; }
created=$(accounts_created)
[ "$created" -eq 1 ] || { echo "the boots created $created accounts, not one" >&2; exit 1; }
# A limit in wall seconds, so that a lobby whose rows never come ends the run with a failure that names it,
# well inside the test's own time-out: headless frames run unthrottled, so a count of them is no measure
# of time on a loaded machine.
boot --to-lobby --echo-trace --seconds 180
echo "$out" | grep -q 'Lobby first frame with its rows - [0-9.]* s (wall)'
for step in Bootstrap IdentifyPlayer ComplianceInit AdvertisingInit InitializeResources; do
  echo "$out" | grep -q "Trace at [0-9.]* s: Init Complete - Vevidu.Game.${step}DependencyAction Took [0-9.e+-]* ms " || {
    echo "no trace line of the $step step's completion" >&2
    exit 1
  }
done
# A limit that comes first is named in the failure.
if limited=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" "$game" --headless --to-lobby --frames 1 \
  --data-dir "$work/game" 2>&1); then
  echo "a run cut off at its first frame passed" >&2
  exit 1
fi
echo "$limited" | grep -q "The run reached its frame limit (1 frames, after [0-9.]* s (wall)) before the lobby's first frame with its rows" || {
  echo "$limited"
  echo "a run cut off at its first frame did not say which limit ended it" >&2
  exit 1
}
echo "cold and warm boots and the boot to the lobby passed"
