#!/usr/bin/env bash
# kreslio-cli report -o FILE.html: one self-contained page, checked by HTML Tidy.
set -u
. "$(dirname "$0")/common.sh"
# The page's Slovak words are checked.
export LANGUAGE=sk
fixture=$3
command -v tidy > /dev/null || { echo "tidy is not installed (scripts/install-deps.sh)"; exit 77; }

cp -r "$fixture" "$tmp/f"
class="$tmp/f/Trieda"
acts="$tmp/f/Aktivity"
page="$tmp/trieda.html"
"$cli" report "$class" --activities "$acts" -o "$page" 2> /dev/null
check "written, exit 1 for the bad files" 1 $?

# Tidy reports warnings (status 1) and errors (2); the page has neither.
tidy -q -e --show-warnings yes "$page" > "$tmp/tidy" 2>&1
check "tidy finds no error and no warning" "0:" "$?:$(cat "$tmp/tidy")"

# A class list without names and a series without activities give a valid page that says so.
mkdir -p "$tmp/none/acts"
printf '# nobody yet\n' > "$tmp/none/Deti.txt"
"$cli" report "$tmp/none" --activities "$tmp/none/acts" -o "$tmp/none.html" 2> /dev/null
check "no names: exit 0, tidy content, said" "0:0:1" \
  "$?:$(tidy -q -e "$tmp/none.html" > /dev/null 2>&1; echo $?):$(grep -c 'V zozname detí nie je žiadne meno.' "$tmp/none.html")"
printf 'Eva\n' > "$tmp/none/Deti.txt"
"$cli" report "$tmp/none" --activities "$tmp/none/acts" -o "$tmp/none.html" 2> /dev/null
check "no activities: exit 0, tidy content, said" "0:0:1" \
  "$?:$(tidy -q -e "$tmp/none.html" > /dev/null 2>&1; echo $?):$(grep -c 'V priečinku aktivít nie je žiadna aktivita.' "$tmp/none.html")"

# Self-contained: every picture is inside it, nothing refers outside.
check "no outside reference" "" "$(grep -oE '(src|href)="[^"#][^"]*' "$page" | grep -v '^src="data:image/png;base64,')"
check "pictures inside" "ok" "$(grep -q 'src="data:image/png;base64,' "$page" && echo ok)"
# Every picture decodes to a PNG.
bad=$(python3 - "$page" <<'PY'
import base64, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
pictures = re.findall(r'src="data:image/png;base64,([^"]*)"', text)
print(sum(1 for p in pictures if not base64.b64decode(p, validate=True).startswith(b"\x89PNG\r\n\x1a\n")), len(pictures))
PY
)
check "every picture is a PNG" 0 "${bad%% *}"

# Names are escaped wherever they stand.
check "a name with markup is escaped" "ok" "$(grep -q 'Tom &lt;i&gt;&amp;&lt;/i&gt;' "$page" && ! grep -q '<i>' "$page" && echo ok)"
check "quotes in a name are escaped" "ok" "$(grep -q 'Boris &quot;Bobo&quot;, st.' "$page" && echo ok)"

# Each child's row links to the child's section.
links=$(grep -o 'href="#dieta-[0-9]*"' "$page" | sed 's/href="#//; s/"//' | sort | lines)
ids=$(grep -o 'id="dieta-[0-9]*"' "$page" | sed 's/id="//; s/"//' | sort | lines)
check "five children, five links, five sections" "dieta-1|dieta-2|dieta-3|dieta-4|dieta-5" "$links"
check "links reach sections" "$links" "$ids"

# Status in words and colour: each cell names its status with its class.
for s in "solved\">vyriešené" "unsolved\">nevyriešené" "nocheck\">bez kontroly" "empty\">bez práce" "error\">chyba súboru"; do
  grep -q "class=\"st $s<" "$page"; check "status $s" 0 $?
done
# The child's programs as blocks: Anna's free work has two procedures, main first.
check "procedures of Anna's free work, main first" "Hlavná procedúra (1)|Procedúra 0" \
  "$(sed -n '/id="dieta-1"/,/<\/section>/p' "$page" | grep -o '<p>[^<]*procedúra[^<]*</p>\|<p>Procedúra [0-9]*</p>' | sed 's/<[^>]*>//g' | tail -2 | lines)"
check "stars: two of three for Boris's square, none for Anna's" "★★☆|☆☆☆" \
  "$(grep -o '<div class="stars">[^<]*' "$page" | sed "s/.*>//" | LC_ALL=C sort -u | lines)"
check "prints on A4" "ok" "$(grep -q '@page{size:A4' "$page" && echo ok)"

# A page that cannot be written is said, with exit 1; what stood there stays.
mkdir "$tmp/dir.html"
touch "$tmp/dir.html/keep"
"$cli" report "$class" --activities "$acts" -o "$tmp/dir.html" 2> "$tmp/err" > /dev/null
check "a folder in the way: exit 1, a message, the folder kept" "1:1:yes" \
  "$?:$(grep -c "^kreslio-cli: $tmp/dir.html: " "$tmp/err"):$([ -f "$tmp/dir.html/keep" ] && echo yes)"
"$cli" report "$class" --activities "$acts" -o "$tmp/nie/je.html" 2> "$tmp/err" > /dev/null
check "a missing folder: exit 1, a message" "1:1" "$?:$(grep -c "^kreslio-cli: $tmp/nie/je.html: " "$tmp/err")"

exit $fail
