#!/usr/bin/env bash
# Writes the message template from the sources and the packaging templates:
# po/kreslio.pot, or the file
# named by the first argument. With --merge also brings every po/<lang>.po up
# to it (new ids come in untranslated, gone ones are dropped).
set -euo pipefail
cd "$(dirname "$0")/.."

merge=0
if [ "${1:-}" = "--merge" ]; then merge=1; shift; fi
out=${1:-po/kreslio.pot}

# Every source a person-read text can live in; tests, fuzzers, benchmarks and
# picture tools are not the interface.
mapfile -t files < <(find app cli editor engine formats model platform raster util widgets \
  -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)

xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrN:1,2 --keyword=N_ \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=Kreslio --msgid-bugs-address=kreslio@kreslio.sk \
  --copyright-holder="Kreslio authors" \
  -o "$out" "${files[@]}"

# The menu entry and the software-centre metadata: English templates whose
# translatable fields (xgettext knows both formats) join the same catalog;
# the build writes the translated files from it with msgfmt.
xgettext --join-existing --from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file \
  --package-name=Kreslio --msgid-bugs-address=kreslio@kreslio.sk \
  --copyright-holder="Kreslio authors" \
  -o "$out" packaging/*.desktop.in packaging/*.metainfo.xml.in

if [ $merge -eq 1 ]; then
  for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$po" "$out"
  done
fi
