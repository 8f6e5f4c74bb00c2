#!/usr/bin/env bash
# Installs what is missing, builds, and starts the browser with any addresses given. The
# desktop entry (the default-browser handler for http and https links) goes into the
# user's own applications folder, pointing at this build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
program="${VIMEK_BUILD_DIR:-$root/build}/src/vimek"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
sed "s|^Exec=vimek|Exec=$program|" "$root/data/org.vimek.Browser.desktop" > "$apps/org.vimek.Browser.desktop"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$apps" >/dev/null 2>&1 || true
exec "$program" "$@"
