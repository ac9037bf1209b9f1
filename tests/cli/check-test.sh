#!/usr/bin/env bash
# kreslio-cli check: a child's program against an activity's solution.
set -u
. "$(dirname "$0")/common.sh"

# --- The samples: every solution solves its own activity, within the block
# goal when there is one; the BLOCKS line follows the SOLUTION line.
count=0
for f in "$data"/Aktivity/*.txt; do
  solution=$(sed -n 's/^SOLUTION = \(.*\)\r$/\1/p' "$f")
  [ -n "$solution" ] || continue
  count=$((count + 1))
  goal=$(sed -n 's/^BLOCKS = \([0-9]*\)\r$/\1/p' "$f")
  expected=solved
  [ -z "$goal" ] || expected="solved blocks=$goal goal=$goal stars=3"
  out=$("$cli" check "$f" "$data/Aktivity/$solution" 2> "$tmp/err")
  check "sample $(basename "$f") solves itself" "0:$expected:" "$?:$out:$(cat "$tmp/err")"
  if [ -n "$goal" ]; then
    after=$(grep -A1 '^SOLUTION = ' "$f" | tail -1 | tr -d '\r')
    check "sample $(basename "$f"): BLOCKS right after SOLUTION" "BLOCKS = $goal" "$after"
  fi
done
[ "$count" -ge 7 ]; check "at least 7 samples with a solution ($count)" 0 $?
# Every sample the window checks (not driven directly) has a solution, but for
# the open tasks: any colours (07), any length of rays (09), any gap (10).
for f in "$data"/Aktivity/*.txt; do
  case "$(basename "$f")" in 07\ * | 09\ * | 10\ *) continue ;; esac
  grep -q '^MODE = DIRECT' "$f" && continue
  grep -q '^SOLUTION = ' "$f"; check "sample $(basename "$f") has a solution" 0 $?
done

# --- A block goal: the stars follow the blocks of the last procedure (a
# repeat and a call one block each, pen colour and width free); a drawing that
# differs says so as without a goal.
mkdir -p "$tmp/g/Riesenia"
printf 'procedure 0\n  repeat 4 times\n    forward 1\n    right 90\n' > "$tmp/g/Riesenia/s.txt"
printf 'TASK = t\r\nMODE = SIMPLE\r\nSOLUTION = Riesenia/s.txt\r\nBLOCKS = 3\r\n' > "$tmp/g/goal.txt"
while IFS='|' read -r name body expected; do
  printf "procedure 0\n  forward 1\n  forward 1\n\nprocedure 1\n$body" > "$tmp/g.txt"
  out=$("$cli" check "$tmp/g/goal.txt" "$tmp/g.txt" 2>&1); status=$?
  check "goal: $name" "$expected" "$(printf '%s\n' "$out" | lines)|$status"
done <<'EOF2'
three blocks, three stars|  pen colour = black\n  repeat 4 times\n    forward 1\n    pen width = 1\n    right 90\n|solved blocks=3 goal=3 stars=3|0
six blocks, two stars|  repeat 2 times\n    forward 1\n    right 90\n  repeat 2 times\n    forward 1\n    right 90\n|solved blocks=6 goal=3 stars=2|0
seven blocks, one star|  forward 1\n  right 90\n  forward 1\n  right 90\n  forward 1\n  right 90\n  forward 1\n|solved blocks=7 goal=3 stars=1|0
not solved says nothing of blocks|  repeat 3 times\n    forward 1\n    right 90\n|not solved: 1 missing, 0 extra|missing line 0 0 1 0 black 1|3
EOF2
printf 'TASK = t\nSOLUTION = Riesenia/s.txt\nBLOCKS = 0\n' > "$tmp/g/bad.txt"
printf 'procedure 0\n  repeat 4 times\n    forward 1\n    right 90\n' > "$tmp/g.txt"
out=$("$cli" check "$tmp/g/bad.txt" "$tmp/g.txt" 2> "$tmp/err"); status=$?
check "a bad goal is a problem line and no goal" \
  "solved|0|$tmp/g/bad.txt:3: BLOCKS = \"0\" is not a whole number of blocks from 1 to 10000; no goal is set" \
  "$out|$status|$(cat "$tmp/err")"

# Another program for the same square (with repeat, drawn the other way round) is solved;
# a square one step too small is not.
square="$data/Aktivity/05 Stvorec.txt"
printf 'procedure 0\n  right 90\n  forward 3 with pen up\n  left 90\n  repeat 4 times\n    forward 3\n    left 90\n' > "$tmp/other.txt"
out=$("$cli" check "$square" "$tmp/other.txt" 2>&1); check "the same drawing made another way" "0:solved" "$?:$out"
printf 'procedure 0\n  repeat 3 times\n    forward 3\n    right 90\n  forward 2\n  dot 2\n' > "$tmp/short.txt"
out=$("$cli" check "$square" "$tmp/short.txt" 2> "$tmp/err"); status=$?
check "not solved exit" 3 $status
check "not solved counts, then lists the missing step and the extra dot" \
  "not solved: 1 missing, 1 extra|missing line 0 0 1 0 blue 2|extra dot 1 0 blue 2" "$(printf '%s\n' "$out" | lines)"
check "not solved is quiet on standard error" "" "$(cat "$tmp/err")"
for lang in sk cs hu uk; do
  other=$("$cli" check "$square" "$tmp/short.txt" --lang $lang 2>&1)
  check "check prints the same in $lang" "3:$out" "$?:$other"
done

# --- The summary line and the one-line explanation before the pieces, which
# follow in drawing order (the model's for missing, the child's for extra).
summary() { "$cli" check "$square" "$1" 2> "$tmp/err"; echo "status $?"; }
printf 'procedure 0\n' > "$tmp/nothing.txt"
: > "$tmp/blank.txt"
printf 'procedure 0\n  pen width = 6\n  right 90\n  repeat 4 times\n    forward 3\n    left 90\n' > "$tmp/wide.txt"
printf 'procedure 0\n  right 90\n  forward 3 with pen up\n  left 90\n  forward 1 with pen up\n  repeat 4 times\n    forward 3\n    right 90\n' > "$tmp/moved.txt"
printf 'procedure 0\n  pen colour = red\n  pen width = 1\n  repeat 4 times\n    forward 3\n    right 90\n' > "$tmp/red.txt"
printf 'procedure 0\n  forward 3\n  right 90\n  forward 3\n  pen width = 4\n  right 90\n  forward 3\n  right 90\n  forward 3\n' > "$tmp/half.txt"
while IFS='|' read -r name file expected; do
  check "$name" "$expected" "$(summary "$tmp/$file" | lines)"
done <<'EOF2'
an empty procedure draws nothing|nothing.txt|not solved: nothing drawn|missing line 0 -3 0 0 blue 2|missing line 0 -3 3 -3 blue 2|missing line 3 -3 3 0 blue 2|missing line 0 0 3 0 blue 2|status 3
an empty file draws nothing|blank.txt|not solved: nothing drawn|missing line 0 -3 0 0 blue 2|missing line 0 -3 3 -3 blue 2|missing line 3 -3 3 0 blue 2|missing line 0 0 3 0 blue 2|status 3
wider, drawn the other way round|wide.txt|not solved: 4 missing, 4 extra|width 6 instead of 2|missing line 0 -3 0 0 blue 2|missing line 0 -3 3 -3 blue 2|missing line 3 -3 3 0 blue 2|missing line 0 0 3 0 blue 2|extra line 0 0 3 0 blue 6|extra line 3 -3 3 0 blue 6|extra line 0 -3 3 -3 blue 6|extra line 0 -3 0 0 blue 6|status 3
moved right and up, over a side of the model|moved.txt|not solved: 4 missing, 4 extra|the same shape moved by 3 steps right and 1 step up|missing line 0 -3 0 0 blue 2|missing line 0 -3 3 -3 blue 2|missing line 3 -1 3 0 blue 2|missing line 0 0 3 0 blue 2|extra line 3 -4 3 -3 blue 2|extra line 3 -4 6 -4 blue 2|extra line 6 -4 6 -1 blue 2|extra line 3 -1 6 -1 blue 2|status 3
another colour and width|red.txt|not solved: 4 missing, 4 extra|colour red instead of blue, width 1 instead of 2|missing line 0 -3 0 0 blue 2|missing line 0 -3 3 -3 blue 2|missing line 3 -3 3 0 blue 2|missing line 0 0 3 0 blue 2|extra line 0 -3 0 0 red 1|extra line 0 -3 3 -3 red 1|extra line 3 -3 3 0 red 1|extra line 0 0 3 0 red 1|status 3
half of it wider|half.txt|not solved: 2 missing, 2 extra|width 4 instead of 2|missing line 3 -3 3 0 blue 2|missing line 0 0 3 0 blue 2|extra line 3 -3 3 0 blue 4|extra line 0 0 3 0 blue 4|status 3
EOF2
# Two changes of different kinds that do not explain each other get no line.
printf 'procedure 0\n  repeat 4 times\n    forward 3\n    right 90\n  left 90\n  forward 1\n' > "$tmp/tail.txt"
check "an extra piece is no change of the whole" "not solved: 0 missing, 1 extra|extra line -1 0 0 0 blue 2|status 3" \
  "$(summary "$tmp/tail.txt" | lines)"

# A program with a byte order mark and a comment line before its procedure is a program.
printf '\357\273\277#display: x=0, y=0, grid=32\r\nprocedure 0\r\n  right 90\r\n  repeat 4 times\r\n    forward 3\r\n    left 90\r\n' > "$tmp/bom.txt"
check "a program with a byte order mark" "solved" "$("$cli" check "$square" "$tmp/bom.txt" 2> /dev/null | head -1)"

# --- A file that is not a program is the teacher's mistake: exit 1, not "not solved".
printf 'TASK = Nakresli\nprocedure 0\n  forward 3\n' > "$tmp/activity.txt"
printf 'Milá pani učiteľka,\nposielam obrázok.\n' > "$tmp/letter.txt"
while IFS='|' read -r name file expected; do
  "$cli" check "$square" "$file" > "$tmp/out" 2> "$tmp/err"
  check "$name" "1:kreslio-cli: $file: $expected" "$?:$(cat "$tmp/out")$(cat "$tmp/err")"
done <<EOF2
a PNG picture|$data/Aktivity/01 Prve kroky.png|is a PNG picture, not a program
a JPEG picture|$data/Aktivity/sad.jpg|is a JPEG picture, not a program
a BMP picture|$data/Aktivity/stvorec.bmp|is a BMP picture, not a program
an activity with a procedure|$tmp/activity.txt|is not a program but an activity (line 1 sets "TASK"); give the child's program file
a sample activity|$data/Aktivity/12 Ovocny sad.txt|is not a program but an activity (line 5 sets "TASK"); give the child's program file
text without a procedure|$tmp/letter.txt|is not a program: it holds no procedure
EOF2

# --- Colours: the activity's names, a changed palette entry, and #RRGGBB outside the palette.
mkdir -p "$tmp/a/Riesenia"
printf 'procedure 0\n  pen colour = green\n  forward 1\n  fill red\n  dot 3\n' > "$tmp/a/Riesenia/r.txt"
printf 'TASK = t\nSOLUTION = Riesenia/r.txt\nPALETTE green = 1, 2, 3\nDIRECTION = 90\n' > "$tmp/a/act.txt"
printf 'procedure 0\n  right 45\n  forward 2\n  right 90\n  forward 2\n  right 135\n  forward 4\n  fill red\n' > "$tmp/tri.txt"
out=$("$cli" check "$tmp/a/act.txt" "$tmp/tri.txt"); status=$?
check "colour names, fills and dots" \
  "not solved: 2 missing, 4 extra|missing line 0 0 1 0 green 1|missing dot 1 0 green 3|extra line 0 0 2 2 black 1|extra line 0 4 2 2 black 1|extra line 0 0 0 4 black 1|extra fill red 0 0 0 4 2 2|3" \
  "$(printf '%s\n' "$out" | lines)|$status"
# The first random value after a start is 0 (black): the second is taken.
printf 'procedure 0\n  pen colour = random\n  pen colour = random\n  forward 1\n' > "$tmp/random.txt"
"$cli" check "$tmp/a/act.txt" "$tmp/random.txt" | grep -q '^extra line 0 0 1 0 #[0-9a-f]\{6\} 1$'
check "a colour outside the palette as #rrggbb" 0 $?
printf 'procedure 0\n  wait 10000\n  repeat 100\n    repeat 100\n      repeat 100\n        repeat 100\n          wait 1000\n' > "$tmp/long.txt"
check "a long run is cut and waits take no time" "3" "$(timeout 20 "$cli" check "$tmp/a/act.txt" "$tmp/long.txt" 2> "$tmp/err" > /dev/null; echo $?)"
check "a cut run says so on standard error" \
  "kreslio-cli: $tmp/long.txt: the run of the last procedure stopped at a run limit; what it drew until then is compared" \
  "$(cat "$tmp/err")"

# --- File errors: exit 1 with one message.
err() { "$cli" check "$@" > "$tmp/out" 2> "$tmp/err"; echo "$?:$(cat "$tmp/out")$(cat "$tmp/err")"; }
printf 'TASK = no solution\n' > "$tmp/a/none.txt"
check "activity without a solution" \
  "1:kreslio-cli: $tmp/a/none.txt: has no SOLUTION key: there is nothing to check against" \
  "$(err "$tmp/a/none.txt" "$tmp/other.txt")"
printf 'SOLUTION = Riesenia/gone.txt\n' > "$tmp/a/gone.txt"
check "solution file missing" \
  "1:$tmp/a/gone.txt:1: solution \"Riesenia/gone.txt\" not found
kreslio-cli: $tmp/a/gone.txt: its solution \"Riesenia/gone.txt\" cannot be used" \
  "$(err "$tmp/a/gone.txt" "$tmp/other.txt")"
printf 'SOLUTION = ../other.txt\n' > "$tmp/a/outside.txt"
check "solution outside the folder" \
  "1:$tmp/a/outside.txt:1: solution \"../other.txt\" lies outside the activities folder
kreslio-cli: $tmp/a/outside.txt: its solution \"../other.txt\" cannot be used" \
  "$(err "$tmp/a/outside.txt" "$tmp/other.txt")"
printf 'SOLUTION = act.txt\n' > "$tmp/a/self.txt"
check "solution without a procedure" "1:$tmp/a/act.txt:1: \"TASK\" is outside any procedure; skipped up to the next procedure
kreslio-cli: $tmp/a/act.txt: the solution holds no procedure" \
  "$(err "$tmp/a/self.txt" "$tmp/other.txt")"
check "program missing" "1:kreslio-cli: $tmp/missing.txt: cannot open: No such file or directory" \
  "$(err "$square" "$tmp/missing.txt")"
check "activity missing" "1:kreslio-cli: $tmp/missing.txt: cannot open: No such file or directory" \
  "$(err "$tmp/missing.txt" "$tmp/other.txt")"

# --- Usage: exit 2.
check "check with one file" "2:kreslio-cli: check needs an activity file and a program file (try kreslio-cli --help)" \
  "$(err "$square")"
check "check with an option" "2:kreslio-cli: --procedure does not apply to check (try kreslio-cli --help)" \
  "$(err "$square" "$tmp/other.txt" --procedure 0)"
"$cli" --help | grep -q '^  check ACTIVITY.txt PROGRAM.txt'; check "help lists check" 0 $?

# A folder of children's files in one shell loop.
cp "$tmp/other.txt" "$tmp/short.txt" "$tmp/a/"
summary=$(for p in "$tmp/other.txt" "$tmp/short.txt"; do
  "$cli" check "$square" "$p" > /dev/null 2>&1 && echo "$(basename "$p") ok" || echo "$(basename "$p") no"; done | lines)
check "a teacher's loop" "other.txt ok|short.txt no" "$summary"

exit $fail
