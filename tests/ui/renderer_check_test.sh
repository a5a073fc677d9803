#!/usr/bin/env bash
# The renderer check fails naming a control the software scene graph leaves out (a Material
# pane raised by a layer effect), with the colour each renderer drew there, and passes where
# both renderers draw every control alike.
#   renderer_check_test.sh QML_PICTURE RENDERER_CHECK SCENE_DIRECTORY
set -euo pipefail

qml_picture=$1
renderer_check=$2
scenes=$3
scratch=$(mktemp -d)
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

# Draws the scene named $1 with both renderers into the directory $2. In the sanitized suite,
# Mesa unloads its OpenGL driver as the process ends, before LeakSanitizer looks: what the driver
# still held then counts as leaked, from a library gone and so beyond lsan.supp. The tool runs the
# same code of its own with either renderer, and the software drawing keeps the leak check.
draw_with_both() {
  mkdir -p "$2"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$qml_picture" "$scenes/$1.qml" "$2" opengl >/dev/null
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$qml_picture" "$scenes/$1.qml" "$2" software >/dev/null
}

draw_with_both LayeredScene "$scratch/layered"
status=0
"$renderer_check" "$scratch/layered" >/dev/null 2>"$scratch/layered.log" || status=$?
expected="LayeredScene-320x200: raisedPane draws #e53935 with OpenGL but #9e9e9e with software"
if ((status != 1)) || [[ $(cat "$scratch/layered.log") != "$expected" ]]; then
  echo "expected exit status 1 and only: $expected" >&2
  echo "got exit status $status and:" >&2
  cat "$scratch/layered.log" >&2
  exit 1
fi

draw_with_both PlainScene "$scratch/plain"
if ! "$renderer_check" "$scratch/plain"; then
  echo "expected the plain scene to pass" >&2
  exit 1
fi
echo "the pane only OpenGL draws is named, and a scene both renderers draw alike passes"
