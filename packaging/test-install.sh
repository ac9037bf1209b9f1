#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# the programs, the data, a valid menu entry and metadata, and the icon.
# Exits 77 (skipped) when everything else passed but a validator is missing.
set -u
cmake=$1
build=$2
app_id=$3
with_app=$4
fail=0
missing_tool=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

ok() { echo "ok: $1"; }
bad() { echo "FAIL: $1"; fail=1; }
check_file() { if [ -f "$prefix/$1" ]; then ok "$1"; else bad "$1 missing"; fi; }

# Width and height from a PNG header, big-endian at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

if ! "$cmake" --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

check_file bin/kreslio-cli
[ -x "$prefix/bin/kreslio-cli" ] || bad "kreslio-cli not executable"
if [ "$with_app" = 1 ]; then
  check_file bin/kreslio
  [ -x "$prefix/bin/kreslio" ] || bad "kreslio not executable"
fi
check_file share/kreslio/obrazok.png
for lang in sk cs hu uk; do check_file "share/locale/$lang/LC_MESSAGES/kreslio.mo"; done
for d in Icons Programy; do
  if [ -n "$(ls -A "$prefix/share/kreslio/$d" 2>/dev/null)" ]; then ok "share/kreslio/$d"; else bad "share/kreslio/$d empty or missing"; fi
done
[ ! -e "$prefix/share/kreslio/AppIcon" ] || bad "the application icon belongs to the icon theme, not the data"

desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
check_file "$desktop"
check_file "$metainfo"
check_file "share/icons/hicolor/scalable/apps/$app_id.svg"
for s in 48 128 256; do
  icon=share/icons/hicolor/${s}x${s}/apps/$app_id.png
  check_file "$icon"
  if [ -f "$prefix/$icon" ]; then
    size=$(png_size "$prefix/$icon")
    [ "$size" = "${s}x${s}" ] && ok "$icon is ${s}x${s}" || bad "$icon is $size"
  fi
done

# The menu entry, the metadata and the icon must name one another.
icon_name=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
[ "$icon_name" = "$app_id" ] && ok "Icon= names the installed icon" || bad "Icon=$icon_name"
grep -q "^Exec=kreslio\b" "$prefix/$desktop" && ok "Exec= starts kreslio" || bad "Exec="
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/$metainfo" &&
  ok "metadata launches the menu entry" || bad "launchable"

# Every language of the interface finds its words in the menu and the software
# centre, and both files pass the validators (English is the untranslated text).
"$(dirname "$0")/check-translations.sh" "$prefix/$desktop" "$prefix/$metainfo" sk cs hu uk || bad "translations"
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "skip: $tool not installed"; missing_tool=1; }
done

# The installed command line runs away from the build, on the installed sample.
sample=$prefix/share/kreslio/Programy/stvorce.txt
if (cd "$tmp" && "$prefix/bin/kreslio-cli" format "$sample" > "$tmp/formatted.txt"); then
  cmp -s "$tmp/formatted.txt" "$sample" && ok "installed kreslio-cli formats the installed sample" ||
    bad "format output differs from the canonical sample"
else
  bad "installed kreslio-cli format failed"
fi

[ $fail -eq 0 ] || exit 1
[ $missing_tool -eq 0 ] || exit 77
exit 0
