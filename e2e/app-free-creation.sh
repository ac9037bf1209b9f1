#!/usr/bin/env bash
# End-to-end check of free creation in the real window under Xvfb: the saved
# program is drawn at start, one wheel notch zooms 64 -> 82, F4 hides the
# editor and the drawing widens, Alt+F4 writes program.txt (the previous one
# kept as program.bak), and a second start shows the same drawing.
# Usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR}
for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing"
    exit 77
  fi
done

if [ -z "${KRESLIO_E2E_INNER:-}" ]; then
  export KRESLIO_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$APP" "$DATA"
fi

# The program finds its files beside itself: run a copy in a folder of its own.
WORK=$(mktemp -d)
cp "$APP" "$WORK/kreslio"
cp -r "$DATA"/. "$WORK/"
rm -f "$WORK/program.txt" "$WORK/program.bak"
printf 'procedure 0\r\n  forward 2\r\n#display: x=0, y=0, grid=64\r\n' >"$WORK/program.txt"
cp "$WORK/program.txt" "$WORK/first.txt"

cleanup() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then kill "$PID"; wait "$PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program errors"; cat "$WORK/err.txt" 2>/dev/null || true
  exit 1
}

start() {
  "$WORK/kreslio" --no-splash >/dev/null 2>"$WORK/err.txt" &
  PID=$!
  WID=""
  for _ in $(seq 1 100); do
    WID=$(xdotool search --name "Kresl" 2>/dev/null | head -1 || true)
    [ -n "$WID" ] && break
    sleep 0.05
  done
  [ -n "$WID" ] || fail "no window"
  sleep 0.5
}

shot() { sleep 0.3; import -window "$WID" "$WORK/shot.png"; }
pixel() { convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
expect_pixel() { # X Y COLOUR WHY
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel $1,$2 is $got, not $3"
}

# The drawing area is 800 x 651 under the 32-pixel toolbar: the origin lies
# at (400, 357); forward 2 at scale 64 reaches y = 229.
start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "926x683" ] || fail "window is not 926 x 683"
expect_pixel 400 300 "0,0,0" "the saved program's line"
expect_pixel 420 300 "255,255,255" "white beside the line"
expect_pixel 400 200 "224,224,224" "the grid column through the origin above the line"

# One wheel notch over the drawing: scale 82, the line reaches y = 193.
xdotool mousemove --window "$WID" 200 200 click 4
shot
expect_pixel 400 200 "0,0,0" "the zoomed line"

# F4 hides the editor: the drawing is 894 wide and its origin moves to 447.
xdotool key F4
shot
expect_pixel 447 300 "0,0,0" "the line in the widened drawing"
expect_pixel 400 300 "255,255,255" "where the line was"

xdotool key alt+F4
for _ in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$PID" 2>/dev/null && fail "Alt+F4 did not close the window"
wait "$PID" || fail "the program failed at exit"
grep -q "grid=82" "$WORK/program.txt" || fail "program.txt lacks the zoomed view: $(cat "$WORK/program.txt")"
cmp -s "$WORK/program.bak" "$WORK/first.txt" || fail "program.bak is not the previous program"

# The second start shows the same program at the saved zoom.
start
shot
expect_pixel 400 200 "0,0,0" "the line after a second start"
expect_pixel 400 150 "224,224,224" "the grid column above the line's end"
xdotool key alt+x
wait "$PID" || fail "the program failed at exit"
echo "PASS"
