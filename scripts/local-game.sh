# Sourced by run-game and its test: starts the local services on loopback over
# "$state/services-data", waits until they answer and writes the game's
# settings there. The game keeps its own files (the remembered account, the
# save) in "$state/game-data", beside the services' state: a new state folder
# starts a new player against new services, a kept one keeps both. Stops the
# services when the sourcing script exits.
# Needs: $services (pellmora-services), $seeds (the services' seeds folder),
# $pack (the content pack), $state.
# Sets: $settings and $game_data; `run_game PELLMORA ARGS...` runs the game
# on them.
data="$state/services-data"
game_data="$state/game-data"
app_id=7001
mkdir -p "$data" "$game_data"
rm -f "$data/port"

"$services" --data-dir "$data" --seeds "$seeds" --content-pack "$pack" --env local &
services_pid=$!
trap 'kill "$services_pid" 2>/dev/null || true; wait "$services_pid" 2>/dev/null || true' EXIT

# Ready once discovery answers over HTTPS, checked against the services' own authority.
ready=""
for _ in $(seq 1 100); do
  if ! kill -0 "$services_pid" 2>/dev/null; then
    echo "run-game: the local services did not start" >&2
    exit 1
  fi
  if [ -s "$data/port" ] && curl --silent --fail --cacert "$data/ca.pem" \
      "https://127.0.0.1:$(cat "$data/port")/Discover?Action=Discover&AppId=$app_id" >/dev/null; then
    ready=yes
    break
  fi
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "run-game: the local services did not answer" >&2
  exit 1
fi

# The local environment's secrets are made once per data folder, never kept in the tree.
secrets="$data/secrets.settings"
if [ ! -s "$secrets" ]; then
  (umask 077 && {
    echo "save_cipher_salt=$(openssl rand -hex 13)"
  } >"$secrets")
fi
# Added on its own, so a data folder made before it keeps its save salt.
if ! grep -q '^ad_mediation_key=' "$secrets"; then
  (umask 077 && echo "ad_mediation_key=$(openssl rand -hex 16)" >>"$secrets")
fi
# The store stand-in signs its receipts with this key; with it the game can buy.
if ! grep -q '^store_receipt_key=' "$secrets"; then
  (umask 077 && echo "store_receipt_key=$(openssl rand -hex 32)" >>"$secrets")
fi
settings="$data/environment.settings"
(umask 077 && {
  echo "services_url=https://127.0.0.1:$(cat "$data/port")"
  echo "ca_file=$data/ca.pem"
  echo "env_name=local"
  echo "app_id=$app_id"
  # The social service's integrity salt is the services' own.
  echo "session_id=$(cat "$data/integrity-salt")"
  # The sign-in stand-ins sign with the services' key, over the same local users.
  echo "signin_key=$(cat "$data/signin-signing.key")"
  echo "signin_users=$(cd "$seeds" && pwd)/signin.json"
  # So is the build constant that the help requests' payloads are signed with.
  echo "xcode_build_version=$(cat "$data/build-constant")"
  grep -v -e '^session_id=' -e '^xcode_build_version=' "$secrets"
} >"$settings")

run_game() {
  local game=$1
  shift
  PELLMORA_ENVIRONMENT_SETTINGS="$settings" "$game" --data-dir "$game_data" "$@"
}
