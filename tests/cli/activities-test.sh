#!/usr/bin/env bash
# Checks kreslio-cli's activity commands on small folders made here and on the
# sample series: exact output, problems on stderr, exit codes.
set -u
. "$(dirname "$0")/common.sh"

# --- The activity list: natural order ("1 Úvod" before "1.txt": a blank sorts
# before a dot), "*.txt" in any case, no hidden files, no folders.
mkdir -p "$tmp/list/3.txt" "$tmp/empty"
for f in 10.txt 1.txt 2.txt X.TXT .skryta.txt citaj.md "1 Úvod.txt"; do : > "$tmp/list/$f"; done
check "activities order" "1 Úvod.txt|1.txt|2.txt|10.txt|X.TXT" "$("$cli" activities "$tmp/list" | lines)"
out=$("$cli" activities "$tmp/empty"); check "empty folder exit" 0 $?; check "empty folder prints nothing" "" "$out"
out=$("$cli" activities "$tmp/none" 2> "$tmp/err"); check "missing folder exit" 1 $?; check "missing folder prints nothing" "" "$out"
check "missing folder says so" "kreslio-cli: $tmp/none: cannot list: no such folder" "$(cat "$tmp/err")"
"$cli" activities "$tmp/list/1.txt" 2> "$tmp/err"; check "a file is not a folder" 1 $?
check "a file is not a folder says so" "kreslio-cli: $tmp/list/1.txt: cannot list: not a folder" "$(cat "$tmp/err")"

# --- The worked simple example, its picture found by "*".
a=$tmp/act
mkdir -p "$a/obrazky"
cp "$data/Aktivity/stvorec.bmp" "$a/03 Stvorec.bmp"   # 240 x 240
cp "$data/Aktivity/stvorec.bmp" "$a/obrazky/Pozadie.BMP"
cp "$data/Aktivity/les.jpg" "$a/les.jpg"              # 672 x 480
cp "$data/Aktivity/lienka.png" "$a/lienka.png"
printf 'not a picture\n' > "$a/zly.png"
printf 'GIF89a' > "$a/obrazok.gif"
printf 'TASK = Nakresli stvorec so stranou 3.\r\nMODE = SIMPLE - FILL - WAIT - PEN WIDTH\r\nBACKGROUND = *\r\nX0 = 120\r\nY0 = 200\r\nGRID = 40\r\nPALETTE red = 220, 20, 20\r\nDIRECTION = 90\r\nPEN COLOUR = red\r\nPEN WIDTH = 2\r\n' > "$a/03 Stvorec.txt"
out=$("$cli" activity "$a/03 Stvorec.txt" --area 800 600 2> "$tmp/err"); check "worked example exit" 0 $?
check "worked example" "mode SIMPLE|commands forward right left dot repeat erase pencolour|task Nakresli stvorec so stranou 3.|background 03 Stvorec.bmp 240 240|origin x 120 y 200 (the picture's pixel under the turtle's start)|grid 40|view x 0 y 80 (the turtle's start from the drawing area's centre, in pixels)|palette 2 220 20 20|object default|start direction 90 colour 220 20 20 width 2|solution none|procedures 1|procedure 0|#display: x=0, y=80, grid=40" \
  "$(printf '%s\n' "$out" | lines)"
check "worked example has no problems" "" "$(cat "$tmp/err")"
# The output ends with the empty line after the procedure, LF only.
"$cli" activity "$a/03 Stvorec.txt" | tail -c 30 | od -c | grep -q '\\r'; check "no CR in the output" 1 $?
check "ends with an empty line" "$(printf '40\n\n' | od -c)" "$("$cli" activity "$a/03 Stvorec.txt" --area 800 600 | tail -c 4 | od -c)"

