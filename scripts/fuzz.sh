#!/usr/bin/env bash
# Builds the fuzz harnesses (fuzz/) with AFL++'s GCC plugin under AddressSanitizer and
# UndefinedBehaviorSanitizer, replays the whole seed corpus through them, then fuzzes each
# harness for a short fixed time. Fails on a crash, a hang or a sanitizer report, and
# prints the input that caused it (hex and base64) with the report.
#
#   VIMEK_FUZZ_SECONDS   fuzzing time per harness (default 15)
#   VIMEK_FUZZ_JOBS      harnesses fuzzed at once (default: processors, at most 8)
#   VIMEK_FUZZ_BUILD_DIR build folder (default build-fuzz)
#   VIMEK_FUZZ_ONLY      a pattern: only the harnesses whose names match it
#   VIMEK_FUZZ_REPLAY_ONLY=1  replay the corpus, fuzz nothing
#   VIMEK_FUZZ_BUILT=1        the harnesses are built already: do not run the build, which
#                             may be busy with another of the same folder's runs (CI)
#   VIMEK_FUZZ_BUILD_TYPE     RelWithDebInfo (default), optimised as AFL++ does it (-O3),
#                             or Debug: unoptimised, built in less than half the time, for
#                             a run that fuzzes only a few seconds (CI)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIMEK_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${VIMEK_FUZZ_SECONDS:-15}
jobs=${VIMEK_FUZZ_JOBS:-$(nproc)}
if [ "$jobs" -gt 8 ]; then jobs=8; fi

build_type=${VIMEK_FUZZ_BUILD_TYPE:-RelWithDebInfo}
# shellcheck source=afl-toolchain.sh
source "$root/scripts/afl-toolchain.sh" "$build" "$build_type"

# The harnesses link with GNU ld, the linker AFL++'s runtime and the sanitizers are used with
# here; the few links this build makes gain little from a faster one.
if [ ! -f "$build/build.ninja" ]; then
  CC=afl-gcc-fast CXX=afl-g++-fast cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DVIMEK_FUZZ=ON -DVIMEK_SANITIZE=ON -DVIMEK_TESTS=OFF -DVIMEK_BENCH=OFF -DVIMEK_LLD=OFF > "$build/configure.log" \
    || { cat "$build/configure.log" >&2; exit 1; }
fi
if [ "${VIMEK_FUZZ_BUILT:-0}" != 1 ]; then
  cmake --build "$build" --target fuzzers > "$build/build.log" 2>&1 || { tail -n 60 "$build/build.log" >&2; exit 1; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vimek-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

harnesses=()
for source in "$root"/fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  # Harnesses are named in lower case; the files they share are not.
  case $name in [A-Z]*) continue ;; esac
  if [ -n "${VIMEK_FUZZ_ONLY:-}" ] && ! [[ $name =~ $VIMEK_FUZZ_ONLY ]]; then continue; fi
  harnesses+=("$name")
done

# Seeds: the corpus kept in the repository, and the inputs too large to keep there.
"$root/fuzz/deep-seeds.sh" "$work/generated"
# The fuzzer starts from the small ones only: a seed of hundreds of kilobytes would take
# most of a short run to calibrate and trim.
for name in "${harnesses[@]}"; do
  mkdir -p "$work/seeds/$name" "$work/small/$name"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -r "$root/fuzz/corpus/$name/." "$work/small/$name/"
  fi
  if [ -z "$(ls -A "$work/small/$name")" ]; then
    printf '\n' > "$work/small/$name/empty-line"
  fi
  cp -r "$work/small/$name/." "$work/seeds/$name/"
  if [ -d "$work/generated/$name" ]; then
    cp -r "$work/generated/$name/." "$work/seeds/$name/"
  fi
done

export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:allocator_may_return_null=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
failed=0

