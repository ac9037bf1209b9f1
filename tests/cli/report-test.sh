#!/usr/bin/env bash
# kreslio-cli report --csv: a small class folder (tests/data/report).
set -u
. "$(dirname "$0")/common.sh"
fixture=$3

cp -r "$fixture" "$tmp/f"
class="$tmp/f/Trieda"
acts="$tmp/f/Aktivity"
# Git keeps no file times: every work file gets one.
find "$class" -path '*/Praca/*' -type f -exec touch -d '2026-03-04 05:06:07 UTC' {} +
t=2026-03-04T05:06:07Z

"$cli" report "$class" --activities "$acts" --csv > "$tmp/out.csv" 2> "$tmp/err"
check "a bad file makes exit 1, the report is still whole" 1 $?
for lang in sk cs hu uk; do
  "$cli" report "$class" --activities "$acts" --csv --lang $lang 2> /dev/null | cmp -s - "$tmp/out.csv"
  check "the CSV is the same in $lang" 0 $?
done
check "every line ends with CR LF" "$(wc -l < "$tmp/out.csv")" "$(grep -c $'\r$' "$tmp/out.csv")"
expected="child,activity,status,blocks,goal,stars,missing,extra,changed
Anna,1 Ciara.txt,solved,3,,,0,0,$t
Anna,\"2 Stvorec, modry.txt\",unsolved,3,3,0,1,0,$t
Anna,3 Volne.txt,nocheck,2,,,,,$t
Anna,10 Zle riesenie.txt,error,,,,,,$t
\"Boris \"\"Bobo\"\", st.\",1 Ciara.txt,empty,,,,,,
\"Boris \"\"Bobo\"\", st.\",\"2 Stvorec, modry.txt\",solved,6,3,2,0,0,$t
\"Boris \"\"Bobo\"\", st.\",3 Volne.txt,empty,,,,,,
\"Boris \"\"Bobo\"\", st.\",10 Zle riesenie.txt,empty,,,,,,
Ľubo,1 Ciara.txt,error,,,,,,$t
Ľubo,\"2 Stvorec, modry.txt\",unsolved,0,3,0,4,0,$t
Ľubo,3 Volne.txt,empty,,,,,,
Ľubo,10 Zle riesenie.txt,empty,,,,,,
Dana,1 Ciara.txt,empty,,,,,,
Dana,\"2 Stvorec, modry.txt\",empty,,3,,,,
Dana,3 Volne.txt,empty,,,,,,
Dana,10 Zle riesenie.txt,empty,,,,,,
Tom <i>&</i>,1 Ciara.txt,empty,,,,,,
Tom <i>&</i>,\"2 Stvorec, modry.txt\",empty,,3,,,,
Tom <i>&</i>,3 Volne.txt,empty,,,,,,
Tom <i>&</i>,10 Zle riesenie.txt,empty,,,,,,"
check "rows: children in list order (Windows-1250 decoded, two meeting names left out), activities in natural order, goals and stars, quoting" \
  "$expected" "$(tr -d '\r' < "$tmp/out.csv")"
# Each bad file is said once, however many children meet it.
check "standard error names each bad file once" \
"$class/Deti.txt:9: \"Eva\" (line 7) and \"EVA\" (line 9) would share the folder \"Eva\"; neither is offered: write them differently
kreslio-cli: $acts/10 Zle riesenie.txt: its solution \"Riesenia/nie je.txt\" cannot be used
kreslio-cli: $class/Ľubo/Praca/1 Ciara.txt: is a PNG picture, not a program" \
  "$(grep "^kreslio-cli\|Deti.txt" "$tmp/err")"

