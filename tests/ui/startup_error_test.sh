#!/usr/bin/env bash
# The wallet whose data directory cannot be made stops before any screen, says why on standard
# error and exits with 1.
#   startup_error_test.sh WALLET_EXECUTABLE
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A file where the data directory's parent should be: nothing can be created under it.
touch "$scratch/not-a-directory"

status=0
XDG_DATA_HOME="$scratch/not-a-directory" QT_QPA_PLATFORM=offscreen timeout 60 "$1" 2>"$scratch/stderr" || status=$?
if ((status != 1)); then
  echo "expected exit status 1, got $status" >&2
  exit 1
fi
if ! grep -q "^Tesku Wallet cannot start: .*data directory" "$scratch/stderr"; then
  echo "no clear reason on standard error:" >&2
  cat "$scratch/stderr" >&2
  exit 1
fi
echo "exit 1 with: $(cat "$scratch/stderr")"