# Prints a failing input and what the harness says about it, bounded in size: at most six
# in full in one run (about 70 KiB each), the rest by name only.
reports=0
report() {
  local name=$1 input=$2 what=$3
  echo "FAIL $name: $what on $(basename "$input") ($(stat -c %s "$input") bytes)"
  reports=$((reports + 1))
  if [ "$reports" -gt 6 ]; then return; fi
  echo "--- input, first 512 bytes:"
  head -c 512 "$input" | od -A d -c | head -n 40
  echo "--- input, base64 (first 48 KiB):"
  head -c 49152 "$input" | base64 -w 120
  echo "--- the harness on it:"
  ASAN_OPTIONS=${ASAN_OPTIONS/symbolize=0/symbolize=1} timeout 60 "$build/fuzz/fuzz_$name" "$input" 2>&1 | tail -n 60 || true
  echo "---"
}

echo "Replaying the corpus"
for name in "${harnesses[@]}"; do
  log=$work/replay-$name.log
  if ! ASAN_OPTIONS=${ASAN_OPTIONS/symbolize=0/symbolize=1} timeout 120 "$build/fuzz/fuzz_$name" "$work/seeds/$name" > "$log" 2>&1; then
    last=$( (grep '^input ' "$log" || true) | tail -n 1 | sed -E 's/^input (.*) \([0-9]+ bytes\)$/\1/')
    if [ -n "$last" ] && [ -f "$last" ]; then
      kept=fuzz/corpus/$name/$(basename "$last")
      [ -f "$root/$kept" ] || kept="fuzz/deep-seeds.sh's $name/$(basename "$last")"
      echo "FAIL $name: replay of $kept"
      report "$name" "$last" "replay failure"
    else
      echo "FAIL $name: replay"
      tail -n 60 "$log"
    fi
    failed=1
  else
    echo "  $name: $(tail -n 1 "$log")"
  fi
done
if [ "$failed" != 0 ] || [ "${VIMEK_FUZZ_REPLAY_ONLY:-0}" = 1 ]; then
  if [ "$failed" = 0 ]; then echo "Replay: every input held"; fi
  exit "$failed"
fi

echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $jobs at a time"
export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1 \
  AFL_FAST_CAL=1
fuzz_one() {
  local name=$1
  # The time limit of one input: far above any real one, so a hang is a hang.
  timeout $((seconds + 60)) afl-fuzz -V "$seconds" -t 2000 -m none -i "$work/small/$name" -o "$work/out/$name" \
    -- "$build/fuzz/fuzz_$name" > "$work/afl-$name.log" 2>&1
  echo "$name $?" >> "$work/finished"
}
export -f fuzz_one
export work build seconds
mkdir -p "$work/out"
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

for name in "${harnesses[@]}"; do
  status=$(awk -v n="$name" '$1 == n {print $2}' "$work/finished")
  out=$work/out/$name
  if [ -d "$out/default" ]; then out=$out/default; fi
  runs=$(awk -F: '/^execs_done/ {gsub(/ /, "", $2); print $2}' "$out/fuzzer_stats" 2>/dev/null || true)
  found=0
  for kind in crashes hangs; do
    shown=0
    for input in "$out/$kind"/id:*; do
      [ -e "$input" ] || continue
      found=1
      # Two inputs of each kind say what is wrong; the rest are counted, to bound the log.
      if [ "$shown" -ge 2 ]; then
        shown=$((shown + 1))
        continue
      fi
      if [ "$kind" = crashes ]; then report "$name" "$input" crash; else report "$name" "$input" hang; fi
      shown=$((shown + 1))
    done
    if [ "$shown" -gt 2 ]; then echo "FAIL $name: $((shown - 2)) more $kind not shown"; fi
  done
  if [ "$status" != 0 ] && [ "$found" = 0 ]; then
    echo "FAIL $name: the fuzzer stopped with status $status"
    grep -v 'Enabled environment variable' "$work/afl-$name.log" | tail -n 12 | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b[()][AB0]//g'
    found=1
  fi
  if [ "$found" != 0 ]; then
    failed=$((failed + 1))
  else
    echo "  $name: ${runs:-0} runs, nothing found"
  fi
done
# Not in the "N passed, N failed" form of a test runner: CI counts the tests by that line.
echo "Fuzzing: $((${#harnesses[@]} - failed)) harnesses held, $failed found faults"
[ "$failed" = 0 ]
