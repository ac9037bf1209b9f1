#!/usr/bin/env bash
# Runs kreslio-cli on sample programs and checks its output and exit codes.
set -u
. "$(dirname "$0")/common.sh"

# format is canonical: formatting the output again changes nothing.
"$cli" format "$data/Programy/stvorce.txt" > "$tmp/a.txt"
check "format exit" 0 $?
cmp -s "$tmp/a.txt" "$data/Programy/stvorce.txt"; check "format keeps the canonical sample" 0 $?
printf 'PROCEDURE 0\n  JUMP 2\n  Repeat 2 TIMES dot 3\n' > "$tmp/loose.txt"
"$cli" format "$tmp/loose.txt" > "$tmp/b.txt"
check "format of loose text" "$(printf 'procedure 0\r\n  forward 2 with pen up\r\n  repeat 2 times\r\n    dot 3\r\n#display: x=0, y=0, grid=32\r\n\r\n')" "$(cat "$tmp/b.txt")"

check "code" "0 opLoad 4|1 opJumpIfNotPositive 9|2 opPush 0|3 opLoad 3|4 opExternal 1|5 opLoad 2|6 opExternal 3|7 opLoop 3|8 opPop 0|9 opReturn 0" \
  "$("$cli" code "$data/Programy/stvorce.txt" --procedure 0 | paste -sd'|')"
check "display" "dkMove 0 0|dkLine 0 -3 0 1|dkLine 3 -3 0 1|dkLine 3 0 0 1|dkLine 0 0 0 1" \
  "$("$cli" display "$data/Programy/stvorce.txt" --procedure 0 | paste -sd'|')"
printf 'procedure 0\n  forward 1\n  right 90\n  dot 2\n\nprocedure 1\n  forward 2\n  repeat 2 times\n    forward 1\n    paint 0\n    right 90\n  fill red\n' > "$tmp/src.txt"
check "display with the block behind each item" \
  "dkMove 0 0 block=none|dkFill 0 -2 255 6 block=1:2|dkLine 0 -4 0 1 block=1:0,1:1.0,0:0|dkLine 0 -3 0 1 block=1:1.0|dkDot 0 -4 0 2 block=0:2|dkLine 0 -2 0 1 block=0:0|dkDot 0 -2 0 2 block=0:2|dkFillEnd 0 -2 block=1:2" \
  "$("$cli" display "$tmp/src.txt" --source | paste -sd'|')"

# A run that never waits stops after 10,000,000 steps; waits take no time.
printf 'procedure 0\n  repeat 100\n    repeat 100\n      repeat 100\n        repeat 100\n          wait 10000\n' > "$tmp/long.txt"
check "endless run is cut" "dkMove 0 0" "$(timeout 20 "$cli" display "$tmp/long.txt" 2> "$tmp/err")"
check "step limit is told" "kreslio-cli: $tmp/long.txt: the run of procedure 0 stopped at its limit of 10000000 steps" \
  "$(cat "$tmp/err")"
printf 'procedure 0\n  repeat 100\n    repeat 100\n      dot 1\n      jump 1\n    right 90\n    jump 1\n    right 90\n' > "$tmp/items.txt"
"$cli" display "$tmp/items.txt" > /dev/null 2> "$tmp/err"; check "item limit exit" 0 $?
check "item limit is told" "kreslio-cli: $tmp/items.txt: the run of procedure 0 stopped at its limit of 10000 drawing items" \
  "$(cat "$tmp/err")"
"$cli" display "$data/Programy/stvorce.txt" > /dev/null 2> "$tmp/err"; check "a run within its limits is quiet" "" "$(cat "$tmp/err")"

"$cli" display "$tmp/missing.txt" 2> "$tmp/err"; check "missing file exit" 1 $?
check "missing file message lines" 1 "$(wc -l < "$tmp/err")"
check "missing file message names the file once" "kreslio-cli: $tmp/missing.txt: cannot open: No such file or directory" \
  "$(cat "$tmp/err")"