# --- The worked procedural example: procedures exactly as format writes them.
printf 'TASK = Nakresli dva stvorce vedla seba.\nMODE = PROCEDURAL - REPEAT\nprocedure 0\n  repeat 4 times\n    forward 2\n    right 90\n#display: x=0, y=0, grid=64\n\nprocedure 1\n#display: x=0, y=0, grid=64\n' > "$a/proc.txt"
check "procedural example" "mode PROCEDURAL|commands forward right left dot fill erase wait pencolour penwidth|task Nakresli dva stvorce vedla seba.|grid 64|view x 0 y 0 (the turtle's start from the drawing area's centre, in pixels)|object default|start direction 0 colour 0 0 0 width 1|solution none|procedures 2|procedure 0|  repeat 4 times|    forward 2|    right 90|#display: x=0, y=0, grid=64||procedure 1|#display: x=0, y=0, grid=64|" \
  "$("$cli" activity "$a/proc.txt" | lines)"

# --- An empty file: procedural mode with every command, nothing else.
: > "$a/prazdna.txt"
check "empty activity" "mode PROCEDURAL|commands forward right left dot fill repeat erase wait pencolour penwidth|grid 64|view x 0 y 0 (the turtle's start from the drawing area's centre, in pixels)|object default|start direction 0 colour 0 0 0 width 1|solution none|procedures 0" \
  "$("$cli" activity "$a/prazdna.txt" | lines)"
printf 'MODE DIRECT - FORWARD RIGHT LEFT\nTASK\n' > "$a/nic.txt"
check "no commands, empty task" "mode DIRECT|commands -|task " "$("$cli" activity "$a/nic.txt" | head -3 | lines)"

# --- The default drawing area depends on the mode: 894 x 651 without the
# editor, 800 x 651 with it; centring is clamped to half of it.
printf 'MODE DIRECT\nBACKGROUND les.jpg\nX0 = 5000\nY0 = -5000\n' > "$a/d.txt"
check "default area, direct" "view x 447 y -325 (the turtle's start from the drawing area's centre, in pixels)" "$("$cli" activity "$a/d.txt" | grep '^view')"
printf 'MODE SIMPLE\nBACKGROUND les.jpg\nX0 = 5000\nY0 = -5000\n' > "$a/s.txt"
check "default area, simple" "view x 400 y -325 (the turtle's start from the drawing area's centre, in pixels)" "$("$cli" activity "$a/s.txt" | grep '^view')"
check "given area" "view x 50 y -20 (the turtle's start from the drawing area's centre, in pixels)" "$("$cli" activity "$a/s.txt" --area 100 41 | grep '^view')"

# --- Problems: reported with their lines on stderr; stdout and exit unchanged.
printf '# poznamka\nTASK = \xc8iara\nRYCHLOST 3\nMODE SIMPLE - SKOK\nPEN COLOUR = fialova\nprocedure x\nPALETTE red 1, 2\nBACKGROUND = ../les.jpg\nBACKGROUND = /etc/passwd\nBACKGROUND = nie.png\nBACKGROUND = obrazok.gif\nBACKGROUND = zly.png\nOBJECT = *\nGRID 20\n' > "$a/7.txt"
out=$("$cli" activity "$a/7.txt" 2> "$tmp/err"); check "problems exit" 0 $?
colours="black, darkred, red, orange, ocherous, yellow, brown, darkgreen, green, lightgreen, skyblue, blue, darkblue, purple, pink, gray, silver, white"
check "problems" "$a/7.txt:1: unknown key \"poznamka\"|$a/7.txt:3: unknown key \"RYCHLOST\"|$a/7.txt:4: unknown command \"SKOK\"|$a/7.txt:5: unknown colour \"fialova\" (the colours: $colours); the pen colour is not changed|$a/7.txt:6: PROCEDURE wants a number; the line is skipped|$a/7.txt:7: PALETTE wants three numbers for red, green and blue; the line is skipped|$a/7.txt:8: background picture \"../les.jpg\" lies outside the activities folder|$a/7.txt:9: background picture \"/etc/passwd\" lies outside the activities folder|$a/7.txt:10: background picture \"nie.png\" not found|$a/7.txt:11: background picture \"obrazok.gif\" is not a BMP, JPEG or PNG file|$a/7.txt:12: background picture \"zly.png\" cannot be read: $(sed -n 's/.*cannot be read: //p' "$tmp/err")|$a/7.txt:13: turtle picture \"7.bmp\", \".jpg\", \".jpeg\" or \".png\" not found" \
  "$(lines < "$tmp/err")"
