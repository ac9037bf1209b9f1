#!/usr/bin/env bash
# Builds the picture generator and redraws every shipped picture into the
# source tree (data/Icons, data/AppIcon, data/obrazok.png, resources/), and
# synthesises the sounds (data/Sounds).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target kreslio-pictures kreslio-sounds
"$build/bin/kreslio-pictures" .
"$build/bin/kreslio-pictures" --check .
"$build/bin/kreslio-sounds" .
"$build/bin/kreslio-sounds" --check .
