#!/usr/bin/env bash
# Configures and builds Vimek in build/ (or $VIMEK_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIMEK_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja ${VIMEK_CMAKE_ARGS:-}
fi
cmake --build "$build"
