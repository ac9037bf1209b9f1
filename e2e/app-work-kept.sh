#!/usr/bin/env bash
# End-to-end check that an activity keeps the child's work, in the real window
# under Xvfb: a forward block dragged into a simple activity is written to
# "Praca/" within a second; next and previous, the switch to free creation and
# back, and a restart all show it again; "Znovu" starts from the activity file
# and Ctrl+Z brings the work back; a change made just before SIGTERM is kept.
# Usage: app-work-kept.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-work-kept.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-work-kept.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_two_activities
KEPT="$WORK/Praca/1 prva.txt"

# Toolbar: previous at 0, next at 32, "Znovu" at 64 (96 wide), the switch
# button right of the number.
PREV="16 16"
NEXT="48 16"
AGAIN="112 16"
SWITCH="830 16"

start
xdotool mousemove --window "$WID" 100 600
shot before
drag_forward 700 60
xdotool mousemove --window "$WID" 100 600
shot changed
[ "$(drawing_diff before changed)" != "0" ] || fail "the drag changed nothing in the drawing"
sleep 0.7
[ -f "$KEPT" ] || fail "no work file a second after the change"
grep -q "forward" "$KEPT" || fail "the work file lacks the block: $(cat "$KEPT")"
echo "the change is in Praca/ within a second"

click $NEXT
shot next
[ "$(drawing_diff changed next)" != "0" ] || fail "next showed the same drawing"
click $PREV
shot back
same_drawing changed back "previous after next"
echo "next and previous keep the work"

click $SWITCH
shot free
[ "$(drawing_diff changed free)" != "0" ] || fail "the switch to free creation showed the activity"
click $SWITCH
shot returned
same_drawing changed returned "the switch to free creation and back"
echo "the mode switch keeps the work"

stop
start
xdotool mousemove --window "$WID" 100 600
shot restarted
same_drawing changed restarted "a restart"
echo "a restart keeps the work"

click $AGAIN
shot again
same_drawing before again "Znovu"
xdotool key ctrl+z
shot undone
same_drawing changed undone "Ctrl+Z after Znovu"
sleep 0.7
grep -q "forward" "$KEPT" || fail "the work after the undo is not kept: $(cat "$KEPT")"
echo "Znovu starts afresh and Ctrl+Z brings the work back"

# A second block, and at once (well within the second) a signal to end: the
# change is written on the way out.
drag_forward 700 100
sleep 0.1
kill -TERM "$PID"
for _ in $(seq 1 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PID" 2>/dev/null && fail "SIGTERM did not end the program"
wait "$PID" || fail "the program failed at SIGTERM"
[ "$(grep -c "forward" "$KEPT")" = "2" ] || fail "the change before SIGTERM is not kept: $(cat "$KEPT")"
echo "a change made just before SIGTERM is kept"
echo "PASS"
