#!/bin/sh
# Boots the headless game twice from an empty data directory against a local
# services child process: both boots must end their start-up run with
# success and reach the home scene, and the second must take the manifest and
# the content pack from its cache (no new content download in the services'
# request log).
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, a work folder.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
rm -rf "$work"
mkdir -p "$work/services" "$work/game"
"$services" --data-dir "$work/services" --seeds "$seeds" --content-pack "$pack" --env local --control-port 0 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/services/port" ] && break
  sleep 0.1
done
[ -s "$work/services/port" ] || { echo "the local services did not start" >&2; exit 1; }
port=$(cat "$work/services/port")
control=$(cat "$work/services/control-port")
cat >"$work/environment.settings" <<SETTINGS
services_url=https://127.0.0.1:$port
ca_file=$work/services/ca.pem
env_name=local
app_id=7001
SETTINGS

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
cold=$(downloads)
[ "$cold" -eq 2 ] || { echo "a cold boot downloaded $cold content files, not the manifest and the pack" >&2; exit 1; }
boot
warm=$(downloads)
[ "$warm" -eq "$cold" ] || { echo "a warm boot downloaded content again" >&2; exit 1; }
echo "cold and warm boots passed"
