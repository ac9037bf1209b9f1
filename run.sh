#!/usr/bin/env bash
# Installs what is missing, builds only what it starts and starts it.
# ./test.sh builds everything else (tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# grep reads everything, so the pipe never breaks under pipefail.
if cmake --build build --target help | grep '^kreslio:' >/dev/null; then
  cmake --build build -j2 --target kreslio kreslio_data
  exec build/bin/kreslio "$@"
fi
cmake --build build -j2 --target kreslio-cli kreslio_data
# Configured without the window system: show the command-line companion on a sample program.
echo "This build has no application window (KRESLIO_GUI is off); running kreslio-cli on a sample program instead."
echo "== build/bin/kreslio-cli format data/Programy/stvorce.txt"
build/bin/kreslio-cli format data/Programy/stvorce.txt
echo "== build/bin/kreslio-cli display data/Programy/stvorce.txt"
build/bin/kreslio-cli display data/Programy/stvorce.txt
echo "== build/bin/kreslio-cli render data/Programy/stvorce.txt -o build/stvorce.png"
build/bin/kreslio-cli render data/Programy/stvorce.txt -o build/stvorce.png
echo "Wrote build/stvorce.png. See build/bin/kreslio-cli --help for more."