grep -q 'cannot be read: .\+' "$tmp/err"; check "unreadable picture says why" 0 $?
# Windows-1250 text is shown as UTF-8; reading goes on after every problem.
check "problems leave the rest" "mode SIMPLE|commands forward right left dot fill repeat erase wait pencolour penwidth|task Čiara|grid 20|view x 0 y 0 (the turtle's start from the drawing area's centre, in pixels)|object 7.png missing" \
  "$(printf '%s\n' "$out" | head -6 | lines)"

# --- Pictures: case-insensitive lookup, subfolders with either separator, the turtle.
printf 'BACKGROUND = OBRAZKY\\pozadie.bmp  \nOBJECT LIENKA.PNG\n' > "$a/p.txt"
out=$("$cli" activity "$a/p.txt" --area 800 600 2> "$tmp/err")
check "lookup without regard to case" "background OBRAZKY\\pozadie.bmp 240 240|object LIENKA.PNG" \
  "$(printf '%s\n' "$out" | grep -E '^(background|object)' | lines)"
check "lookup without problems" "" "$(cat "$tmp/err")"
printf 'TASK = \xc3\x9aloha\nBACKGROUND = obrazky/../les.jpg\n' > "$a/u.txt"
check "UTF-8 task and .. refused" "task Úloha|grid 64" "$("$cli" activity "$a/u.txt" 2>/dev/null | sed -n '3,4p' | lines)"

# --- Tasks in other languages: each reported after TASK, in file order;
# an unknown language is a problem, and strict mode fails on it.
printf 'TASK = Nakresli dom.\nTASK CS = Nakresli d\xc5\xafm.\nTASK uk = \xd0\x94\xd1\x96\xd0\xbc.\nTASK EN = Draw a house.\nMODE DIRECT\n' > "$a/jazyky.txt"
out=$("$cli" activity "$a/jazyky.txt" --strict 2> "$tmp/err"); check "tasks in languages, strict" 0 $?
check "tasks in languages" "task Nakresli dom.|task cs Nakresli dům.|task uk Дім.|task en Draw a house.|grid 64" \
  "$(printf '%s\n' "$out" | sed -n '3,7p' | lines)"
printf 'TASK EN = Draw.\nTASK DE = Zeichne.\n' > "$a/de.txt"
out=$("$cli" activity "$a/de.txt" --strict 2> "$tmp/err"); check "unknown language, strict" 3 $?
check "unknown language reported" "$a/de.txt:2: unknown language \"DE\" in \"TASK DE\" (the languages: CS, HU, UK, EN); the line is skipped" "$(cat "$tmp/err")"
check "unknown language skipped" "task en Draw.|grid 64" "$(printf '%s\n' "$out" | sed -n '3,4p' | lines)"

# --- Exit codes.
"$cli" activity "$a/chyba.txt" > "$tmp/out" 2> "$tmp/err"; check "missing file exit" 1 $?
check "missing file: one line, no output" "1 0" "$(wc -l < "$tmp/err") $(wc -c < "$tmp/out")"
"$cli" activity 2>/dev/null; check "activity without a file" 2 $?
"$cli" activity "$a/p.txt" --area 5 2>/dev/null; check "--area with one value" 2 $?
"$cli" activity "$a/p.txt" --area 0 5 2>/dev/null; check "--area of zero" 2 $?
"$cli" activities "$tmp/list" --area 5 5 2>/dev/null; check "--area does not apply to activities" 2 $?
"$cli" activities 2>/dev/null; check "activities without a folder" 2 $?
"$cli" --help | grep -q '^  activity FILE \[--area W H\] \[--strict\]'; check "help lists activity" 0 $?
"$cli" --help | sed -n '/^Colour names/,$p' | tr '\n' ' ' | tr -s ' ' | grep -q ": $colours. $"
check "help lists the colour names" 0 $?

