#!/usr/bin/env bash
# The wallet that cannot start stops before any screen, says why on standard error and exits
# with 1: when its data directory cannot be made, and when another copy runs on the same one.
#   startup_error_test.sh WALLET_EXECUTABLE
set -euo pipefail

wallet=$1
scratch=$(mktemp -d)
first=
cleanup() {
  if [[ -n $first ]]; then
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Runs the wallet offscreen with its data under $1; expects exit 1 and the reason matching $2.
expect_refusal() {
  local data_home=$1 reason=$2 status=0
  XDG_DATA_HOME="$data_home" QT_QPA_PLATFORM=offscreen timeout 60 "$wallet" 2>"$scratch/stderr" || status=$?
  if ((status != 1)); then
    echo "expected exit status 1, got $status" >&2
    cat "$scratch/stderr" >&2
    exit 1
  fi
  if ! grep -q "^Tesku Wallet cannot start: $reason" "$scratch/stderr"; then
    echo "no clear reason on standard error:" >&2
    cat "$scratch/stderr" >&2
    exit 1
  fi
  echo "exit 1 with: $(cat "$scratch/stderr")"
}

# A file where the data directory's parent should be: nothing can be created under it.
touch "$scratch/not-a-directory"
expect_refusal "$scratch/not-a-directory" ".*data directory"

# A first copy holds the data directory once its lock file appears.
mkdir "$scratch/data"
XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen "$wallet" 2>"$scratch/first.stderr" &
first=$!
for _ in $(seq 300); do
  if compgen -G "$scratch/data/*/wallet.lock" >/dev/null; then
    break
  fi
  if ! kill -0 "$first" 2>/dev/null; then
    echo "the first copy ended early:" >&2
    cat "$scratch/first.stderr" >&2
    exit 1
  fi
  sleep 0.1
done
expect_refusal "$scratch/data" "Tesku Wallet is already running"
if ! kill -0 "$first" 2>/dev/null; then
  echo "the first copy did not keep running" >&2
  exit 1
fi
