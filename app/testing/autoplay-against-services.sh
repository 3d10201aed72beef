#!/bin/sh
# Plays one classic match in the game window under a virtual display, from a
# fresh data directory against a local services child process: the game's
# autoplay clicks through the lobby, the match and its end, and the game must
# exit 0 with the autoplay's closing line. Exits 77 (skipped) without xvfb-run.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, the work folder's prefix.
set -eu
game=$1 services=$2 seeds=$3 pack=$4 work=$5
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing (scripts/packages.txt lists it): the autoplay is skipped"
  exit 77
fi
. "$(dirname "$0")/fresh-work.sh"
mkdir -p "$work/game"
. "$(dirname "$0")/start-services.sh"

status=0
PELLMORA_ENVIRONMENT_SETTINGS="$work/environment.settings" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --autoplay --data-dir "$work/game" >"$work/game.log" 2>&1 || status=$?
cat "$work/game.log"
[ "$status" -eq 0 ] || { echo "the autoplay exited $status" >&2; exit 1; }
grep -q 'Autoplay finished the match' "$work/game.log"
echo "the autoplay played a match to its end"
