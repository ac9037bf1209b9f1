#!/usr/bin/env bash
# Installs what is missing, builds and starts Kreslío.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
if [ -x build/bin/kreslio ]; then
  exec build/bin/kreslio "$@"
fi
# Until the application window exists, run the companion on a sample program.
echo "== kreslio-cli format data/Programy/stvorce.txt"
build/bin/kreslio-cli format data/Programy/stvorce.txt
echo "== kreslio-cli display data/Programy/stvorce.txt"
build/bin/kreslio-cli display data/Programy/stvorce.txt
