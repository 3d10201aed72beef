#!/usr/bin/env bash
# Boots the headless game twice as scripts/run-game sets it up, each over a
# new build folder (a second clone, or the first one's build removed) for the
# same user: both boots must reach the home scene, the second as a new player
# of its own new services, and the user's own data folder stays unused.
# Arguments: pellmora, pellmora-services, the seeds folder, the content pack, the work folder's prefix.
set -euo pipefail
game=$1 services=$2 seeds=$3 pack=$4 work=$5
setup="$(cd "$(dirname "$0")/../../scripts" && pwd)/local-game.sh"
. "$(dirname "$0")/fresh-work.sh"
# The folder goes once the test passed; a failed one leaves it to be read.
trap 'passed=$?; [ "$passed" -ne 0 ] || rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME="$work/home"
unset XDG_DATA_HOME
for clone in first second; do
  (
    state="$work/$clone/build/release"
    . "$setup"
    out=$(run_game "$game" --headless 2>&1) || {
      echo "$out"
      echo "the $clone clone's boot failed" >&2
      exit 1
    }
    echo "$out" | grep -q 'Home scene reached - boot time [0-9.]* s (wall)' || {
      echo "$out"
      echo "the $clone clone's boot never reached the home scene" >&2
      exit 1
    }
    [ -s "$game_data/__identity.bin" ] || { echo "the $clone clone's game kept no identity beside its services" >&2; exit 1; }
  )
done
[ -z "$(ls -A "$HOME")" ] || { echo "the game wrote to the user's data folder:" >&2; find "$HOME" >&2; exit 1; }
echo "two clones booted to the home scene, each with its own player and services"
