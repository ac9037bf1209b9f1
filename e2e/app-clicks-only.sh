#!/usr/bin/env bash
# End-to-end check of click-to-place in the real window under Xvfb: in free
# creation a program is built with single clicks only (no button is held
# while the pointer moves): a click on a command button picks its block, a
# click in the editor places it; a picked block is put back by Esc and by a
# click on its own button; an editor block picked and clicked outside the
# editor is removed. The program written at exit holds exactly the blocks.
# Usage: app-clicks-only.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-clicks-only.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-clicks-only.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
rm -f "$WORK/kreslio.ini"

# A single click: the pointer moves with no button held, then press and release in place.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.1; }
program() { tr -d '\r' <"$WORK/program.txt" | grep -v '^#'; }

SWITCH="830 16"
FORWARD="910 48"
RIGHT="910 80"
LOW="700 600"    # the editor below every block
OUTSIDE="300 400" # the drawing

start
click $SWITCH # to free creation: nothing drawn, nothing asked
shot
click $FORWARD
click $LOW
click $RIGHT
click $LOW
click $FORWARD
click $LOW
# Put back: Esc, and a click on the same button.
click $RIGHT
xdotool key Escape
click $LOW
click $RIGHT
click $RIGHT
click $LOW
# The last forward picked from the editor (its caption) and removed outside.
click 700 117
click $OUTSIDE
shot 2
stop
EXPECTED=$'procedure 0\n  forward 1\n  right 90'
[ "$(program)" = "$EXPECTED" ] || fail "the program built by clicks is:
$(program)"
echo "a program built, put back and removed with single clicks only"
