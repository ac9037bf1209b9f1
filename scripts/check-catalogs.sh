#!/usr/bin/env bash
# Fails loudly unless every catalog in po/ compiles with msgfmt --check, has
# every id of the template translated with nothing fuzzy, and the template is
# what the sources give today (the creation date aside).
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

scripts/update-pot.sh "$tmp/kreslio.pot"
strip_date() { grep -v '^"POT-Creation-Date:' "$1"; }
if ! diff -u <(strip_date po/kreslio.pot) <(strip_date "$tmp/kreslio.pot") > "$tmp/pot.diff"; then
  echo "po/kreslio.pot is out of date with the sources; run scripts/update-pot.sh --merge:" >&2
  cat "$tmp/pot.diff" >&2
  status=1
fi

for po in po/*.po; do
  if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$po: msgfmt --check failed:" >&2
    echo "$stats" >&2
    status=1
    continue
  fi
  if grep -Eq 'fuzzy|untranslated' <<<"$stats"; then
    echo "$po: not every text is translated: $stats" >&2
    status=1
  fi
  # Every id of the template must be in the catalog, and none beyond it.
  if ! LC_ALL=C msgcmp --use-untranslated "$po" "$tmp/kreslio.pot" 2> "$tmp/cmp"; then
    echo "$po: ids missing from the catalog:" >&2
    cat "$tmp/cmp" >&2
    status=1
  fi
  if ! LC_ALL=C msgcmp --use-untranslated "$tmp/kreslio.pot" "$po" 2> "$tmp/cmp"; then
    echo "$po: ids no longer in the sources (run scripts/update-pot.sh --merge):" >&2
    cat "$tmp/cmp" >&2
    status=1
  fi
done

if [ $status -ne 0 ]; then
  echo "CATALOG CHECK FAILED" >&2
fi
exit $status
