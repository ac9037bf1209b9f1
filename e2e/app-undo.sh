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

# The program finds its files beside itself: run a copy in a folder of its own.
WORK=$(mktemp -d)
cp "$APP" "$WORK/kreslio"
cp -r "$DATA"/. "$WORK/"
rm -f "$WORK/program.txt" "$WORK/program.bak"
printf 'free mode\r\n' >"$WORK/kreslio.ini"

trap e2e_cleanup EXIT

rc=0
e2e_launch "Kresl" "$WORK/err.txt" "$WORK/kreslio" --no-splash || rc=$?
[ $rc -eq 2 ] && fail "the program ended at start"
[ $rc -eq 0 ] || fail "no window"

shot() { sleep 0.3; import -window "$WID" "$WORK/$1.png"; }
pixel() { convert "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
expect_pixel() { # SHOT X Y COLOUR WHY
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel $2,$3 is $got, not $4"
}
# The number of pixels of the drawing area (629 x 651 under the 32-pixel
# toolbar) that differ between two screenshots.
drawing_diff() {
  compare -metric AE -extract 629x651+0+32 "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true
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
expect_pixel dragged 314 340 "0,0,0" "the line of the dragged forward block"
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

xdotool key alt+F4
for _ in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$PID" 2>/dev/null && fail "Alt+F4 did not close the window"
wait "$PID" || fail "the program failed at exit"
grep -q "forward" "$WORK/program.txt" && fail "program.txt keeps the undone block: $(cat "$WORK/program.txt")"
echo "PASS"
