#!/usr/bin/env bash
# Runs inside the test display and D-Bus session: unlocks a private keyring with a test
# password, then runs ctest.
set -euo pipefail
eval "$(printf 'vimek-test-password' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL
# The default collection must exist and be unlocked before the first store.
jobs=${VIMEK_TEST_JOBS:-$(nproc)}
cd "$VIMEK_TEST_BUILD_DIR"
# End-to-end tests drive a real desktop while the other tests load the machine; one that
# fails is run once more before it counts, and the first failure stays in the log.
ctest --output-on-failure --repeat until-pass:2 -j "$jobs" "$@"
