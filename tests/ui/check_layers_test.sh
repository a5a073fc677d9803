#!/usr/bin/env bash
# The layer check refuses an include across UI features, and lets a known one through until it
# is gone. Each case is a small source tree of its own.
set -euo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# plant FILE INCLUDED...: a source file of the tree under test that includes each header.
plant() {
  local file=$work/src/$1
  shift
  mkdir -p "$(dirname "$file")"
  : >"$file"
  local header
  for header in "$@"; do
    echo "#include \"$header\"" >>"$file"
  done
}

# expect OUTCOME MESSAGE: runs the check on the tree and wants it to pass or fail saying MESSAGE.
expect() {
  local outcome=$1 message=$2 said status=0
  said=$(CHECK_LAYERS_KNOWN=$work/known "$check" "$work/src" 2>&1) || status=$?
  if [[ $outcome == pass && $status -ne 0 ]]; then
    echo "expected the check to pass, it said: $said" >&2
    exit 1
  fi
  if [[ $outcome == fail && ($status -eq 0 || $said != *"$message"*) ]]; then
    echo "expected the check to fail with \"$message\", it said ($status): $said" >&2
    exit 1
  fi
}

fresh() {
  rm -rf "$work/src" "$work/known"
  : >"$work/known"
  plant ui/nav/router.h
  plant ui/widgets/theme.h ui/nav/router.h
  plant ui/signing/signing_step.h ui/nav/router.h ui/widgets/theme.h
  plant ui/miners/grant/grant_routes.h ui/nav/router.h
  plant ui/miners/miners_controller.cpp ui/miners/grant/grant_routes.h ui/signing/signing_step.h
  plant ui/home/home_controller.h ui/widgets/theme.h state/providers.h
  plant ui/app/app_routes.cpp ui/home/home_controller.h ui/miners/grant/grant_routes.h
  plant state/providers.h core/amount.h
}

fresh
expect pass ""

fresh
plant ui/home/wallet_detail_controller.cpp ui/send/send_routes.h
expect fail "ui/home/wallet_detail_controller.cpp includes ui/send/send_routes.h: home/ may not include send/"

fresh
plant ui/miners/grant/grant_controller.cpp ui/miners/miners_controller.h
expect fail "miners/grant/ may not include miners/"

fresh
plant ui/nav/route_table.cpp ui/home/home_controller.h
expect fail "nav/ may not include home/"

fresh
plant ui/widgets/amount_input.cpp ui/signing/signing_step.h
expect fail "widgets/ may not include signing/"

fresh
plant state/wallets.cpp ui/home/home_controller.h
expect fail "ui is not below state"

fresh
plant ui/home/wallet_detail_controller.cpp ui/send/send_routes.h
echo "ui/home/wallet_detail_controller.cpp ui/send/send_routes.h" >"$work/known"
expect pass ""

fresh
echo "ui/home/wallet_detail_controller.cpp ui/send/send_routes.h" >"$work/known"
expect fail "the known include \"ui/home/wallet_detail_controller.cpp ui/send/send_routes.h\" is gone"
