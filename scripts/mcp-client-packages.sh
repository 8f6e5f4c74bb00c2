#!/usr/bin/env bash
# Installs the packages of the MCP client tests (tests/mcp-client) from their lock file, once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$root/tests/mcp-client/package-lock.json" ]; then
  cd "$root/tests/mcp-client"
  [ -d node_modules ] || npm ci --no-audit --no-fund --silent
fi
