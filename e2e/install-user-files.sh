#!/usr/bin/env bash
# End-to-end check of an installed Kreslío whose folders nobody may write to:
# the build installed into a temporary prefix made read-only, run with HOME in
# a temporary folder and no XDG variables. "--help" names the user's folders;
# the switch to free creation and one dragged block, then Alt+F4, leave
# program.txt in ~/.local/share/kreslio and the settings in ~/.config/kreslio
# and nothing in the prefix; the next start shows the program again. One start
# at KRESLIO_SCALE=2 gives a window twice the size whose pixels are 2 x 2 blocks.
# Usage: install-user-files.sh CMAKE BUILD_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

CMAKE=${1:?usage: install-user-files.sh CMAKE BUILD_DIR}
BUILD=${2:?usage: install-user-files.sh CMAKE BUILD_DIR}
. "$(dirname "$0")/common.sh"
# The window at scale 2 (1852 x 1366) must fit the screen to be captured.
if [ -z "${KRESLIO_E2E_INNER:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  export KRESLIO_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 2000x1500x24" "$0" "$@"
fi
e2e_start "$CMAKE" "$BUILD"

WORK=$(mktemp -d)
PREFIX=$WORK/prefix
export HOME=$WORK/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
cleanup() {
  chmod -R u+w "$WORK" 2>/dev/null || true
  e2e_cleanup
}
trap cleanup EXIT

"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install: $(cat "$WORK/install.log")"
APP=$PREFIX/bin/kreslio
[ -x "$APP" ] || fail "kreslio was not installed"
chmod -R a-w "$PREFIX"
(cd "$PREFIX" && find . | sort) >"$WORK/before.txt"

# The command line names the user's folders, in English and in the default
# Slovak from the installed catalog.
"$APP" --lang en --help >"$WORK/help.txt"
for line in "settings  *$HOME/.config/kreslio/kreslio.ini" "free creation  *$HOME/.local/share/kreslio/program.txt" \
  "programs  *$HOME/.local/share/kreslio/Programy/" "activities  *$PREFIX/share/kreslio/Aktivity/"; do
  grep -q "$line" "$WORK/help.txt" || fail "--help lacks '$line': $(cat "$WORK/help.txt")"
done
"$APP" --lang sk --help >"$WORK/help-sk.txt"
grep -q "^  nastavenia  *$HOME/.config/kreslio/kreslio.ini$" "$WORK/help-sk.txt" ||
  fail "the Slovak --help lacks the settings line: $(cat "$WORK/help-sk.txt")"

E2E_PROGRAM=$APP
black_run() { # X Y PICTURE: the first and last column of the black run through X in row Y
  convert "$3" -crop "x1+0+$2" +repage -depth 8 txt:- | awk -v x="$1" -F'[,: ]+' '
    NR > 1 { black[$1] = ($0 ~ /#000000/) }
    END { if (!black[x]) { print "none"; exit } l = x; while (black[l - 1]) l--; r = x; while (black[r + 1]) r++; print l, r }'
}

# The installed series starts; its switch button (top right) leads to free
# creation, where a forward block dragged into the editor and set to 5 draws
# five steps at scale 32 up from the origin (314, 357).
start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "926x683" ] || fail "window is not 926 x 683"
xdotool mousemove --window "$WID" 820 15 click 1
drag_forward 700 60
sleep 0.3
xdotool mousemove --window "$WID" 851 49 click 1
sleep 0.3
xdotool mousemove --window "$WID" 683 82 click 1
shot
expect_pixel 314 250 "0,0,0" "the five-step line"
stop

DATA=$HOME/.local/share/kreslio
grep -q "forward 5" "$DATA/program.txt" 2>/dev/null || fail "no program in $DATA: $(ls -la "$DATA" 2>&1)"
grep -q "free mode" "$HOME/.config/kreslio/kreslio.ini" 2>/dev/null || fail "no settings in ~/.config/kreslio"
(cd "$PREFIX" && find . | sort) >"$WORK/after.txt"
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "the prefix changed: $(diff "$WORK/before.txt" "$WORK/after.txt")"

# The next start shows the program; an invalid scale is named and ignored.
KRESLIO_SCALE=huge start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "926x683" ] || fail "an invalid scale changed the window"
grep -q 'KRESLIO_SCALE="huge" sa nepoužije' "$WORK/err.txt" || fail "no word on the invalid scale (in Slovak)"
expect_pixel 314 250 "0,0,0" "the line after a second start"
expect_pixel 314 150 "224,224,224" "above its end after a second start"
RUN1=$(black_run 314 250 "$WORK/shot.png")
[ "$RUN1" != none ] || fail "no line through 314, 250"
stop

# At scale 2 the window is twice the size, the line's run of black pixels
# exactly twice as wide and every pixel a 2 x 2 block: compare columns 2k and
# 2k+1 of two rows, rows 2k and 2k+1 of one column.
KRESLIO_SCALE=2 start
shot
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = "1852x1366" ] ||
  fail "the window at scale 2 is $(identify -format '%wx%h' "$WORK/shot.png")"
RUN2=$(black_run 628 500 "$WORK/shot.png")
[ "$RUN2" = "$((2 * ${RUN1% *})) $((2 * ${RUN1#* } + 1))" ] || fail "the line spans $RUN2 at scale 2, $RUN1 at 1"
pairs() { # GEOMETRY: the pixels of a one-pixel-wide strip, compared in pairs
  convert "$WORK/shot.png" -crop "$1" +repage -depth 8 txt:- |
    awk 'NR > 1 { c[n++] = $3 } END { bad = 0; for (i = 0; i + 1 < n; i += 2) if (c[i] != c[i + 1]) bad++; print bad }'
}
for strip in 1852x1+0+30 1852x1+0+500 1x1366+1820+0; do
  [ "$(pairs "$strip")" = 0 ] || fail "pixels of the strip $strip are not in 2 x 2 blocks"
done
# A click reaches the logical pixel: "Nový" (logical 20, 15) drops the
# unchanged program without a question, so the drawing is empty afterwards.
xdotool mousemove --window "$WID" 40 30 click 1
shot
[ "$(pixel 628 500)" != "0,0,0" ] || fail "a click at scale 2 did not reach the New button"
stop
echo "PASS"
