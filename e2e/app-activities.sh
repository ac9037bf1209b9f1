#!/usr/bin/env bash
# End-to-end check of the activities in the real window under Xvfb: a first
# start with the sample series and no settings file opens the first activity
# (its task text and "1/N" shown, previous disabled); next and previous move;
# the switch to free creation asks nothing without a change; Ctrl+S saves into
# "Programy/"; the switch back asks after a change; closing and starting again
# restores the mode and the current activity.
# Usage: app-activities.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-activities.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-activities.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
rm -f "$WORK/kreslio.ini"
mkdir -p "$WORK/Programy"
COUNT=$(find "$WORK/Aktivity" -maxdepth 1 -name '*.txt' | wc -l)

# The number of dark (text) pixels in a rectangle W x H at X, Y.
dark() { convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate \
  -format "%[fx:int(w*h*mean+0.5)]" info:; }
# The crop of a rectangle as text, to compare two shots' regions.
region() { convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum; }
settings() { tr -d '\r' <"$WORK/kreslio.ini"; }

# Toolbar: previous at 0, next at 32, "Znovu" at 64 (96 wide), the task text
# from 160, the number left of the switch button (the button may be wider
# than its planned 192 and its hover frame is left out).
PREV="16 16"
NEXT="48 16"
SWITCH="830 16"
NUMBER="655 0 60 32"
TASK="170 0 480 32"

start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "926x683" ] || fail "window is not 926 x 683"
[ "$(dark $TASK)" -gt 50 ] || fail "no task text in the first activity"
[ "$(dark $NUMBER)" -gt 10 ] || fail "no activity number"
FIRST_NUMBER=$(region $NUMBER)
FIRST_PREV=$(region 0 0 32 32)
click $PREV # disabled: nothing changes
shot
[ "$(region $NUMBER)" = "$FIRST_NUMBER" ] || fail "previous moved from the first activity"
click $NEXT
shot 2
cp "$WORK/shot2.png" "$WORK/shot.png"
[ "$(region $NUMBER)" != "$FIRST_NUMBER" ] || fail "next did not change the number"
[ "$(region 0 0 32 32)" != "$FIRST_PREV" ] || fail "previous still looks disabled"
stop alt+x
settings | grep -qx "activity mode" || fail "settings lack the activity mode: $(settings)"
settings | grep -qx "current activity=02 Cesta lesom.txt" || fail "second activity not saved: $(settings)"
echo "first start at 1/$COUNT, next moves to the second activity"

# A second start resumes there; previous goes back to the first.
start
shot
[ "$(region $NUMBER)" != "$FIRST_NUMBER" ] || fail "the second start is not at the second activity"
click $PREV
shot
[ "$(region $NUMBER)" = "$FIRST_NUMBER" ] || fail "previous did not return to the first activity"

# Nothing drawn: the switch asks nothing and free creation starts empty.
click $SWITCH
shot 3
cp "$WORK/shot3.png" "$WORK/shot.png"
[ "$(dark $NUMBER)" -eq 0 ] || fail "the number stays in free creation"

# Ctrl+S opens the save dialog in Programy/; a typed name is saved there.
xdotool key ctrl+s
sleep 0.5
xdotool type --delay 20 "moj"
xdotool key Return
for _ in $(seq 1 40); do [ -f "$WORK/Programy/moj.txt" ] && break; sleep 0.05; done
[ -f "$WORK/Programy/moj.txt" ] || fail "Ctrl+S did not save into Programy/"
grep -q "procedure 0" "$WORK/Programy/moj.txt" || fail "the saved file is no program"
echo "Ctrl+S saved Programy/moj.txt"

# A forward block dragged into the editor is a change: now the switch asks,
# and Esc (Cancel) keeps free creation.
drag_forward 700 60
sleep 0.3
click $SWITCH
shot 4
cp "$WORK/shot4.png" "$WORK/shot.png"
xdotool key Escape
shot 5
cp "$WORK/shot5.png" "$WORK/shot.png"
[ "$(dark $NUMBER)" -eq 0 ] || fail "Cancel left free creation"
stop alt+x
settings | grep -qx "free mode" || fail "settings lack the free mode: $(settings)"
settings | grep -qx "current activity=01 Prve kroky.txt" || fail "current activity lost: $(settings)"
grep -q "forward" "$WORK/program.txt" || fail "program.txt lacks the change"

# Started again: free creation with the program, then the switch asks and
# "Nie" goes to the first activity.
start
shot
[ "$(dark $NUMBER)" -eq 0 ] || fail "the third start is not in free creation"
click $SWITCH
sleep 0.4
xdotool key Tab space
shot
[ "$(region $NUMBER)" = "$FIRST_NUMBER" ] || fail "the switch did not return to the first activity"
stop alt+x
settings | grep -qx "activity mode" || fail "settings lack the activity mode at the end: $(settings)"
echo "PASS"
