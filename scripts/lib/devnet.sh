# The local devnet shared by scripts/run and scripts/screenshots: one devnode serving the six
# devnet hosts 127.0.0.2-7 on port 8000, from the example genesis that funds the demo account.
# Source it, then call start_devnet BUILD_DIR; stop_devnet ends it.

devnet_hosts=(127.0.0.2 127.0.0.3 127.0.0.4 127.0.0.5 127.0.0.6 127.0.0.7)
devnet_port=8000
devnet_pid=

devnet_answers() {
  (exec 3<>"/dev/tcp/$1/$devnet_port" &&
    printf 'GET /status HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "$1" >&3 &&
    head -c 12 <&3 | grep -q 200) 2>/dev/null
}

# Starts the devnode of BUILD_DIR and waits until it answers; refuses when something else
# already answers on a devnet host.
start_devnet() {
  local build=$1 root host
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  for host in "${devnet_hosts[@]}"; do
    if devnet_answers "$host"; then
      echo "something already answers on $host:$devnet_port; stop it (an earlier devnet?) and run again." >&2
      return 1
    fi
  done
  local listen=()
  for host in "${devnet_hosts[@]}"; do listen+=(--listen "$host:$devnet_port"); done
  "$build/tools/devnode/tesku-devnode" --genesis "$root/tools/devnode/genesis.example.json" "${listen[@]}" &
  devnet_pid=$!
  for _ in $(seq 100); do
    devnet_answers "${devnet_hosts[0]}" && return 0
    sleep 0.1
  done
  echo "the devnode did not start" >&2
  return 1
}

stop_devnet() {
  if [[ -n $devnet_pid ]]; then
    kill "$devnet_pid" 2>/dev/null || true
    wait "$devnet_pid" 2>/dev/null || true
    devnet_pid=
  fi
}
