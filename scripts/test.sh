#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for config in "build -DCMAKE_BUILD_TYPE=RelWithDebInfo" \
              "build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGLIMMERDEX_SANITIZE=ON"; do
  set -- $config
  dir=$1
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j2
  ctest --test-dir "$dir" --output-on-failure -j2 </dev/null
done
