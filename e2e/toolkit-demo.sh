#!/usr/bin/env bash
# End-to-end check of the widget toolkit in a real window under Xvfb: hover,
# press, middle-button panning, the wheel, a popup closed by Esc, and a
# screenshot whose pixels show the hover look.
# Usage: toolkit-demo.sh DEMO_BINARY. Exit 77 (skip) without xvfb-run, xdotool
# or ImageMagick's import.
set -euo pipefail

DEMO=${1:?usage: toolkit-demo.sh DEMO_BINARY}
. "$(dirname "$0")/common.sh"
e2e_start "$DEMO"

e2e_workdir
"$DEMO" >"$OUT" 2>"$WORK/err.txt" &
PID=$!

expect_line ready
# The name is matched as a pattern; "í" may not match under the C locale.
WID=""
for _ in $(seq 1 100); do
  WID=$(xdotool search --name "Kresl.*demo" | head -1 || true)
  [ -n "$WID" ] && break
  sleep 0.05
done
[ -n "$WID" ] || fail "no window"

# Hover over gadget A (at 10,10, 32 x 32) and check the frame in a screenshot.
xdotool mousemove --window "$WID" 26 26
expect_line "hover A"
sleep 0.2
import -window "$WID" "$WORK/shot.png"
pixel() { convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
[ "$(pixel 10 26)" = "0,120,215" ] || fail "hovered frame is $(pixel 10 26), not the highlight colour"
[ "$(pixel 50 26)" = "160,160,160" ] || fail "resting frame is $(pixel 50 26), not the button shadow"
[ "$(pixel 20 300)" = "240,240,240" ] || fail "form face is $(pixel 20 300)"

# Press gadget B.
xdotool mousemove --window "$WID" 66 26 click 1
expect_line "execute B"

# Pan the list with the middle button: dragging up by 40 scrolls down by 40.
xdotool mousemove --window "$WID" 100 200 mousedown 2
xdotool mousemove --window "$WID" 100 180
xdotool mousemove --window "$WID" 100 160 mouseup 2
expect_line "scroll 40"

# The wheel scrolls two rows a notch.
xdotool mousemove --window "$WID" 100 150 click 5
expect_line "scroll 80"

# A popup below gadget C closes on Esc; the click on C opened it.
xdotool mousemove --window "$WID" 106 26 click 1
expect_line "popup open"
xdotool key Escape
expect_line "popup closed"
xdotool key Escape
expect_line "escape"

# A popup item closes the popup.
xdotool mousemove --window "$WID" 106 26 click 1
sleep 0.2
xdotool mousemove --window "$WID" 106 62 click 1
expect_line "popup item 1"

echo "PASS"
