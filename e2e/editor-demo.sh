#!/usr/bin/env bash
# End-to-end check of the palette and the editor in a real window under Xvfb:
# a forward block dragged in from the palette (with the insertion mark on the
# screen), its parameter stepped with the arrow and chosen from the popup,
# the block dragged out (its picture translucent) to delete it, and Esc
# during a drag.
# Usage: editor-demo.sh DEMO_BINARY. Exit 77 (skip) without xvfb-run, xdotool
# or ImageMagick.
set -euo pipefail

DEMO=${1:?usage: editor-demo.sh DEMO_BINARY}
. "$(dirname "$0")/common.sh"
e2e_start "$DEMO"

e2e_workdir
"$DEMO" >"$OUT" 2>"$WORK/err.txt" &
PID=$!
count_lines() { grep -c -- "^$1" "$OUT" || true; }
# Waits until LINE stands N times: a program the window had before comes again.
expect_times() {
  for _ in $(seq 1 100); do
    [ "$(grep -cx -- "$1" "$OUT" || true)" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "expected the line '$1' $2 times"
}

shot() { sleep 0.4; import -window "$WID" "$WORK/shot.png"; }
pixel() { convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r+.5)],%[fx:int(255*p{$1,$2}.g+.5)],%[fx:int(255*p{$1,$2}.b+.5)]" info:; }

expect_line ready
expect_line "program: right 90 / dot 1"
WID=""
for _ in $(seq 1 100); do
  WID=$(xdotool search --name "Kresl.*editor demo" | head -1 || true)
  [ -n "$WID" ] && break
  sleep 0.05
done
[ -n "$WID" ] || fail "no window"

# Layout: the forward button at (4, 8) in the palette; the editor's client
# area starts at (50, 10); blocks are 32 high with 2 between them.
xdotool mousemove --window "$WID" 20 24 mousedown 1
xdotool mousemove --window "$WID" 30 30
xdotool mousemove --window "$WID" 120 40
xdotool mousemove --window "$WID" 130 44
expect_line "drag begin"
shot
# The insertion mark between the two blocks, left of the dragged picture.
[ "$(pixel 60 41)" = "0,120,215" ] || fail "no insertion mark at (60, 41): $(pixel 60 41)"
xdotool mouseup 1
expect_line "program: right 90 / forward 1 / dot 1"

# The increase arrow of the new second block.
xdotool mousemove --window "$WID" 302 52 click 1
expect_line "program: right 90 / forward 2 / dot 1"

# The parameter box opens the popup below it; its fifth button is 5.
xdotool mousemove --window "$WID" 271 60 click 1
shot
[ "$(pixel 500 75)" = "0,0,0" ] || fail "no popup frame below the parameter: $(pixel 500 75)"
xdotool mousemove --window "$WID" 393 93 click 1
expect_line "program: right 90 / forward 5 / dot 1"

# Dragged out over the form: the picture (grabbed at (50, 16)) shows at
# 64/255, its frame (223) over the form (240) giving 236.
xdotool mousemove --window "$WID" 100 60 mousedown 1
xdotool mousemove --window "$WID" 110 60
xdotool mousemove --window "$WID" 440 300
xdotool mousemove --window "$WID" 450 300
shot
[ "$(pixel 400 284)" = "236,236,236" ] || fail "drag picture frame is $(pixel 400 284), not translucent"
[ "$(pixel 380 284)" = "240,240,240" ] || fail "form beside the picture is $(pixel 380 284)"
xdotool mouseup 1
# The start showed this program already: wait for it the second time.
expect_times "program: right 90 / dot 1" 2

# Esc during a drag cancels it and changes nothing.
BEFORE=$(count_lines "program:")
xdotool mousemove --window "$WID" 100 26 mousedown 1
xdotool mousemove --window "$WID" 110 26
xdotool mousemove --window "$WID" 120 80
xdotool key Escape
expect_line "drag cancelled"
xdotool mouseup 1
sleep 0.3
[ "$(count_lines "program:")" = "$BEFORE" ] || fail "a cancelled drag changed the program"
shot
[ "$(pixel 60 41)" != "0,120,215" ] || fail "the mark stayed after Esc"

echo "PASS"
