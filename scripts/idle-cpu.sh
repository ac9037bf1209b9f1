#!/usr/bin/env bash
# Measures the CPU time a real-window program uses while idle under Xvfb.
# Usage: scripts/idle-cpu.sh PROGRAM [SECONDS]   (default: the toolkit demo, 10 s)
# Prints the share of one core used over the interval; exits 1 above 1 %.
set -euo pipefail

PROGRAM=${1:-build/bin/kreslio_toolkit_demo}
SECONDS_IDLE=${2:-10}
if [ -z "${KRESLIO_IDLE_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 77; }
  export KRESLIO_IDLE_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$PROGRAM" "$SECONDS_IDLE"
fi

"$PROGRAM" >/dev/null 2>&1 &
PID=$!
trap 'kill $PID 2>/dev/null || true' EXIT
sleep 2 # start-up and first frame are not idle time

ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
HZ=$(getconf CLK_TCK)
T0=$(ticks)
sleep "$SECONDS_IDLE"
T1=$(ticks)
awk -v t="$((T1 - T0))" -v hz="$HZ" -v s="$SECONDS_IDLE" -v p="$PROGRAM" 'BEGIN {
  pct = 100 * t / hz / s
  printf "%s idle for %d s: %.2f %% of one core (%d ticks of 1/%d s)\n", p, s, pct, t, hz
  exit (pct > 1.0)
}'
