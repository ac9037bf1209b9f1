#!/usr/bin/env bash
# Checks the menu entry and the metadata that the build wrote from their
# templates and the catalogs: every language named holds the name, the
# generic name, the comment and the keywords of the menu entry, and the
# name, the summary and every paragraph of the description of the metadata;
# the files pass desktop-file-validate and appstreamcli (or appstream-util)
# where installed, else xmllint.
# Usage: check-translations.sh DESKTOP METAINFO LANG...
set -u
desktop=${1:?usage: check-translations.sh DESKTOP METAINFO LANG...}
metainfo=${2:?usage: check-translations.sh DESKTOP METAINFO LANG...}
shift 2
fail=0
bad() { echo "FAIL: $1"; fail=1; }

for f in "$desktop" "$metainfo"; do
  [ -s "$f" ] || { echo "FAIL: $f missing or empty"; exit 1; }
done
[ $# -gt 0 ] || bad "no language given"

paragraphs=$(grep -c '<p>' "$metainfo")
[ "$paragraphs" -gt 0 ] || bad "the description has no paragraph"
for l in "$@"; do
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$l\]=." "$desktop" || bad "${key}[$l] missing from the menu entry"
  done
  grep -q "^Keywords\[$l\]=.*;$" "$desktop" || bad "Keywords[$l] does not end with a semicolon"
  for element in name summary; do
    grep -q "<$element xml:lang=\"$l\">[^<]" "$metainfo" || bad "<$element> in $l missing from the metadata"
  done
  n=$(grep -c "<p xml:lang=\"$l\">[^<]" "$metainfo")
  [ "$n" = "$paragraphs" ] || bad "$n of $paragraphs paragraphs of the description in $l"
done

if command -v desktop-file-validate > /dev/null; then
  # Hints are advice; errors and warnings fail.
  if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -qE ': (error|warning):' <<< "$out"; then
    echo "$out"
    bad "desktop-file-validate"
  fi
else
  head -1 "$desktop" | grep -qx '\[Desktop Entry\]' || bad "the menu entry does not start with [Desktop Entry]"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metainfo" || bad "appstreamcli validate"
elif command -v appstream-util > /dev/null; then
  appstream-util validate-relax --nonet "$metainfo" || bad "appstream-util validate-relax"
elif command -v xmllint > /dev/null; then
  xmllint --noout "$metainfo" || bad "xmllint"
else
  bad "no tool to check the metadata (appstreamcli, appstream-util or xmllint)"
fi

[ $fail -eq 0 ] && echo "ok: menu entry and metadata in $*"
exit $fail
