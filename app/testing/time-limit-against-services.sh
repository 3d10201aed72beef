#!/bin/sh
# Boots the headless game against local services that never answer: every request stalls, so the boot can never
# reach the home scene, and the run must end at its limit in wall seconds (--seconds) with the failure line that
# names it, and exit 1.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, the work folder's prefix.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
. "$(dirname "$0")/fresh-work.sh"
mkdir -p "$work/game"
. "$(dirname "$0")/start-services.sh"

curl --silent --fail --cacert "$work/services/ca.pem" -X POST "https://127.0.0.1:$control/Control/Faults" \
  -d '{"path": "/", "kind": "stall", "times": -1}' >/dev/null
if out=$(PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" "$game" --headless --seconds 2 \
  --data-dir "$work/game" 2>&1); then
  echo "$out"
  echo "a boot whose every request stalls passed" >&2
  exit 1
fi
echo "$out" | grep -q "The run reached its time limit (2 s (wall), after [0-9]* frames) before the home scene" || {
  echo "$out"
  echo "a boot whose every request stalls did not end at its time limit" >&2
  exit 1
}
echo "a boot that never reaches home ended at its time limit"
