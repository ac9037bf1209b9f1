#!/usr/bin/env bash
# End-to-end check that a child's work survives in the real window under a
# server of its own: two copies on one folder (the second is told; an edit in
# one survives the other's close; edits in both keep both files), and a lost
# display (the server killed): the process saves program.txt and ends within
# two seconds instead of spinning.
# Usage: app-two-copies.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# Xvfb or xdotool.
set -euo pipefail

APP=${1:?usage: app-two-copies.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-two-copies.sh KRESLIO_BINARY DATA_DIR}
# Only the shared drag: this check runs its own server and copies.
. "$(dirname "$0")/common.sh"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 77; }
done

WORK=$(mktemp -d)
XPID="" A="" B=""
cleanup() {
  for p in $A $B; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  ls "$WORK"/program* 2>/dev/null || true
  echo "--- program.txt"; cat "$WORK/program.txt" 2>/dev/null || true
  for f in "$WORK"/err*.txt; do echo "--- $f"; cat "$f"; done
  exit 1
}

cp "$APP" "$WORK/kreslio"
cp -r "$DATA"/. "$WORK/"
rm -f "$WORK/program.txt" "$WORK/program.bak"
printf 'free mode\r\n' >"$WORK/kreslio.ini"

# A server of our own, so that the test can take it away.
start_server() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
  XPID=$!
  for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || fail "no Xvfb"
  export DISPLAY=":$(cat "$WORK/display")"
}
# Starts a copy; sets LAST (its pid) and LASTWID (its window). A start whose
# window has not appeared after about 15 s (a loaded machine) is tried again.
launch() { # NAME
  local try _
  for try in 1 2; do
    "$WORK/kreslio" --no-splash >/dev/null 2>"$WORK/err-$1.txt" &
    LAST=$!
    LASTWID=""
    for _ in $(seq 1 300); do
      LASTWID=$(xdotool search --onlyvisible --pid "$LAST" 2>/dev/null | tail -1 || true)
      [ -n "$LASTWID" ] && break
      kill -0 "$LAST" 2>/dev/null || fail "copy $1 ended at start"
      sleep 0.05
    done
    if [ -n "$LASTWID" ]; then
      sleep 0.5
      return 0
    fi
    echo "note: no window after 15 s (try $try)"
    kill -9 "$LAST" 2>/dev/null || true
    wait "$LAST" 2>/dev/null || true
    rm -f "$WORK/program.txt.lock"
  done
  fail "copy $1 has no window"
}
# Without a window manager the copies overlap: the one worked in goes on top.
front() { # WID
  xdotool windowraise "$1" 2>/dev/null || true
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.2
}
edit() { # WID
  local WID=$1
  front "$WID"
  drag_forward 700 60
  sleep 0.3
}
close() { # PID WID
  front "$2"
  xdotool key alt+F4
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$1" 2>/dev/null && fail "alt+F4 did not close $1"
  wait "$1" || fail "copy $1 failed at exit"
}

start_server

# Two copies on one folder: the second is told; the first edits and closes;
# the second, unchanged, closes without undoing that edit.
launch a; A=$LAST; AWID=$LASTWID
launch b; B=$LAST; BWID=$LASTWID
front "$BWID"
xdotool key Return # the notice of the other copy
sleep 0.3
edit "$AWID"
close "$A" "$AWID"; A=""
grep -q "forward 1" "$WORK/program.txt" || fail "the first copy's edit is not in program.txt"
close "$B" "$BWID"; B=""
grep -q "forward 1" "$WORK/program.txt" || fail "the unchanged copy wrote over the edit"

# Both copies change the program: both programs are kept.
launch a; A=$LAST; AWID=$LASTWID
launch b; B=$LAST; BWID=$LASTWID
front "$BWID"
xdotool key Return
sleep 0.3
edit "$AWID"
close "$A" "$AWID"; A=""
edit "$BWID"
edit "$BWID" # unlike the first copy's program
front "$BWID"
xdotool key alt+F4
sleep 0.5
xdotool key Return # the notice: the program went beside
for _ in $(seq 1 100); do kill -0 "$B" 2>/dev/null || break; sleep 0.05; done
kill -0 "$B" 2>/dev/null && fail "the second copy did not close after its notice"
wait "$B" || fail "the second copy failed at exit"
B=""
ls "$WORK"/program-kopia-*.txt >/dev/null 2>&1 || fail "no program beside program.txt"
[ "$(grep -c forward "$WORK/program.txt")" = 2 ] || fail "program.txt is not the first copy's: $(cat "$WORK/program.txt")"
[ "$(grep -c forward "$WORK"/program-kopia-*.txt)" = 3 ] || fail "the second copy's program is lost"

# The display goes away with an unsaved edit: saved, and the process ends.
rm -f "$WORK"/program-kopia-*.txt
launch a; A=$LAST; AWID=$LASTWID
edit "$AWID"
kill "$XPID"
wait "$XPID" 2>/dev/null || true
XPID=""
for _ in $(seq 1 40); do kill -0 "$A" 2>/dev/null || break; sleep 0.05; done
kill -0 "$A" 2>/dev/null && fail "the program still runs two seconds after the display went away"
wait "$A" || true
A=""
[ "$(grep -c forward "$WORK/program.txt")" = 3 ] || fail "the last edit was not saved: $(cat "$WORK/program.txt")"
[ ! -e "$WORK/program.txt.lock" ] || fail "the presence file stayed"
echo "PASS"
