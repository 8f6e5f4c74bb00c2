#!/usr/bin/env bash
# Installs what is missing, builds, and starts the browser with any addresses given. The
# desktop entry (the default-browser handler for http and https links), the session bus's
# service file that starts the browser by its name, and the icon go into the user's own
# data folder, pointing at this build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
build="${VIMEK_BUILD_DIR:-$root/build}"
program="$build/src/vimek"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
"$root/scripts/install-desktop-files.sh" "$program" "$build/icons/hicolor" "$data"
exec "$program" "$@"
