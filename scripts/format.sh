#!/usr/bin/env bash
# Formats the tracked C++ files with .clang-format in place, or with --check lists those that are not
# formatted and fails.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

# The version is pinned: another clang-format lays out a few constructs differently.
formatter=clang-format-14
command -v "$formatter" >/dev/null || formatter=clang-format

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 25 "$formatter" -i --style=file
  exit 0
fi

# --Werror makes a file that would change fail; that file's name is listed.
unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 25 sh -c \
    'for f; do "$0" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter" |
  sort)
if [ -n "$unformatted" ]; then
  echo "format: these files are not formatted (run scripts/format.sh):"
  echo "$unformatted"
  exit 1
fi
echo "format: ${#files[@]} files formatted"
