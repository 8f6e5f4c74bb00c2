#!/usr/bin/env bash
# Configures and builds Vimek in build/ (or $VIMEK_BUILD_DIR): everything, or only the
# targets named in $VIMEK_BUILD_TARGETS (for example "headless_tests").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIMEK_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja ${VIMEK_CMAKE_ARGS:-}
fi
targets=()
for target in ${VIMEK_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" "${targets[@]}"
