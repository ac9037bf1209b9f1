#!/usr/bin/env bash
# End-to-end check of undo in the real window under Xvfb: a forward block
# dragged into the editor draws a line, Ctrl+Z brings the drawing back to
# what it was before the drag, Ctrl+Y draws the line again, and the undo
# button undoes it once more.
# Usage: app-undo.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-undo.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-undo.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
printf 'free mode\r\n' >"$WORK/kreslio.ini"
start

# The window is 926 x 683; the drawing's origin is at (314, 357), one step 64
# pixels up is (314, 293), the turtle picture covers about 40 x 48 pixels
# around the turtle (as in the free-creation check).
shot before

drag_forward 700 60 # the top of the editor
shot dragged
expect_pixel 314 340 "0,0,0" "the line of the dragged forward block" dragged
[ "$(drawing_diff before dragged)" != "0" ] || fail "the drag changed nothing in the drawing"

# The pointer leaves the editor so that no block is lit in any screenshot.
xdotool mousemove --window "$WID" 100 600
xdotool key ctrl+z
shot undone
same_drawing before undone "Ctrl+Z, against before the drag"

xdotool key ctrl+y
shot redone
same_drawing dragged redone "Ctrl+Y, against after the drag"

# The undo button sits right of "Uložiť" (96 + 96 + 96 = 288) in the toolbar.
click 304 16
shot clicked
same_drawing before clicked "the undo button, against before the drag"

stop
grep -q "forward" "$WORK/program.txt" && fail "program.txt keeps the undone block: $(cat "$WORK/program.txt")"
echo "PASS"
