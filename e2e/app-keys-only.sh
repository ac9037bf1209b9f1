#!/usr/bin/env bash
# End-to-end check of the keyboard in the real window under Xvfb: from the
# first activity, Shift+F6 and Enter reach the square activity through the
# tool bar's next button; the command panel inserts its eight blocks with
# Enter, Up and Down; F6 goes to the editor, where Home, Down and typed digits
# set the forward steps; the activity shows its solved mark. No mouse at all.
# Usage: app-keys-only.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-keys-only.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-keys-only.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
rm -f "$WORK/kreslio.ini"

# Pixels of the solved mark's green in the tool bar's right part.
green() { convert "$WORK/shot.png" -crop 200x32+520+0 +repage -fill black -fuzz 4% +opaque "rgb(44,160,60)" \
  -fill white -opaque "rgb(44,160,60)" -colorspace gray -format "%[fx:int(w*h*mean+0.5)]" info:; }
NUMBER="655 0 60 32"
region() { convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum; }

start
shot
FIRST=$(region $NUMBER)
# The tool bar's first offered button is "next"; each load puts the focus
# back on the command panel, and the tool bar keeps its button.
for _ in 1 2 3 4; do
  xdotool key shift+F6 Return
done
shot
[ "$(region $NUMBER)" != "$FIRST" ] || fail "the tool bar's next button did not move"
[ "$(green)" -lt 20 ] || fail "the square activity starts solved"

# Forward, right, forward, right ... from the panel: the focus stays there.
xdotool key Return Down Return Up Return Down Return Up Return Down Return Up Return Down Return
# The editor: each forward block 3 steps.
xdotool key F6 Home 3 Down Down 3 Down Down 3 Down Down 3
sleep 1
shot
[ "$(green)" -gt 20 ] || fail "the square built by keys is not solved"
echo "the square activity is reached and solved with keys only"
stop
