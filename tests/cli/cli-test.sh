#!/usr/bin/env bash
# Runs kreslio-cli on sample programs and checks its output and exit codes.
set -u
cli=$1
data=$2
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

check() { # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok: $1"
  fi
}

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

# A run that never waits stops after 10,000,000 steps; waits take no time.
printf 'procedure 0\n  repeat 100\n    repeat 100\n      repeat 100\n        repeat 100\n          wait 10000\n' > "$tmp/long.txt"
check "endless run is cut" "dkMove 0 0" "$(timeout 20 "$cli" display "$tmp/long.txt")"

"$cli" display "$tmp/missing.txt" 2> "$tmp/err"; check "missing file exit" 1 $?
check "missing file message lines" 1 "$(wc -l < "$tmp/err")"
"$cli" display "$data/Programy/stvorce.txt" --procedure 7 2>/dev/null; check "no such procedure" 2 $?
"$cli" frobnicate x 2>/dev/null; check "unknown command" 2 $?
"$cli" 2>/dev/null; check "no arguments" 2 $?
"$cli" render "$data/Programy/stvorce.txt" 2>/dev/null; check "render without output" 2 $?
: > "$tmp/empty.txt"
"$cli" format "$tmp/empty.txt" > "$tmp/empty.out"; check "empty program formats" 0 $?
check "empty program output" 0 "$(wc -c < "$tmp/empty.out")"

# render writes the picture the extension names.
for ext in png wmf svg; do
  "$cli" render "$data/Programy/stvorce.txt" -o "$tmp/out.$ext" --scale 8; check "render $ext" 0 $?
done
check "png signature" "PNG" "$(head -c 4 "$tmp/out.png" | tail -c 3)"
check "placeable metafile key" "d7cdc69a" "$(head -c 4 "$tmp/out.wmf" | od -An -tx1 | tr -d ' \n')"
"$cli" render "$data/Programy/stvorce.txt" -o "$tmp/out.gif" 2>/dev/null; check "render to an unknown type" 2 $?
"$cli" render "$data/Programy/stvorce.txt" -o "$tmp/no/such/dir.png" 2>/dev/null; check "render to a missing folder" 1 $?

# A drawing that reaches beyond 32-bit pixel coordinates is refused, not cut.
printf 'procedure 0\n  repeat 100 times\n    repeat 100 times\n      repeat 100 times\n        forward 100\n' > "$tmp/far.txt"
for ext in svg png wmf; do
  "$cli" render "$tmp/far.txt" -o "$tmp/far.$ext" 2> "$tmp/far.err"; check "far drawing to $ext fails" 1 $?
  check "far drawing to $ext says why" 1 "$(grep -c 'too large' "$tmp/far.err")"
  check "far drawing to $ext writes nothing" no "$([ -e "$tmp/far.$ext" ] && echo yes || echo no)"
done

exit $fail