"$cli" display "$data/Programy/stvorce.txt" --procedure 7 2> "$tmp/err"; check "no such procedure" 2 $?
check "no such procedure names the range" \
  "kreslio-cli: $data/Programy/stvorce.txt: procedure 7 does not exist; the program has procedures 0 to 1" "$(cat "$tmp/err")"
"$cli" code "$tmp/items.txt" --procedure 1 2> "$tmp/err"; check "no such procedure in a program of one" 2 $?
check "range of a program of one" "kreslio-cli: $tmp/items.txt: procedure 1 does not exist; the program has only procedure 0" \
  "$(cat "$tmp/err")"

# Bad usage: exit 2 and one line that points to --help, never the whole usage.
p="$data/Programy/stvorce.txt"
while IFS='|' read -r name args message; do
  # shellcheck disable=SC2086
  "$cli" $args > "$tmp/out" 2> "$tmp/err"; check "usage: $name exit" 2 $?
  check "usage: $name message" "kreslio-cli: $message (try kreslio-cli --help)" "$(cat "$tmp/err")"
  check "usage: $name prints nothing on stdout" 0 "$(wc -c < "$tmp/out")"
done <<EOF2
output for display|display $p -o $tmp/pic.png|-o does not apply to display
procedure for format|format $p --procedure 0|--procedure does not apply to format
scale for display|display $p --scale 5|--scale does not apply to display
scale for code|code $p --output $tmp/x.png|--output does not apply to code
scale out of range|render $p -o $tmp/x.png --scale 0|--scale needs a number from 1 to 1024
scale not a number|render $p -o $tmp/x.png --scale 5x|--scale needs a number from 1 to 1024
option without value|display $p --procedure|--procedure needs a value
unknown option|display $p --zoom 2|unknown option --zoom
unknown command|frobnicate $p|unknown command frobnicate
no program|display|display needs one program file
two programs|display $p $p|display needs one program file
no command||no command given
render without output|render $p|render needs -o OUT.png, OUT.wmf or OUT.svg
render to an unknown type|render $p -o $tmp/out.gif|render writes .png, .wmf or .svg, not $tmp/out.gif
area for activities|activities $data --area 5 5|--area does not apply to activities
area with one value|activity $p --area 5|--area needs two values, W and H
procedure for activity|activity $p --procedure 0|--procedure does not apply to activity
activities without a folder|activities|activities needs one folder
EOF2
"$cli" --help > "$tmp/out" 2> "$tmp/err"; check "help exit" 0 $?
check "help goes to stdout" 0 "$(wc -c < "$tmp/err")"
grep -q "default: the procedure's own grid" "$tmp/out"; check "help states the default scale" 0 $?
grep -q "1 to 1024" "$tmp/out"; check "help states the scale range" 0 $?

# What the reader skipped or changed goes to stderr as FILE:LINE; stdout stays the same.
printf 'procedure 0\n  forward 3\n  frob 2\n  dot 20\n  paint 4\n' > "$tmp/rough.txt"
printf 'procedure 0\n  forward 3\n  dot 10\n' > "$tmp/smooth.txt"
for cmd in format code display; do
  "$cli" $cmd "$tmp/rough.txt" > "$tmp/rough.out" 2> "$tmp/err"; check "$cmd of a rough program exit" 0 $?
  "$cli" $cmd "$tmp/smooth.txt" > "$tmp/smooth.out"
  cmp -s "$tmp/rough.out" "$tmp/smooth.out"; check "$cmd output unchanged by problems" 0 $?
  check "$cmd reports problems" "$tmp/rough.txt:3: unknown statement \"frob\" skipped|$tmp/rough.txt:4: dot size 20 clamped to 10|$tmp/rough.txt:5: paint 4: no procedure comes before this one; call dropped" \
    "$(paste -sd'|' < "$tmp/err")"
