# Sourced, not run: makes AFL++'s GCC compilers (afl-gcc-fast, afl-g++-fast) usable for a
# build in the folder $1, and exports what they need while that build compiles.
#
#   source scripts/afl-toolchain.sh BUILD_FOLDER BUILD_TYPE
#
# BUILD_TYPE Debug also turns off AFL++'s own optimisation: it otherwise compiles every
# file with -O3 whatever the build asks for.
#
# Only the parsers' own files are instrumented (fuzz/afl/instrumented.txt, one file pattern a
# line): what the fuzzer learns from is their branches, and instrumenting the rest of the
# program as well made each library compile half as long again. The sanitizers still check
# every file.
#
# AFL++'s GCC plugin. Debian builds it against one upload of GCC, and its check (GCC's
# plugin_default_version_check) compares the whole configure line, so a later upload of
# the same release ("Debian 12.2.0-14+deb12u1" rather than "Debian 12.2.0-14") is refused
# with "incompatible versions, expected GCC 12.2.0, is 12.2.0". When the packaged plugin
# loads, it is used as it is; otherwise a copy of it calls fuzz/afl/PluginShim.c's check
# instead, which still demands the same release, date stamp, phase, revision and every
# configure argument but the package label and the random build folder.
vimek_afl_toolchain() {
  local root build=$1 build_type=$2
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if ! command -v afl-fuzz >/dev/null || ! command -v afl-g++-fast >/dev/null; then
    "$root/scripts/install-deps.sh"
  fi
  local afl_path=$build/afl
  mkdir -p "$afl_path"
  local probe=$afl_path/probe.c
  echo 'int main(void) { return 0; }' > "$probe"
  if AFL_QUIET=1 afl-gcc-fast "$probe" -o "$afl_path/probe" >/dev/null 2>&1; then
    afl_path=/usr/lib/afl
  else
    local plugin=/usr/lib/afl/afl-gcc-pass.so file
    for file in /usr/lib/afl/*; do
      ln -sfn "$file" "$afl_path/$(basename "$file")"
    done
    rm -f "$afl_path/afl-gcc-pass.so"
    # The renamed check is as long as the original, so only its name in the dynamic string
    # table changes and every offset in the file stays.
    if [ "$(grep -c -a -o 'plugin_default_version_check' "$plugin")" != 1 ]; then
      echo "afl: $plugin does not call the version check once; cannot load it" >&2
      return 1
    fi
    LC_ALL=C sed 's/plugin_default_version_check/vimek_plugin_release_checker/' "$plugin" > "$afl_path/afl-gcc-pass.checked.so"
    gcc -O2 -Wall -Werror -shared -fPIC -o "$afl_path/afl-gcc-pass.so" "$root/fuzz/afl/PluginShim.c" -ldl
    if ! AFL_PATH=$afl_path AFL_QUIET=1 afl-gcc-fast "$probe" -o "$afl_path/probe" 2> "$afl_path/probe.log"; then
      echo "afl: AFL++'s GCC plugin does not load even through the release check:" >&2
      cat "$afl_path/probe.log" >&2
      return 1
    fi
  fi
  export AFL_PATH=$afl_path AFL_QUIET=1 AFL_GCC_ALLOWLIST=$root/fuzz/afl/instrumented.txt
  # ccache does not read the environment: a changed list must still compile anew.
  export CCACHE_EXTRAFILES=$AFL_GCC_ALLOWLIST
  if [ "$build_type" = Debug ]; then
    export AFL_DONT_OPTIMIZE=1
  fi
}
vimek_afl_toolchain "$@"
