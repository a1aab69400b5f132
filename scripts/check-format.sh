#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it, naming each such file.
# Test fixtures (tests/fixtures/) are data laid out as their tests need, and are not checked.
# Usage: scripts/check-format.sh [SOURCE_DIR]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z '*.cpp' '*.h' ':!:tests/fixtures/*'; }
else
  list() { find . \( -path ./build -o -path './build-*' \) -prune -o -path ./tests/fixtures -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0; }
fi
report=$(list | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run --Werror 2>&1 >/dev/null)
bad=$(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
if [ -n "$bad" ]; then
  while read -r f; do echo "not formatted: $f (clang-format -i $f)"; done <<<"$bad"
  exit 1
fi
[ -z "$report" ] || { echo "$report"; exit 1; }
echo "every source is formatted"