done
"$cli" render "$tmp/rough.txt" -o "$tmp/rough.svg" 2> "$tmp/err"; check "render of a rough program exit" 0 $?
check "render reports problems" 3 "$(grep -c "^$tmp/rough.txt:[0-9]*: " "$tmp/err")"
"$cli" frobnicate x 2>/dev/null; check "unknown command" 2 $?
"$cli" 2>/dev/null; check "no arguments" 2 $?
"$cli" render "$data/Programy/stvorce.txt" 2>/dev/null; check "render without output" 2 $?
: > "$tmp/empty.txt"
"$cli" format "$tmp/empty.txt" > "$tmp/empty.out" 2> "$tmp/err"; check "empty program formats" 0 $?
check "empty program output" 0 "$(wc -c < "$tmp/empty.out")"
check "empty program is no problem" "" "$(cat "$tmp/err")"
"$cli" display "$tmp/empty.txt" 2> "$tmp/err"; check "program without procedures" 1 $?
check "program without procedures message" "kreslio-cli: $tmp/empty.txt: holds no procedure" "$(cat "$tmp/err")"
printf '\n\n' > "$tmp/blank.txt"
"$cli" format "$tmp/blank.txt" 2> "$tmp/err"; check "blank lines are no problem" "" "$(cat "$tmp/err")"

# A full standard output is a failure, told in the same form.
if [ -w /dev/full ]; then
  for cmd in format code display; do
    "$cli" $cmd "$data/Programy/stvorce.txt" > /dev/full 2> "$tmp/err"; check "$cmd to a full disk exit" 1 $?
    check "$cmd to a full disk message" "kreslio-cli: standard output: cannot write: No space left on device" "$(cat "$tmp/err")"
  done
fi

# render writes the picture the extension names.
for ext in png wmf svg; do
  "$cli" render "$data/Programy/stvorce.txt" -o "$tmp/out.$ext" --scale 8; check "render $ext" 0 $?
done
check "png signature" "PNG" "$(head -c 4 "$tmp/out.png" | tail -c 3)"
check "placeable metafile key" "d7cdc69a" "$(head -c 4 "$tmp/out.wmf" | od -An -tx1 | tr -d ' \n')"
"$cli" render "$data/Programy/stvorce.txt" -o "$tmp/out.gif" 2>/dev/null; check "render to an unknown type" 2 $?
"$cli" render "$data/Programy/stvorce.txt" -o "$tmp/no/such/dir.png" 2> "$tmp/err"; check "render to a missing folder" 1 $?
[[ "$(cat "$tmp/err")" == "kreslio-cli: $tmp/no/such/dir.png: cannot create"* ]]
check "render to a missing folder names the output" 0 $?

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }

# Without --scale, render uses the procedure's own grid from its display line.
printf 'procedure 0\n  forward 3\n  right 90\n  forward 5\n#display: x=0, y=0, grid=7\n' > "$tmp/grid7.txt"
"$cli" render "$tmp/grid7.txt" -o "$tmp/default.png"; check "render at the own grid" 0 $?
"$cli" render "$tmp/grid7.txt" -o "$tmp/seven.png" --scale 7
"$cli" render "$tmp/grid7.txt" -o "$tmp/eight.png" --scale 8
check "default scale is the grid" "$(png_size "$tmp/seven.png")" "$(png_size "$tmp/default.png")"
[ "$(png_size "$tmp/eight.png")" != "$(png_size "$tmp/seven.png")" ]; check "scale changes the size" 0 $?
printf 'procedure 0\n  forward 1\n#display: x=0, y=0, grid=5000\n' > "$tmp/huge-grid.txt"
"$cli" render "$tmp/huge-grid.txt" -o "$tmp/huge.svg" 2> "$tmp/err"; check "grid beyond the range exit" 0 $?
check "grid beyond the range is told" "kreslio-cli: $tmp/huge-grid.txt: grid 5000 of procedure 0 is larger than 1024; rendered at 1024" \
  "$(cat "$tmp/err")"

