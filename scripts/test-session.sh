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
log=$(mktemp "${TMPDIR:-/tmp}/ctest.XXXXXX")
status=0
ctest --output-on-failure --repeat until-pass:2 -j "$jobs" "$@" | tee "$log" || status=$?

# The retry is a net, not a pass: every run names the tests that needed it, so a test that
# fails now and then is seen and mended. ctest prints a line "Test #N: NAME ....  STATUS"
# for each attempt; a test with a failed attempt and then a passed one passed on its second.
retried=$(awk '
  match($0, /Test +#[0-9]+: [^ ]+ /) {
    split(substr($0, RSTART, RLENGTH), words, " ")
    name = words[3]
    if ($0 ~ /\.\.\. *Passed/ || $0 ~ / Passed +[0-9.]+ sec/) {
      if (name in failed) print name
    } else {
      failed[name] = 1
    }
  }' "$log")
count=0
[ -n "$retried" ] && count=$(printf '%s\n' "$retried" | wc -l)
echo
echo "Passed only on their second attempt: $count"
[ -n "$retried" ] && printf '  %s\n' $retried
# ctest's own closing lines stay the last lines of the run.
summary=$(grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || true)
if [ -n "$summary" ]; then
  echo
  printf '%s\n' "$summary"
fi
rm -f "$log"
exit "$status"
