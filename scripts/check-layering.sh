#!/usr/bin/env bash
# Logic code (src/NAME/*.{h,cpp}, outside any gtk/ folder) must not include GTK, gtkmm or
# WebKitGTK. The build already keeps their include paths away from logic targets; this
# says so plainly when someone tries.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
hits=$(grep -rnE '#include\s*[<"](gtk|gtkmm|gdk|gdkmm|webkit|jsc)/' src --include='*.h' --include='*.cpp' \
  | grep -v '/gtk/' | grep -v '^src/main.cpp' || true)
if [ -n "$hits" ]; then
  echo "Logic code includes toolkit or engine headers:"
  echo "$hits"
  exit 1
fi
echo "layering: 1 passed, 0 failed"