# A PNG larger than 4096 pixels a side is cut, and the command says so.
printf 'procedure 0\n  right 90\n  forward 200\n#display: x=0, y=0, grid=32\n' > "$tmp/wide.txt"
"$cli" render "$tmp/wide.txt" -o "$tmp/wide.png" 2> "$tmp/err"; check "wide png exit" 0 $?
check "wide png is cut" "4096x15" "$(png_size "$tmp/wide.png")"
check "wide png cut is told" "kreslio-cli: $tmp/wide.png: the drawing is 6415 x 15 pixels; cut to 4096 x 15" "$(cat "$tmp/err")"
"$cli" render "$tmp/wide.txt" -o "$tmp/wide.svg" 2> "$tmp/err"; check "wide svg is not cut" "" "$(cat "$tmp/err")"
"$cli" render "$tmp/wide.txt" -o "$tmp/narrow.png" --scale 20 2> "$tmp/err"; check "png within the limit is quiet" "" "$(cat "$tmp/err")"

# A drawing that reaches beyond 32-bit pixel coordinates is refused, not cut.
printf 'procedure 0\n  repeat 100 times\n    repeat 100 times\n      repeat 100 times\n        forward 100\n' > "$tmp/far.txt"
for ext in svg png wmf; do
  "$cli" render "$tmp/far.txt" -o "$tmp/far.$ext" 2> "$tmp/far.err"; check "far drawing to $ext fails" 1 $?
  check "far drawing to $ext says why" 1 "$(grep -c 'too large' "$tmp/far.err")"
  check "far drawing to $ext writes nothing" no "$([ -e "$tmp/far.$ext" ] && echo yes || echo no)"
done

# --- The language: Slovak when nothing chooses one (no desktop language, no
# settings), --lang chooses another anywhere on the line, an unknown code is
# one line and Slovak.
bare() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home" "$@"; }
mkdir -p "$tmp/home"
check "language: Slovak by default" "použitie: kreslio-cli PRÍKAZ SÚBOR [voľby]" "$(bare "$cli" --help | head -1)"
check "language: --lang en" "usage: kreslio-cli COMMAND FILE [options]" "$(bare "$cli" --help --lang en | head -1)"
check "language: a desktop without a catalog gives Slovak" "kreslio-cli: neznámy príkaz foo (pozri kreslio-cli --help)" \
  "$(bare env LANG=de_DE.UTF-8 "$cli" foo 2>&1)"
bare "$cli" --lang=xx foo > "$tmp/out" 2> "$tmp/err"
check "language: an unknown code warns once and speaks Slovak" "2|2" "$?|$(wc -l < "$tmp/err")"
check "language: the warning's second line is Slovak" "kreslio-cli: neznámy príkaz foo (pozri kreslio-cli --help)" "$(sed -n 2p "$tmp/err")"
bare "$cli" --lang > "$tmp/out" 2> "$tmp/err"
check "language: --lang without a code is bad usage" 2 $?
check "language: and says so in the language chosen" \
  "kreslio-cli: --lang potrebuje jazyk: sk, cs, hu, uk alebo en (pozri kreslio-cli --help)" "$(cat "$tmp/err")"

# A person's messages come in the language, their file names filled in; the C
# library's reason stays English. The machine-read lines stay as they are.
while IFS='|' read -r lang file expected args; do
  # shellcheck disable=SC2086
  "$cli" --lang "$lang" $args > /dev/null 2> "$tmp/err"
  check "language: $lang: $expected" "kreslio-cli: $file: $expected" "$(cat "$tmp/err")"
done <<EOF
sk|$tmp/empty.txt|neobsahuje žiadnu procedúru|display $tmp/empty.txt
cs|$tmp/items.txt|procedura 1 neexistuje; program má jen proceduru 0|code $tmp/items.txt --procedure 1
hu|$tmp/no/a.png|nem sikerült létrehozni a fájlt: No such file or directory|render $data/Programy/stvorce.txt -o $tmp/no/a.png
uk|$tmp/no/a.png|не вдалося створити файл: No such file or directory|render $data/Programy/stvorce.txt -o $tmp/no/a.png
uk|$tmp/long.txt|виконання процедури 0 зупинилося на своїй межі: 10000000 кроків|display $tmp/long.txt
EOF
check "language: display output is the same in Ukrainian" "dkMove 0 0" "$("$cli" --lang uk display "$tmp/long.txt" 2> /dev/null)"

exit $fail
