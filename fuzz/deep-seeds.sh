#!/usr/bin/env bash
# Writes the seeds too large to keep in the repository into OUT/HARNESS/: values nested far
# deeper than any real file or reply, each one an input that once overflowed the stack.
set -euo pipefail
out=$1

# `repeat TEXT COUNT`: TEXT written COUNT times.
repeat() { printf "%${2}s" '' | sed "s/ /$(printf '%s' "$1" | sed 's/[\/&]/\\&/g')/g"; }

seed() { mkdir -p "$out/$1"; cat > "$out/$1/$2"; }

# A provider's streamed block and one-shot answers holding 10,000 nested arrays.
{ printf '\001data: {"type":"content_block_start","index":0,"content_block":{"x":'; repeat '[' 10000; repeat ']' 10000; printf '}}\n'; } | seed ai_stream deep-content-block
{ printf '\000{"choices":[{"message":{"content":"hi","x":'; repeat '[' 10000; repeat ']' 10000; printf '}}]}'; } | seed ai_answer deep-openai
{ printf '\001{"content":[{"type":"text","text":"hi","x":'; repeat '[' 10000; repeat ']' 10000; printf '}]}'; } | seed ai_answer deep-anthropic
# settings.json whose next write recursed 300,000 levels deep.
{ printf '{"zzz":'; repeat '[' 300000; repeat ']' 300000; printf '}'; } | seed settings deep-value
# A sync file whose bookmarks held 300,000 nested arrays: read at every start, it crashed each one.
{ printf '{"machine":"Laptop","machineID":"OTHER-INSTALL","saved":1e9,"spaces":[],"pins":[],"bookmarks":'; repeat '[' 300000; repeat ']' 300000; printf '}'; } | seed sync_file deep-bookmarks
# bookmarks.json with 3,000 nested folders (the first byte picks the bookmarks store).
{ printf '\000['; repeat '{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"f","children":[' 3000; repeat ']}' 3000; printf ']'; } | seed profile_stores deep-bookmarks
# An exported bookmark file with 20,000 nested folders.
{ repeat '<DT><H3>f</H3><DL><p>' 20000; printf '<DT><A HREF="https://deep.example/">Deep</A>'; } | seed bookmarks_html deep-folders
# A Chromium bookmarks file with 5,000 nested folders.
{ printf '{"roots":{"bookmark_bar":'; repeat '{"children":[' 5000; printf '{"url":"https://bottom.example/"}'; repeat ']}' 5000; printf '}}'; } | seed chromium_bookmarks deep-folders
# A JSON-RPC message nested 200,000 levels deep.
{ printf '{"jsonrpc":"2.0","method":"ping","id":'; repeat '[' 200000; repeat ']' 200000; printf '}'; } | seed agent_jsonrpc deep-id
# A log of agent runs and an extension's stored values nested 300,000 levels deep.
{ printf '[{"goal":"g","steps":'; repeat '[' 300000; repeat ']' 300000; printf '}]'; } | seed agent_log deep-steps
{ printf '{"k":'; repeat '[' 300000; repeat ']' 300000; printf '}'; } | seed extension_storage deep-value
