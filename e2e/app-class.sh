#!/usr/bin/env bash
# End-to-end check of a class folder in the real window under Xvfb: the page
# "Kto si?" picks a child by keys, the child's name is in the title, the
# tool-bar button with the name goes back to the page, a click picks another
# child, and each child's settings land in the child's own folder. A class
# folder that is missing is said, and the window still works.
# Usage: app-class.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-class.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-class.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
CLASS=$WORK/trieda
mkdir -p "$CLASS"
# Windows-1250 and CR LF, as a teacher's older editor writes it: "Šimon" is 8A.
printf '# 2.B\r\n\r\n\x8aimon\r\nEva\r\nAdam\r\n' >"$CLASS/Deti.txt"


start --no-splash --class "$CLASS"
wait_title "Kreslío - Kto si?" "the class page opens first"
shot page
# The first name (Adam) is focused: its thick frame is the highlight colour.
# Three names fit in one column of 240-pixel buttons centred in 926 pixels:
# left edge 343, rows from 80 every 64 pixels, each 52 high.
[ "$(pixel 344 100 page)" != "$(pixel 344 164 page)" ] || fail "the first name shows no focus"

xdotool key Down Return
wait_title "Kreslío - Eva" "Down and Enter pick the second name"
[ -d "$CLASS/Eva/Praca" ] || fail "no folder for Eva"
shot eva

# The name's button follows the print button in the tool bar (activities:
# previous, next, "Znovu" 96 wide, print 32): it starts at 192.
xdotool mousemove --window "$WID" 215 16 click 1
wait_title "Kreslío - Kto si?" "the name's button goes back to the page"
[ -f "$CLASS/Eva/kreslio.ini" ] || fail "Eva's settings were not saved on the way back"

# A click on the third row picks Šimon.
xdotool mousemove --window "$WID" 463 234 click 1
wait_title "Kreslío - Šimon" "a click picks the third name"
stop
[ -f "$CLASS/Šimon/kreslio.ini" ] || fail "Šimon's settings were not saved at exit"
[ ! -e "$WORK/kreslio.ini" ] || fail "the machine's settings were written instead of the child's"
[ "$(cd "$CLASS" && ls | sort | tr '\n' ' ')" = "Deti.txt Eva Šimon " ] ||
  fail "the class folder holds: $(ls "$CLASS")"

# A class folder that is not there: said to the child, the window works on
# the machine's own files, the details on stderr.
start --no-splash --class "$WORK/chyba"
# In the window's language; the C library's reason stays English.
reason="nie je dostupn.*: No such file or directory; "
for _ in $(seq 1 100); do grep -q "$reason" "$WORK/err.txt" && break; sleep 0.05; done
grep -q "$reason" "$WORK/err.txt" || fail "no reason for the teacher on stderr: $(cat "$WORK/err.txt")"
shot missing
xdotool key Return
[ "$(title)" = "Kreslío" ] || fail "the window of the machine's own files is titled '$(title)'"
stop
[ -f "$WORK/kreslio.ini" ] || fail "the machine's settings were not written"
echo "PASS"
