#!/usr/bin/env bash
# End-to-end check that a child of a class keeps the work of an activity, in
# the real window under Xvfb: Adam picked on the page "Kto si?" drags a block
# into an activity; next and previous, the way back to the page and the same
# name picked again, and a restart all show his work; Eva sees the activity
# as it is given.
# Usage: app-class-work.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-class-work.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-class-work.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_two_activities
CLASS=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$CLASS"' EXIT
printf 'Eva\nAdam\n' >"$CLASS/Deti.txt"
KEPT="$CLASS/Adam/Praca/1 prva.txt"

# Tool bar: previous at 0, next at 32, then "Znovu", undo, redo, slow, step
# and print; the child's name follows (322 to 376 for "Adam" and "Eva").
PREV="16 16"
NEXT="48 16"
NAME="349 16"
# Picks the name at KEYS (Return for the first, Adam) on the page.
pick() { # KEYS NAME WHY
  wait_title "Kreslío - Kto si?" "$3: no page"
  # shellcheck disable=SC2086 # KEYS are several keys
  xdotool key $1
  wait_title "Kreslío - $2" "$3"
  xdotool mousemove --window "$WID" 100 600
}

start --no-splash --class "$CLASS"
pick Return Adam "Enter picks the first name in natural order"
shot before
drag_forward 700 60
xdotool mousemove --window "$WID" 100 600
shot changed
[ "$(drawing_diff before changed)" != "0" ] || fail "the drag changed nothing in the drawing"
for _ in $(seq 1 40); do [ -f "$KEPT" ] && break; sleep 0.05; done
[ -f "$KEPT" ] || fail "no work file in Adam's folder two seconds after the change"
grep -q "forward" "$KEPT" || fail "Adam's work file lacks the block: $(cat "$KEPT")"
[ ! -e "$WORK/Praca" ] || fail "the work went to the machine's folder too"
echo "the change is in the child's Praca/"

click $NEXT
shot next
[ "$(drawing_diff changed next)" != "0" ] || fail "next showed the same drawing"
click $PREV
shot back
same_drawing changed back "previous after next"
echo "next and previous keep the work"

click $NAME
pick Return Adam "the same name picked again"
shot again
same_drawing changed again "the page and the same name again"
echo "the page and the same name keep the work"

stop
start --no-splash --class "$CLASS"
pick Return Adam "the first name after a restart"
shot restarted
same_drawing changed restarted "a restart"
echo "a restart keeps the work"

click $NAME
pick "Down Return" Eva "Down and Enter pick the second name"
shot eva
same_drawing before eva "another child"
stop
[ ! -e "$CLASS/Eva/Praca/1 prva.txt" ] || fail "Eva has work she never made: $(cat "$CLASS/Eva/Praca/1 prva.txt")"
grep -q "forward" "$KEPT" || fail "Adam's work is gone after Eva: $(cat "$KEPT")"
echo "another child does not see it"
echo "PASS"