# --- Every compared status is what check says of the same files (the CSV read by
# python's csv module, which also holds it to RFC 4180's quoting).
folder() { case $1 in Boris*) echo 'Boris -Bobo-, st' ;; *) echo "$1" ;; esac; }
while IFS='|' read -r child activity status blocks goal stars missing extra changed; do
  case $status in solved | unsolved) ;; *) continue ;; esac
  out=$("$cli" check "$acts/$activity" "$class/$(folder "$child")/Praca/$activity" 2> /dev/null | head -1)
  case $out in
  solved*) want="solved 0" ;;
  "not solved: nothing drawn") want="unsolved $missing" ;;
  *) want="unsolved $(printf '%s\n' "$out" | sed -n 's/^not solved: \([0-9]*\) missing.*/\1/p')" ;;
  esac
  check "$child, $activity: as check says ($out)" "$want" "$status $missing"
  # The stars line of check, when the activity has a goal.
  if [ -n "$goal" ]; then
    line=$("$cli" check "$acts/$activity" "$class/$(folder "$child")/Praca/$activity" 2> /dev/null | head -1)
    case $line in solved*) check "$child, $activity: check's stars" "solved blocks=$blocks goal=$goal stars=$stars" "$line" ;; esac
  fi
done < <(python3 -c 'import csv, sys; [print("|".join(r)) for r in csv.reader(sys.stdin, strict=True)]' < "$tmp/out.csv" | sed 1d)

# --- A work file changed later has that time; a removed one leaves the cell empty.
touch -d '2026-05-06 07:08:09 UTC' "$class/Anna/Praca/1 Ciara.txt"
rm "$class/Anna/Praca/3 Volne.txt"
out=$("$cli" report "$class" --activities "$acts" --csv 2> /dev/null | tr -d '\r' | grep '^Anna,[13] ')
check "time and removal" "Anna,1 Ciara.txt,solved,3,,,0,0,2026-05-06T07:08:09Z|Anna,3 Volne.txt,empty,,,,,," \
  "$(printf '%s\n' "$out" | lines)"

# --- A class and a series without bad files exit 0, quietly.
mkdir -p "$tmp/good/Eva/Praca" "$tmp/goodacts"
printf 'Eva\n' > "$tmp/good/Deti.txt"
cp -r "$acts/1 Ciara.txt" "$acts/3 Volne.txt" "$acts/Riesenia" "$tmp/goodacts/"
cp "$acts/Riesenia/1 Ciara.txt" "$tmp/good/Eva/Praca/"
out=$("$cli" report "$tmp/good" --activities "$tmp/goodacts" --csv 2> "$tmp/err" | tr -d '\r' | cut -d, -f1-3 | lines)
check "a good class" "0:child,activity,status|Eva,1 Ciara.txt,solved|Eva,3 Volne.txt,empty" "${PIPESTATUS[0]}:$out"
check "a good class is quiet" "" "$(cat "$tmp/err")"

# --- Usage and unreadable folders.
while IFS='|' read -r name expected args; do
  eval "set -- $args"
  "$cli" report "$@" > /dev/null 2> "$tmp/err"
  check "$name" "$expected" "$?:$(head -1 "$tmp/err")"
done <<EOF2
no --activities|2:kreslio-cli: report needs --activities ACTDIR (try kreslio-cli report --help)|"$class" --csv
no output chosen|2:kreslio-cli: report needs -o FILE.html or --csv (try kreslio-cli report --help)|"$class" --activities "$acts"
not HTML|2:kreslio-cli: report writes .html, not x.pdf (try kreslio-cli report --help)|"$class" --activities "$acts" -o x.pdf
no class list|1:kreslio-cli: Cannot read "$tmp/Deti.txt": No such file or directory|"$tmp" --activities "$acts" --csv
no series folder|1:kreslio-cli: the activities folder "$tmp/nie" does not exist or is not a folder|"$class" --activities "$tmp/nie" --csv
EOF2
"$cli" report --help | grep -q "^usage: kreslio-cli report"; check "report --help" 0 $?
"$cli" --help | grep -q "report CLASSDIR --activities ACTDIR"; check "the command's help names report" 0 $?

exit $fail
