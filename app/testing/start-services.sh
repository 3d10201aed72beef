# Sourced by the game's tests: starts the local services as a child process
# over "$work/services" and writes "$work/environment.settings" naming them,
# with the local save cipher's secrets made for this run only and the
# services' own integrity salt and build constant. Stops the services when
# the calling script exits, and removes the work folder, the run's own (see
# fresh-work.sh), once the script passed; a failed one leaves it to be read.
# Needs: $services, $seeds, $pack, $work.
mkdir -p "$work/services"
"$services" --data-dir "$work/services" --seeds "$seeds" --content-pack "$pack" --env local --control-port 0 &
services_pid=$!
trap 'passed=$?; kill "$services_pid" 2>/dev/null || true; wait "$services_pid" 2>/dev/null || true
[ "$passed" -ne 0 ] || rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/services/port" ] && break
  sleep 0.1
done
[ -s "$work/services/port" ] || { echo "the local services did not start" >&2; exit 1; }
port=$(cat "$work/services/port")
control=$(cat "$work/services/control-port")
(umask 077 && cat >"$work/environment.settings" <<SETTINGS
services_url=https://127.0.0.1:$port
ca_file=$work/services/ca.pem
env_name=local
app_id=7001
session_id=$(cat "$work/services/integrity-salt")
xcode_build_version=$(cat "$work/services/build-constant")
save_cipher_salt=$(openssl rand -hex 13)
ad_mediation_key=$(openssl rand -hex 16)
SETTINGS
)
