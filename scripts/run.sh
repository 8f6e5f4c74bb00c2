#!/usr/bin/env bash
# Installs what is missing, builds, and starts the browser with any addresses given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
exec "${VIMEK_BUILD_DIR:-$root/build}/src/vimek" "$@"
