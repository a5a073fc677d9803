#!/usr/bin/env bash
# Where the only OpenGL is a software rasteriser, as under Xvfb, the wallet draws with Qt
# Quick's software scene graph; a backend asked for by name is kept.
#   scene_graph_test.sh WALLET_EXECUTABLE
set -euo pipefail

wallet=$1
scratch=$(mktemp -d)
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

# Runs the wallet on the display until its first frame is drawn; its log goes to $1.
run_until_first_frame() {
  local log=$1 pid
  shift
  rm -rf "$scratch/data"
  mkdir -m 700 "$scratch/data"
  env "$@" XDG_DATA_HOME="$scratch/data" DISPLAY=":$display" QT_QPA_PLATFORM=xcb QSG_INFO=1 \
    QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" "$wallet" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    grep -q -i -m1 'frame rendered\|frame prepared' "$log" && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Fails, showing the log $1, unless it holds a line matching $2.
expect_line() {
  grep -q -i -- "$2" "$1" || { echo "expected a line matching '$2' in:" >&2; cat "$1" >&2; exit 1; }
}

# Fails, showing the log $1, if it holds a line matching $2.
expect_no_line() {
  ! grep -q -i -- "$2" "$1" || { echo "expected no line matching '$2' in:" >&2; cat "$1" >&2; exit 1; }
}

run_until_first_frame "$scratch/chosen.log"
expect_line "$scratch/chosen.log" "Frame rendered with 'software'"

run_until_first_frame "$scratch/asked.log" QSG_RHI_BACKEND=opengl
expect_line "$scratch/asked.log" "frame rendered"
expect_no_line "$scratch/asked.log" "Loading backend software"
echo "software scene graph chosen under a software OpenGL, and a backend asked for kept"
