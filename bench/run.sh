#!/usr/bin/env bash
# Builds Vimek in Release mode (in build-release/, or $VIMEK_RELEASE_DIR), runs every
# benchmark, and prints one table: each measure, ours, its anchor measured in the same run,
# the ratio, the target and whether it was met. Each benchmark's own output comes first.
# Exits 0 whatever the figures say: the table is the result.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIMEK_RELEASE_DIR:-$root/build-release}
results=$(mktemp -d /tmp/vimek-bench.XXXXXX)
trap 'rm -rf "$results"' EXIT

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
benches=()
for source in "$root"/bench/*.cpp; do
  benches+=("bench_$(basename "$source" .cpp)")
done
if ! cmake --build "$build" --target vimek adblock_resource adblock_store bench_SidebarColumn bench_SettingsPages bench_AIPanelRender bench_AIPanelLongList bench_PageMarkdown bench_FindOnPage \
  bench_CapturePage bench_AgentClickStep bench_WelcomeSteps bench_PasswordsPage bench_DownloadsList bench_BookmarkViews \
  "${benches[@]}"; then
  echo "The Release build failed; no figures." >&2
  exit 0
fi

# The Firefox import reads a profile database Firefox wrote, made once per build folder.
places="$build/bench-fixtures/firefox/places.sqlite"
if [ ! -f "$places" ] && command -v firefox-esr >/dev/null; then
  "$root/tools/library-fixtures/make-fixtures.sh" --bench "$(dirname "$places")" || true
fi
export VIMEK_BENCH_PLACES="$places"

for name in "${benches[@]}"; do
  echo "== $name"
  if [ "$name" = bench_PasswordFill ]; then
    # Saved logins go to a keyring of the benchmark's own, in a scratch home, on a session
    # bus of its own.
    mkdir -p "$results/home/data" "$results/home/runtime" && chmod 700 "$results/home/runtime"
    HOME="$results/home" XDG_DATA_HOME="$results/home/data" XDG_RUNTIME_DIR="$results/home/runtime" \
      dbus-run-session -- bash -c 'eval "$(printf vimek-bench | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)";
      "$0" --benchmark_out="$1" --benchmark_out_format=json' "$build/bench/$name" "$results/$name.json" || true
    continue
  fi
  "$build/bench/$name" --benchmark_out="$results/$name.json" --benchmark_out_format=json || true
done

# The sidebar column draws real widgets: it needs a display.
echo "== bench_SidebarColumn"
xvfb-run -a "$build/bench/bench_SidebarColumn" --benchmark_out="$results/sidebar.json" \
  --benchmark_out_format=json || true

# So do the settings pages.
echo "== bench_SettingsPages"
xvfb-run -a "$build/bench/bench_SettingsPages" --benchmark_out="$results/settings-pages.json" \
  --benchmark_out_format=json || true

# So does the assistant panel.
echo "== bench_AIPanelRender"
xvfb-run -a "$build/bench/bench_AIPanelRender" --benchmark_out="$results/ai-panel.json" \
  --benchmark_out_format=json || true
echo "== bench_AIPanelLongList"
xvfb-run -a "$build/bench/bench_AIPanelLongList" --benchmark_out="$results/ai-panel-long-list.json" \
  --benchmark_out_format=json || true
echo "== bench_FindOnPage"
xvfb-run -a "$build/bench/bench_FindOnPage" --benchmark_out="$results/find.json" \
  --benchmark_out_format=json || true
echo "== bench_AgentClickStep"
xvfb-run -a "$build/bench/bench_AgentClickStep" --benchmark_out="$results/agent-click.json" \
  --benchmark_out_format=json || true
echo "== bench_CapturePage"
xvfb-run -a "$build/bench/bench_CapturePage" --benchmark_out="$results/capture.json" \
  --benchmark_out_format=json || true

echo "== bench_DownloadsList"
xvfb-run -a "$build/bench/bench_DownloadsList" --benchmark_out="$results/downloads-list.json" \
  --benchmark_out_format=json || true

# Bookmarks at 10,000 in shown views, in a scratch home (the Library reads its size there).
echo "== bench_BookmarkViews"
mkdir -p "$results/bm-home/config" "$results/bm-home/data"
HOME="$results/bm-home" XDG_CONFIG_HOME="$results/bm-home/config" XDG_DATA_HOME="$results/bm-home/data" \
  xvfb-run -a "$build/bench/bench_BookmarkViews" --benchmark_out="$results/bookmark-views.json" \
  --benchmark_out_format=json || true

echo "== bench_WelcomeSteps"
xvfb-run -a "$build/bench/bench_WelcomeSteps" --benchmark_out="$results/welcome.json" \
  --benchmark_out_format=json || true
# Settings › Passwords draws real widgets over a keyring of its own.
echo "== bench_PasswordsPage"
mkdir -p "$results/pw-home/data" "$results/pw-home/runtime" && chmod 700 "$results/pw-home/runtime"
HOME="$results/pw-home" XDG_DATA_HOME="$results/pw-home/data" XDG_RUNTIME_DIR="$results/pw-home/runtime" \
  xvfb-run -a dbus-run-session -- bash -c 'eval "$(printf vimek-bench | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)";
  "$0" --benchmark_out="$1" --benchmark_out_format=json' "$build/bench/bench_PasswordsPage" "$results/passwords-page.json" || true

# Copy as Markdown runs in a real engine view in a window.
echo "== bench_PageMarkdown"
xvfb-run -a "$build/bench/bench_PageMarkdown" --benchmark_out="$results/page-markdown.json" \
  --benchmark_out_format=json || true

echo "== first_window.py"
{
  VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/first_window.py" startup --runs 3 || true
  VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/first_window.py" startup --runs 3 --fresh || true
  VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/first_window.py" bookmarks --runs 3 || true
  VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/first_window.py" memory --runs 1 || true
  VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/first_window.py" memory --breakdown --runs 3 || true
} 2>&1 | tee "$results/first_window.txt"

# Start-up and memory against the browsers users pick instead, each on a fresh profile.
echo "== peers.py"
VIMEK_BINARY="$build/src/vimek" python3 "$root/bench/peers.py" --runs 3 --json "$results/peers.json" || true

# Where a fresh start's time goes, against the floor and Chromium: not a row of the table.
echo "== start_timeline.py"
VIMEK_BINARY="$build/src/vimek" timeout 600 python3 "$root/bench/start_timeline.py" --runs 3 || true

# Where one page's memory lives beyond the floor's, mapping by mapping: not a row either.
echo "== pss_mappings.py"
VIMEK_BINARY="$build/src/vimek" timeout 600 python3 "$root/bench/pss_mappings.py" --runs 3 || true

echo
python3 "$root/bench/table.py" "$results" || true
exit 0
