#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

# Tests name their folders by process number: a fresh temporary folder for
# the run keeps them clear of what a killed earlier run left behind.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/kreslio-tests.XXXXXX")
export TMPDIR
trap 'chmod -R u+w "$TMPDIR" 2>/dev/null; rm -rf "$TMPDIR"' EXIT

status=0
echo "== format"
scripts/check-format.sh || status=1

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j2
  (cd "$dir" && ctest --output-on-failure -j2) || rerun_windows "$dir" || status=1
}

# The real-window tests wait for a window on an Xvfb server shared with a
# loaded machine; when only they failed, each runs once more alone and says so.
rerun_windows() {
  local failed="$1/Testing/Temporary/LastTestsFailed.log"
  [ -s "$failed" ] || return 1
  if grep -v -E '^[0-9]+:e2e_' "$failed" | grep -q .; then
    return 1
  fi
  echo "== running the failed real-window tests once more: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
  (cd "$1" && ctest --output-on-failure --rerun-failed)
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DKRESLIO_SANITIZE=ON -DKRESLIO_BENCH=OFF
exit $status