# --- --strict: any reported problem exits 3; the output stays the same.
"$cli" activity "$a/7.txt" --strict > "$tmp/strict" 2>/dev/null; check "strict with problems" 3 $?
check "strict prints the same" "$("$cli" activity "$a/7.txt" 2>/dev/null)" "$(cat "$tmp/strict")"
"$cli" activity "$a/proc.txt" --strict > /dev/null 2>&1; check "strict without problems" 0 $?
mkdir -p "$tmp/series"
printf 'TASK = a\n' > "$tmp/series/1.txt"
printf 'TASK = b\nYO = 110\n' > "$tmp/series/2.txt"
out=$("$cli" activities "$tmp/series" --strict 2> "$tmp/err"); check "activities strict exit" 3 $?
check "activities strict lists" "1.txt|2.txt" "$(printf '%s\n' "$out" | lines)"
check "activities strict reports" "$tmp/series/2.txt:2: unknown key \"YO\" — did you mean Y0?" "$(cat "$tmp/err")"
"$cli" activities "$tmp/series" > /dev/null 2>&1; check "activities without strict" 0 $?
"$cli" activities "$data/Aktivity" --strict > /dev/null 2>&1; check "the samples pass strict" 0 $?

# --- The solution found, or its absence, is shown.
mkdir -p "$a/Riešenia"
printf 'procedure 0\n  forward 1\n' > "$a/Riešenia/Domček.txt"
printf 'SOLUTION = Rie\x9aenia/Dom\xe8ek.txt\n' > "$a/sol.txt"   # Windows-1250
check "solution found" "solution Riešenia/Domček.txt" "$("$cli" activity "$a/sol.txt" --strict | grep '^solution')"
printf 'SOLUTION = nie.txt\n' > "$a/sol2.txt"
check "solution missing" "solution nie.txt missing" "$("$cli" activity "$a/sol2.txt" 2>/dev/null | grep '^solution')"

# --- Every sample activity loads without a problem; there are at least 12.
count=0
while IFS= read -r name; do
  count=$((count + 1))
  "$cli" activity "$data/Aktivity/$name" > /dev/null 2> "$tmp/err"
  check "sample $name" "0:" "$?:$(cat "$tmp/err")"
done < <("$cli" activities "$data/Aktivity")
[ "$count" -ge 12 ]; check "at least 12 samples ($count)" 0 $?
# The series shows every picture type, a turtle picture of its own and every mode.
kinds=$(for f in "$data"/Aktivity/*.txt; do "$cli" activity "$f"; done |
  sed -n 's/^background .*\.\([a-z]*\) [0-9]* [0-9]*$/\1/p; s/^object .*\.png$/object/p; s/^mode //p' | LC_ALL=C sort -u | lines)
check "samples use every kind" "DIRECT|PROCEDURAL|SIMPLE|bmp|jpg|object|png" "$kinds"
# A block goal is shown after the solution; without one there is no line.
check "a block goal" "solution Riesenia/06 Opakuj.txt|blocks 3" \
  "$("$cli" activity "$data/Aktivity/06 Opakuj.txt" | grep -E '^(solution|blocks) ' | lines)"
check "no block goal" "solution Riesenia/05 Stvorec.txt" \
  "$("$cli" activity "$data/Aktivity/05 Stvorec.txt" | grep -E '^(solution|blocks) ' | lines)"

exit $fail
