#!/usr/bin/env bash
# End-to-end check of free creation in the real window under Xvfb: the first
# start, a forward block dragged from the command panel into the editor draws
# a line at once, its popup sets 5, one wheel notch zooms 64 -> 82, a new
# procedure calls the first one, F4 hides the editor and the drawing widens,
# Alt+F4 writes program.txt, and a second start shows the same drawing.
# Usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-free-creation.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
# Free creation from the first start, although activities are there.
printf 'free mode\r\n' >"$WORK/kreslio.ini"

# The window is 926 x 683: the toolbar 32 high, the command panel the right
# 32 pixels, the editor panel left of it as wide as the editor wants (265), so
# the drawing is 629 x 651 with its origin at (314, 357). Grid lines are
# 224 grey; the turtle picture covers about 40 x 48 pixels around the turtle.
EDITOR_TOP="700 60"
start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "926x683" ] || fail "window is not 926 x 683"
expect_pixel 314 400 "224,224,224" "the grid column through the origin"
expect_pixel 280 400 "255,255,255" "white between grid lines"
[ "$(pixel 314 357)" != "255,255,255" ] || fail "no turtle at the origin"

# A forward block dragged into the editor draws one step (64 pixels) at once.
drag_forward $EDITOR_TOP
shot
expect_pixel 314 340 "0,0,0" "the line of the dragged forward block"
expect_pixel 314 200 "224,224,224" "above the one-step line"

# Its value opens a popup; choosing 5 makes the line five steps long.
xdotool mousemove --window "$WID" 851 49 click 1
sleep 0.3
xdotool mousemove --window "$WID" 683 82 click 1
shot
expect_pixel 314 100 "0,0,0" "the five-step line"

# One wheel notch over the drawing: scale 82, grid columns 82 apart.
expect_pixel 232 500 "255,255,255" "no grid column at 232 at scale 64"
xdotool mousemove --window "$WID" 300 500 click 4
shot
expect_pixel 232 500 "224,224,224" "a grid column at 232 at scale 82"

# A new procedure starts empty at scale 32; dragging the first one's call
# button (below the commands) into its editor draws the line at that scale.
xdotool mousemove --window "$WID" 910 416 click 1
shot
expect_pixel 314 250 "224,224,224" "the new procedure draws nothing"
xdotool mousemove --window "$WID" 910 376 mousedown 1 mousemove --window "$WID" 890 380 \
  mousemove --window "$WID" $EDITOR_TOP mousemove --window "$WID" 701 62 mouseup 1
shot
expect_pixel 314 250 "0,0,0" "the called procedure's line at scale 32"
expect_pixel 314 150 "224,224,224" "above its end"

# F4 hides the editor: the drawing is 894 wide and its origin moves to 447.
xdotool key F4
shot
expect_pixel 447 250 "0,0,0" "the line in the widened drawing"
expect_pixel 314 250 "255,255,255" "where the line was"

stop
for line in "forward 5" "grid=82" "paint 0"; do
  grep -q "$line" "$WORK/program.txt" || fail "program.txt lacks '$line': $(cat "$WORK/program.txt")"
done
cp "$WORK/program.txt" "$WORK/first.txt"

# The second start shows the same program: the last procedure, calling the first.
start
shot
expect_pixel 314 250 "0,0,0" "the line after a second start"
expect_pixel 314 150 "224,224,224" "above its end after a second start"
xdotool key alt+x
wait "$PID" || fail "the program failed at exit"
# A session that changed nothing writes nothing: no previous version either.
cmp -s "$WORK/program.txt" "$WORK/first.txt" || fail "an unchanged session rewrote program.txt"
[ ! -e "$WORK/program.bak" ] || fail "program.bak written by a session that changed nothing"

# Without a switch the splash covers the middle for about a second.
start some-argument
import -window "$WID" "$WORK/shot.png"
[ "$(pixel 463 341)" != "$(pixel 463 500)" ] || fail "no splash over the middle of the window"
sleep 1.5
shot
[ "$(pixel 463 341)" = "255,255,255" ] || fail "the splash stayed: $(pixel 463 341)"
xdotool key alt+x
wait "$PID" || fail "the program failed at exit"
echo "PASS"
