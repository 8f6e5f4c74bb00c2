#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: under a private X display
# (Xvfb), a private D-Bus session with its own unlocked gnome-keyring, and HOME and the
# XDG folders in a fresh temporary folder, so nothing outside it is touched.
# Extra arguments go to ctest (for example: -R Session).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/mcp-client-packages.sh"
"$root/scripts/build.sh"

scratch=$(mktemp -d /tmp/vimek-tests.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch"
unset VIMEK_PROFILE
export VIMEK_TEST_BUILD_DIR="${VIMEK_BUILD_DIR:-$root/build}" VIMEK_SOURCE_DIR="$root"

# -noreset: a server that resets as its last client leaves turns away one connecting then.
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
  dbus-run-session -- "$root/scripts/test-session.sh" "$@"
