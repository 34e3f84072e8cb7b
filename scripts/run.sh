#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window; the first argument is the location.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGLIMMERDEX_BENCH=OFF
cmake --build build -j2 --target glimmerdex glimmerdex-cli
exec build/src/glimmerdex "$@"
