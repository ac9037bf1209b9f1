# Shared start of the real-window tests, sourced by each script: skip (exit 77)
# when a tool is missing, then run the calling script again, with the same
# arguments, inside an Xvfb server of its own.

e2e_start() {
  local tool
  for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is missing"
      exit 77
    fi
  done
  if [ -z "${KRESLIO_E2E_INNER:-}" ]; then
    export KRESLIO_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
}

# Starts "$@" in the background (PID) and sets WID to its visible window named
# NAME*. The display is the test's own, so the name alone finds it. A start
# whose window has not appeared after about 15 s is killed and tried once more
# (seen rarely on a loaded machine); the second failure ends the test.
e2e_launch() { # NAME ERRFILE COMMAND...
  local name=$1 err=$2 try _
  shift 2
  for try in 1 2; do
    "$@" >/dev/null 2>"$err" &
    PID=$!
    WID=""
    for _ in $(seq 1 300); do
      WID=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -1 || true)
      [ -n "$WID" ] && break
      kill -0 "$PID" 2>/dev/null || return 2
      sleep 0.05
    done
    if [ -n "$WID" ]; then
      # The first window found may be a short-lived one of the start: look again.
      sleep 0.5
      WID=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -1 || true)
      [ -n "$WID" ] && return 0
    fi
    echo "note: no window after 15 s (try $try)"
    kill -9 "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
  done
  return 1
}

# For scripts that run one program printing lines: a work folder (WORK) with
# its output (OUT) and errors, removed at exit with the program (PID).
e2e_workdir() {
  WORK=$(mktemp -d)
  OUT=$WORK/out.txt
  trap e2e_cleanup EXIT
}
# Ends the program (PID) if it still runs, keeps the screenshots when KEEP
# names a folder, and removes WORK.
e2e_cleanup() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then
    kill "$PID"
    for _ in $(seq 1 40); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
  fi
  if [ -n "${KEEP:-}" ]; then cp "$WORK"/shot*.png "$KEEP"/ 2>/dev/null || true; fi
  rm -rf "$WORK"
}
fail() {
  echo "FAIL: $*"
  if [ -n "${OUT:-}" ]; then echo "--- program output"; cat "$OUT" 2>/dev/null || true; fi
  echo "--- program errors"; cat "$WORK/err.txt" 2>/dev/null || true
  exit 1
}
# Waits until the program has printed a line (up to 5 s).
expect_line() {
  for _ in $(seq 1 100); do
    if grep -qx -- "$1" "$OUT"; then return 0; fi
    sleep 0.05
  done
  fail "expected the line '$1'"
}

# The application under test (APP with the data DATA) copied into a new work
# folder (WORK), where it finds its files beside itself; no program is saved.
e2e_app_copy() {
  WORK=$(mktemp -d)
  cp "$APP" "$WORK/kreslio"
  cp -r "$DATA"/. "$WORK/"
  cp -r "$(dirname "$APP")/locale" "$WORK/"
  # Slovak whatever the desktop of the machine running the checks.
  export LANGUAGE=sk
  rm -f "$WORK/program.txt" "$WORK/program.bak"
  E2E_PROGRAM=$WORK/kreslio
  trap e2e_cleanup EXIT
}
# Starts E2E_PROGRAM with ARGUMENTS (without any, no splash) and finds its window.
start() {
  local rc=0
  e2e_launch "Kresl" "$WORK/err.txt" "$E2E_PROGRAM" "${@:---no-splash}" || rc=$?
  [ $rc -eq 2 ] && fail "the program ended at start ($*)"
  [ $rc -eq 0 ] || fail "no window ($*)"
}
# Closes the window by KEY (Alt+F4 unless given) and waits for a clean exit.
stop() {
  local key=${1:-alt+F4}
  xdotool key "$key"
  for _ in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$PID" 2>/dev/null && fail "$key did not close the window"
  wait "$PID" || fail "the program failed at exit"
}
# A screenshot of the window as WORK/shotNAME.png (NAME may be empty).
# The window's title, and waiting until it is TITLE (WHY names the step).
title() { xdotool getwindowname "$WID"; }
wait_title() { # TITLE WHY
  for _ in $(seq 1 100); do
    [ "$(title)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "$2: the title is '$(title)', not '$1'"
}
shot() { sleep 0.4; import -window "$WID" "$WORK/shot${1:-}.png"; }
pixel() { # X Y [NAME]: "R,G,B" of that pixel of shotNAME.png
  convert "$WORK/shot${3:-}.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
expect_pixel() { # X Y COLOUR WHY [NAME]
  local got
  got=$(pixel "$1" "$2" "${5:-}")
  [ "$got" = "$3" ] || fail "$4: pixel $1,$2 is $got, not $3"
}

# For the checks that an activity keeps a child's work: the application copied
# (as e2e_app_copy) without settings or work, and two simple activities,
# "1 prva.txt" and "2 druha.txt".
e2e_two_activities() {
  e2e_app_copy
  rm -rf "$WORK/kreslio.ini" "$WORK/Aktivity" "$WORK/Praca"
  mkdir -p "$WORK/Aktivity"
  printf 'TASK = Prva\r\nMODE = SIMPLE\r\n' >"$WORK/Aktivity/1 prva.txt"
  printf 'TASK = Druha\r\nMODE = SIMPLE\r\n' >"$WORK/Aktivity/2 druha.txt"
}
# Clicks at X Y, then moves the pointer off the tool bar so that no hint shows.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; xdotool mousemove --window "$WID" 100 600; }
# Drags the forward block that heads the command panel (910, 48) to X Y.
drag_forward() { # X Y
  xdotool mousemove --window "$WID" 910 48 mousedown 1 mousemove --window "$WID" 890 60 \
    mousemove --window "$WID" "$1" "$2" mousemove --window "$WID" $(($1 + 1)) $(($2 + 2)) mouseup 1
}
# The number of pixels of the drawing area (629 x 651 under the 32-pixel tool
# bar) that differ between two shots.
drawing_diff() { # SHOT SHOT
  compare -metric AE -extract 629x651+0+32 "$WORK/shot$1.png" "$WORK/shot$2.png" null: 2>&1 || true
}
same_drawing() { # SHOT SHOT WHY
  local diff
  diff=$(drawing_diff "$1" "$2")
  [ "$diff" = "0" ] || fail "$3: the drawing differs in $diff pixels"
}
