#!/usr/bin/env bash
# End-to-end check of speech in the real window under Xvfb, through the log
# of utterances (KRESLIO_SPEECH_LOG): with "speech=on" in the settings, the
# line activity opens with its task; moving the focus in the command panel says
# each button's block; Enter places a block and says it; F6 and Home say the
# editor's block; typing its number solves the activity and "Výborne!" with
# the stars of its block goal is said; the key help's message box is read
# with its button. Then again with
# the speech library missing: the window starts and the log still fills.
# Usage: app-speech.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-speech.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-speech.sh KRESLIO_BINARY DATA_DIR}
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
LOG=$WORK/speech.log
export KRESLIO_SPEECH_LOG=$LOG
# No sound card here: sounds play into SDL's dummy driver.
export SDL_AUDIODRIVER=dummy
TASK="Poskladaj program, ktorý nakreslí čiaru dlhú 4 kroky a na jej konci bodku."

# The lines given, in this order, among the log's lines (others may come between).
expect_said() {
  local want
  for _ in $(seq 1 60); do
    if printf '%s\n' "$@" | awk -v said_file="$LOG" 'BEGIN { n = 0; i = 0; while ((getline l < said_file) > 0) said[n++] = l }
        { while (i < n && said[i] != $0) i++; if (i == n) exit 1; i++ }'; then
      return 0
    fi
    sleep 0.1
  done
  want=$(printf '%s | ' "$@")
  echo "--- speech log"; cat "$LOG" 2>/dev/null || true
  fail "not said in this order: $want"
}

journey() {
  rm -f "$LOG"
  printf 'activity mode\r\ncurrent activity=04 Ciara.txt\r\nspeech=on\r\n' >"$WORK/kreslio.ini"
  start
  expect_said "$TASK"
  xdotool key Down
  expect_said "$TASK" "Vpravo 90"
  xdotool key Up Return
  expect_said "$TASK" "Vpravo 90" "Dopredu 1" "Dopredu 1"
  xdotool key Down Down Down Return
  expect_said "Vľavo 90" "Bodka 1" "Bodka 1"
  xdotool key F6 Home
  expect_said "Bodka 1" "Bodka 1" "Dopredu 1"
  xdotool key 4
  expect_said "Dopredu 1" "Výborne! 3 hviezdy z 3."
  shot
  xdotool key shift+F1
  # The box's text on one line, then its focused button.
  for _ in $(seq 1 60); do
    grep -q "^F6, Shift+F6: ďalšia .* F1: o programe Shift+F1: táto pomoc OK$" "$LOG" && break
    sleep 0.1
  done
  grep -q "^F6, Shift+F6: ďalšia .* F1: o programe Shift+F1: táto pomoc OK$" "$LOG" ||
    fail "the key help was not read whole with its button"
  xdotool key Escape
  stop
  grep -q "^speech=on" "$WORK/kreslio.ini" || fail "the settings lost speech=on"
}

journey
[ "$(grep -c . "$LOG")" -ge 9 ] || fail "too few utterances"

# Without the library: the same window, the same log.
export KRESLIO_SPEECH_LIBRARY=libkreslio-no-such-speech.so.2
rm -f "$LOG"
printf 'activity mode\r\ncurrent activity=04 Ciara.txt\r\nspeech=on\r\n' >"$WORK/kreslio.ini"
start
expect_said "$TASK"
xdotool key Down
expect_said "$TASK" "Vpravo 90"
stop
echo "speech follows the journey, with and without the speech library"
