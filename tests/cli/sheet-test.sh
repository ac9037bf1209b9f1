#!/usr/bin/env bash
# kreslio-cli sheet: an A4 PDF with the name, the date, the task, the drawing
# and the program as blocks; long programs continue on further pages.
set -u
. "$(dirname "$0")/common.sh"
for tool in pdfinfo pdftotext; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing (poppler-utils)"; exit 77; }
done

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
text() { pdftotext -layout "$1" - | tr -s ' \n' ' '; }
today=$(date +'%-d. %-m. %Y')

# --- One page: the name, the date, the task, every procedure's heading and blocks.
"$cli" --lang sk sheet "$data/Programy/dom.txt" -o "$tmp/dom.pdf" --name "Janko Hraško" \
  --activity "$data/Aktivity/11 Dom.txt" 2> "$tmp/err"
check "sheet exit" 0 $?
check "sheet is quiet" "" "$(cat "$tmp/err")"
check "one A4 portrait page" "1|595.28 x 841.89 pts (A4)" \
  "$(pages "$tmp/dom.pdf")|$(pdfinfo "$tmp/dom.pdf" | sed -n 's/^Page size: *//p')"
t=$(text "$tmp/dom.pdf")
for word in "Janko Hraško" "$today" "Postav dom: najprv múry" "Hlavná procedúra (2)" "Procedúra 0" \
  "Procedúra 1" "Nakresli" "Opakuj" "Farba pera"; do
  case "$t" in *"$word"*) check "the sheet says $word" 0 0 ;; *) check "the sheet says $word" found "missing in: $t" ;; esac
done
# The main procedure comes first.
main_at=$(printf '%s' "$t" | grep -bo 'Hlavná procedúra' | head -1 | cut -d: -f1)
first_at=$(printf '%s' "$t" | grep -bo 'Procedúra 0' | head -1 | cut -d: -f1)
[ "$main_at" -lt "$first_at" ]; check "main procedure before the others" 0 $?

# The task and the words in the language printed; the blocks' captions whole.
"$cli" --lang hu sheet "$data/Programy/dom.txt" -o "$tmp/dom-hu.pdf" --activity "$data/Aktivity/11 Dom.txt"
t=$(text "$tmp/dom-hu.pdf")
for word in "Építs házat: előbb a falakat" "Főeljárás (2)" "Tollvastagság" "$(date +'%Y. %-m. %-d.')"; do
  case "$t" in *"$word"*) check "the Hungarian sheet says $word" 0 0 ;; *) check "the Hungarian sheet says $word" found "missing in: $t" ;; esac
done
case "$t" in *"Postav dom"*) check "no Slovak task on the Hungarian sheet" absent "$t" ;; esac

# Without a name there is a line to write it on; without an activity no task.
"$cli" --lang sk sheet "$data/Programy/stvorce.txt" -o "$tmp/plain.pdf"
t=$(text "$tmp/plain.pdf")
case "$t" in "Meno: ___"*) check "a line for the name" 0 0 ;; *) check "a line for the name" "Meno: ___" "$t" ;; esac

# --- A long program continues on further pages, with page numbers; the
# drawing is the chosen procedure's.
{ echo "procedure 0"; for i in $(seq 1 150); do echo "  forward 1"; echo "  right 45"; done
  echo "procedure 1"; echo "  repeat 10 times"; for i in $(seq 1 30); do echo "    dot 1"; done
  echo "  paint 0"; } > "$tmp/long.txt"
"$cli" --lang sk sheet "$tmp/long.txt" -o "$tmp/long.pdf" --procedure 0
n=$(pages "$tmp/long.pdf")
[ "$n" -ge 3 ]; check "a long program takes more pages ($n)" 0 $?
numbers=$(for p in $(seq 1 "$n"); do
  pdftotext -f "$p" -l "$p" "$tmp/long.pdf" - | tr -d ' \f' | grep -v '^$' | tail -1; done | lines)
check "page numbers" "$(seq 1 "$n" | sed "s|\$|/$n|" | lines)" "$numbers"
# Every block is whole on its page: 150 forward and 150 right blocks, 30 dots.
check "no block cut or lost" "150|150|30" \
  "$(for w in Dopredu Vpravo Bodka; do pdftotext "$tmp/long.pdf" - | grep -o "$w" | wc -l; done | lines)"

# --- Errors: usage 2, files 1, the old file kept.
err() { "$cli" sheet "$@" > "$tmp/out" 2> "$tmp/err"; echo "$?:$(cat "$tmp/out")$(cat "$tmp/err")"; }
check "sheet needs -o" "2:kreslio-cli: sheet needs -o OUT.pdf (try kreslio-cli --help)" \
  "$(err "$data/Programy/dom.txt")"
check "sheet writes pdf only" "2:kreslio-cli: sheet writes .pdf, not $tmp/x.png (try kreslio-cli --help)" \
  "$(err "$data/Programy/dom.txt" -o "$tmp/x.png")"
check "scale does not apply" "2:kreslio-cli: --scale does not apply to sheet (try kreslio-cli --help)" \
  "$(err "$data/Programy/dom.txt" -o "$tmp/x.pdf" --scale 3)"
check "a missing activity" "1:kreslio-cli: $tmp/none.txt: cannot open: No such file or directory" \
  "$(err "$data/Programy/dom.txt" -o "$tmp/x.pdf" --activity "$tmp/none.txt")"
case "$(err "$data/Programy/dom.txt" -o "$tmp/no/such/folder/x.pdf")" in
  "1:kreslio-cli: $tmp/no/such/folder/x.pdf: "*) check "an unwritable output" 0 0 ;;
  *) check "an unwritable output" "1:kreslio-cli: $tmp/no/such/folder/x.pdf: ..." "$(err "$data/Programy/dom.txt" -o "$tmp/no/such/folder/x.pdf")" ;;
esac
cp "$tmp/dom.pdf" "$tmp/keep.pdf"
err "$tmp/missing.txt" -o "$tmp/keep.pdf" > /dev/null
cmp -s "$tmp/dom.pdf" "$tmp/keep.pdf"; check "a failed sheet leaves the old file" 0 $?
"$cli" --help | grep -q '^  sheet PROGRAM.txt -o OUT.pdf'; check "help lists sheet" 0 $?
exit $fail
