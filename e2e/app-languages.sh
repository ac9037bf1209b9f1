#!/usr/bin/env bash
# End-to-end journey through the real window under Xvfb in each of the five
# languages (--lang), at scale 1 and 2: the line activity opens with the task
# of its language; blocks are placed from the command panel and set in the
# editor until the activity is solved with more blocks than its goal (stars
# and the hint show); the about box switches the language for the next start
# and says so in the language chosen; the key help is read with its button;
# the class page asks "Kto si?" in the language and its name button comes back
# in the tool bar. What is said (KRESLIO_SPEECH_LOG) and the window's title
# must be that language's words. KEEP=DIR keeps the screenshots to look at;
# LANGS and SCALES narrow the journey while looking at one language.
# Usage: app-languages.sh KRESLIO_BINARY DATA_DIR. Exit 77 (skip) without
# xvfb-run, xdotool or ImageMagick.
set -euo pipefail

APP=${1:?usage: app-languages.sh KRESLIO_BINARY DATA_DIR}
DATA=${2:?usage: app-languages.sh KRESLIO_BINARY DATA_DIR}
# The window at scale 2 (1852 x 1366) must fit the screen to be captured.
if [ -z "${KRESLIO_E2E_INNER:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  export KRESLIO_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 2000x1500x24" "$0" "$@"
fi
. "$(dirname "$0")/common.sh"
e2e_start "$APP" "$DATA"

e2e_app_copy
LOG=$WORK/speech.log
export KRESLIO_SPEECH_LOG=$LOG
export SDL_AUDIODRIVER=dummy
CLASS=$WORK/trieda
mkdir -p "$CLASS"
printf 'Adam\nEva\n' >"$CLASS/Deti.txt"

# The words each language must show, one table: the blocks as said, the
# praise, a line of the key help, the class page's title, and the about box's
# sentence said in the language chosen there.
declare -A FORWARD RIGHT PRAISE KEYS WHO NEXT_START
FORWARD=([sk]="Dopredu" [cs]="Dopředu" [hu]="Előre" [uk]="Вперед" [en]="Forward")
RIGHT=([sk]="Vpravo" [cs]="Vpravo" [hu]="Jobbra" [uk]="Праворуч" [en]="Right")
PRAISE=([sk]="Výborne!" [cs]="Výborně!" [hu]="Ügyes vagy!" [uk]="Чудово!" [en]="Well done!")
KEYS=([sk]="F1: o programe Shift+F1: táto pomoc" [cs]="F1: o programu Shift+F1: tato nápověda"
  [hu]="F1: névjegy Shift+F1: ez a súgó" [uk]="F1: про програму Shift+F1: ця довідка"
  [en]="F1: about Shift+F1: this help")
WHO=([sk]="Kto si?" [cs]="Kdo jsi?" [hu]="Ki vagy?" [uk]="Хто ти?" [en]="Who are you?")
NEXT_START=([sk]="Kreslío bude hovoriť po slovensky od ďalšieho spustenia."
  [cs]="Kreslío bude mluvit česky od příštího spuštění."
  [hu]="A Kreslío a következő indítástól magyarul beszél."
  [uk]="Kreslío говоритиме українською з наступного запуску."
  [en]="Kreslio will speak this language from its next start.")

# The task of the activity in LANGUAGE, as its file gives it.
task_of() {
  local key="TASK"
  [ "$1" = sk ] || key="TASK ${1^^}"
  grep -a "^$key = " "$DATA/Aktivity/04 Ciara.txt" | sed "s/^$key = //" | tr -d '\r'
}

# The lines given, in this order, among the log's lines (others may come
# between); a said line may go on after a given one and a space (the praise
# with its stars).
expect_said() {
  local want
  for _ in $(seq 1 60); do
    if printf '%s\n' "$@" | awk -v said_file="$LOG" 'BEGIN { n = 0; i = 0; while ((getline l < said_file) > 0) said[n++] = l }
        { while (i < n && said[i] != $0 && index(said[i], $0 " ") != 1) i++; if (i == n) exit 1; i++ }'; then
      return 0
    fi
    sleep 0.1
  done
  want=$(printf '%s | ' "$@")
  echo "--- speech log"; cat "$LOG" 2>/dev/null || true
  fail "not said in this order: $want"
}

journey() { # LANGUAGE SCALE
  local l=$1 s=$2 chosen
  echo "journey in $l at scale $s"
  rm -f "$LOG" "$WORK"/Praca/*
  printf 'activity mode\r\ncurrent activity=04 Ciara.txt\r\nspeech=on\r\n' >"$WORK/kreslio.ini"
  KRESLIO_SCALE=$s start --no-splash --lang "$l"
  expect_said "$(task_of "$l")"
  xdotool key Down
  expect_said "${RIGHT[$l]} 90"
  # Forward, forward and a dot from the panel; then 2 and 2 steps in the
  # editor: solved with three blocks where two would do.
  xdotool key Up Return Return Down Down Down Return
  expect_said "${RIGHT[$l]} 90" "${FORWARD[$l]} 1" "${FORWARD[$l]} 1" "${FORWARD[$l]} 1"
  xdotool key F6 Home 2 Down 2
  expect_said "${FORWARD[$l]} 2" "${PRAISE[$l]}"
  shot "-$l-$s-solved"
  # The value popup of the block at the cursor, with its random word.
  xdotool key Return
  shot "-$l-$s-popup"
  xdotool key Escape

  # The about box: the last language button before OK saves the choice,
  # and the choice is told in its own language.
  xdotool key F1
  shot "-$l-$s-about"
  xdotool key shift+Tab Return
  chosen=""
  for _ in $(seq 1 60); do
    chosen=$(grep -a '^language=' "$WORK/kreslio.ini" | tr -d '\r' | sed 's/^language=//' || true)
    [ -n "$chosen" ] && break
    sleep 0.1
  done
  [ -n "$chosen" ] && [ "$chosen" != "$l" ] || fail "the about box in $l chose '$chosen'"
  expect_said "${NEXT_START[$chosen]} OK"
  xdotool key Escape

  xdotool key shift+F1
  for _ in $(seq 1 60); do
    grep -qF -- "${KEYS[$l]} OK" "$LOG" && break
    sleep 0.1
  done
  grep -qF -- "${KEYS[$l]} OK" "$LOG" || {
    cat "$LOG"
    fail "the key help in $l was not read with its button"
  }
  shot "-$l-$s-keys"
  xdotool key Escape
  stop

  # The class page in the language, then the child's tool bar.
  KRESLIO_SCALE=$s start --no-splash --lang "$l" --class "$CLASS"
  wait_title "Kreslío - ${WHO[$l]}" "the class page in $l"
  shot "-$l-$s-class"
  xdotool key Return
  wait_title "Kreslío - Adam" "Enter picks the first name in $l"
  shot "-$l-$s-child"
  stop
}

for scale in ${SCALES:-1 2}; do
  for lang in ${LANGS:-sk cs hu uk en}; do
    journey "$lang" "$scale"
  done
done
echo "PASS"
