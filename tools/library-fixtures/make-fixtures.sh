#!/usr/bin/env bash
# Makes the importers' fixtures with real browsers (Debian's firefox-esr and chromium):
#   make-fixtures.sh              small fixtures into tests/library/fixtures/ (committed)
#   make-fixtures.sh --bench DIR  a Firefox profile database of 20,000 bookmarks in DIR,
#                                 for bench/FirefoxImport.cpp (not committed)
# Not a test: it needs the browsers, and runs each headless for a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d /tmp/vimek-fixtures.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# A Firefox profile that imports `html` at its first start; its places.sqlite and write-ahead
# log go to `out` while the browser still runs, with at least `want` bookmarks in them.
firefox_profile() {
  local html=$1 out=$2 want=$3
  local profile="$scratch/firefox-profile-$want"
  mkdir -p "$profile" "$out"
  cat >"$profile/user.js" <<JS
user_pref("browser.places.importBookmarksHTML", true);
user_pref("browser.bookmarks.file", "$html");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
JS
  HOME="$scratch/home" firefox-esr --headless --no-remote --profile "$profile" about:blank >/dev/null 2>&1 &
  local pid=$!
  local copy="$scratch/count"
  for _ in $(seq 1 120); do
    sleep 1
    [ -f "$profile/places.sqlite" ] || continue
    rm -rf "$copy" && mkdir -p "$copy"
    cp "$profile"/places.sqlite* "$copy"/ 2>/dev/null || continue
    local n
    n=$(sqlite3 "$copy/places.sqlite" "SELECT count(*) FROM moz_bookmarks WHERE type = 1" 2>/dev/null || echo 0)
    [ "$n" -ge "$want" ] && break
  done
  # Copied while the browser runs: the newest bookmarks sit only in the log.
  cp "$profile/places.sqlite" "$out/places.sqlite"
  [ -f "$profile/places.sqlite-wal" ] && cp "$profile/places.sqlite-wal" "$out/places.sqlite-wal"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = --bench ]; then
  out=${2:?where the database goes}
  python3 "$here/bookmarks_html.py" 20000 >"$scratch/bench.html"
  firefox_profile "$scratch/bench.html" "$out" 20000
  echo "$out/places.sqlite: $(sqlite3 "$out/places.sqlite" 'SELECT count(*) FROM moz_bookmarks WHERE type = 1') bookmarks"
  exit 0
fi

fixtures="$root/tests/library/fixtures"
mkdir -p "$fixtures"

# Firefox: a file of ours (made as the browser's export makes it) imported by the browser.
python3 "$here/bookmarks_html.py" fixture >"$scratch/ours.html"
firefox_profile "$scratch/ours.html" "$fixtures/firefox" 4

# Chromium: an extension's worker makes the bookmarks, and the browser writes its file.
extension="$scratch/extension"
mkdir -p "$extension"
cat >"$extension/manifest.json" <<'JSON'
{"manifest_version": 3, "name": "fixture", "version": "1", "permissions": ["bookmarks"],
 "background": {"service_worker": "worker.js"}}
JSON
cat >"$extension/worker.js" <<'JS'
(async () => {
  await chrome.bookmarks.create({parentId: '1', title: 'Bar link', url: 'https://bar.example/'});
  const folder = await chrome.bookmarks.create({parentId: '1', title: 'A folder'});
  await chrome.bookmarks.create({parentId: folder.id, title: 'In the folder', url: 'https://folder.example/a'});
  await chrome.bookmarks.create({parentId: '1', title: 'Bookmarklet', url: 'javascript:alert(1)'});
  await chrome.bookmarks.create({parentId: '1', title: 'After the folder', url: 'https://after.example/'});
  await chrome.bookmarks.create({parentId: '2', title: 'Other link', url: 'https://other.example/'});
})();
JS
data="$scratch/chromium"
chromium --headless=new --no-sandbox --user-data-dir="$data" --load-extension="$extension" \
  --disable-extensions-except="$extension" about:blank >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 60); do
  sleep 1
  if [ -f "$data/Default/Bookmarks" ] && grep -q other.example "$data/Default/Bookmarks"; then break; fi
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
mkdir -p "$fixtures/chromium"
cp "$data/Default/Bookmarks" "$fixtures/chromium/Bookmarks"
echo "fixtures in $fixtures"
