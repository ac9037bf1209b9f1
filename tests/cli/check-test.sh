#!/usr/bin/env bash
# kreslio-cli check: a child's program against an activity's solution.
set -u
. "$(dirname "$0")/common.sh"

# --- The samples: every solution solves its own activity; there are at least three.
count=0
for f in "$data"/Aktivity/*.txt; do
  solution=$(sed -n 's/^SOLUTION = \(.*\)\r$/\1/p' "$f")
  [ -n "$solution" ] || continue
  count=$((count + 1))
  out=$("$cli" check "$f" "$data/Aktivity/$solution" 2> "$tmp/err")
  check "sample $(basename "$f") solves itself" "0:solved:" "$?:$out:$(cat "$tmp/err")"
done
[ "$count" -ge 3 ]; check "at least 3 samples with a solution ($count)" 0 $?

# Another program for the same square (with repeat, drawn the other way round) is solved;
# a square one step too small is not.
square="$data/Aktivity/05 Stvorec.txt"
printf 'procedure 0\n  right 90\n  forward 3 with pen up\n  left 90\n  repeat 4 times\n    forward 3\n    left 90\n' > "$tmp/other.txt"
out=$("$cli" check "$square" "$tmp/other.txt" 2>&1); check "the same drawing made another way" "0:solved" "$?:$out"
printf 'procedure 0\n  repeat 3 times\n    forward 3\n    right 90\n  forward 2\n  dot 2\n' > "$tmp/short.txt"
out=$("$cli" check "$square" "$tmp/short.txt" 2> "$tmp/err"); status=$?
check "not solved exit" 3 $status
check "not solved lists the missing step and the extra dot" \
  "missing line 0 0 1 0 blue 2|extra dot 1 0 blue 2" "$(printf '%s\n' "$out" | lines)"
check "not solved is quiet on standard error" "" "$(cat "$tmp/err")"

# --- Colours: the activity's names, a changed palette entry, and #RRGGBB outside the palette.
mkdir -p "$tmp/a/Riesenia"
printf 'procedure 0\n  pen colour = green\n  forward 1\n  fill red\n  dot 3\n' > "$tmp/a/Riesenia/r.txt"
printf 'TASK = t\nSOLUTION = Riesenia/r.txt\nPALETTE green = 1, 2, 3\nDIRECTION = 90\n' > "$tmp/a/act.txt"
printf 'procedure 0\n  right 45\n  forward 2\n  right 90\n  forward 2\n  right 135\n  forward 4\n  fill red\n' > "$tmp/tri.txt"
out=$("$cli" check "$tmp/a/act.txt" "$tmp/tri.txt"); status=$?
check "colour names, fills and dots" \
  "missing line 0 0 1 0 green 1|missing dot 1 0 green 3|extra line 0 0 0 4 black 1|extra line 0 4 2 2 black 1|extra line 0 0 2 2 black 1|extra fill red 0 0 0 4 2 2|3" \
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
