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
# The number of pixels of the drawing area (629 x 651 under the 32-pixel
# toolbar) that differ between two screenshots.
drawing_diff() {
  compare -metric AE -extract 629x651+0+32 "$WORK/shot$1.png" "$WORK/shot$2.png" null: 2>&1 || true
}

# The window is 926 x 683; the drawing's origin is at (314, 357), one step 64
# pixels up is (314, 293), the turtle picture covers about 40 x 48 pixels
# around the turtle (as in the free-creation check).
FORWARD_BUTTON="910 48"
EDITOR_TOP="700 60"
shot before

xdotool mousemove --window "$WID" $FORWARD_BUTTON mousedown 1 mousemove --window "$WID" 890 60 \
  mousemove --window "$WID" $EDITOR_TOP mousemove --window "$WID" 701 62 mouseup 1
shot dragged
expect_pixel 314 340 "0,0,0" "the line of the dragged forward block" dragged
[ "$(drawing_diff before dragged)" != "0" ] || fail "the drag changed nothing in the drawing"

# The pointer leaves the editor so that no block is lit in any screenshot.
xdotool mousemove --window "$WID" 100 600
xdotool key ctrl+z
shot undone
diff=$(drawing_diff before undone)
[ "$diff" = "0" ] || fail "the drawing after Ctrl+Z differs from before the drag in $diff pixels"

xdotool key ctrl+y
shot redone
diff=$(drawing_diff dragged redone)
[ "$diff" = "0" ] || fail "the drawing after Ctrl+Y differs from after the drag in $diff pixels"

# The undo button sits right of "Uložiť" (96 + 96 + 96 = 288) in the toolbar.
xdotool mousemove --window "$WID" 304 16 click 1
xdotool mousemove --window "$WID" 100 600
shot clicked
diff=$(drawing_diff before clicked)
[ "$diff" = "0" ] || fail "the drawing after the undo button differs from before the drag in $diff pixels"

stop
grep -q "forward" "$WORK/program.txt" && fail "program.txt keeps the undone block: $(cat "$WORK/program.txt")"
echo "PASS"
