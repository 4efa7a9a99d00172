#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says, with
# clang-format 14 (Debian 12's; other versions lay out a few constructs
# differently). Lists the files that differ and fails; nothing is changed.
#   scripts/format-check.sh          check every tracked or new C++ file
#   scripts/format-check.sh --fix    rewrite them in place instead
#   scripts/format-check.sh [--fix] FILE...   only these files
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "format-check: clang-format 14 is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
version=$("$formatter" --version)
if [[ ! "$version" =~ version\ 14\. ]]; then
  echo "format-check: needs clang-format 14, found: $version" >&2
  exit 2
fi

files=()
if (($#)); then
  files=("$@")
else
  # Tracked files and new ones not ignored, so a check before committing sees
  # them too.
  while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file")
  done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
fi
((${#files[@]})) || exit 0

if ((fix)); then
  "$formatter" -i --style=file "${files[@]}"
  exit 0
fi

differ=()
for file in "${files[@]}"; do
  "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if ((${#differ[@]})); then
  printf 'format-check: not as .clang-format lays it out: %s\n' "${differ[@]}" >&2
  echo "format-check: scripts/format-check.sh --fix rewrites them" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files as .clang-format lays them out"
