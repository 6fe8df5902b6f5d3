#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project is not formatted as
# .clang-format says. With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
folders=(engine framework game tools tests bench)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E '\.(cpp|h)$')
else
  mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
printf '%s\0' "${existing[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format "${mode[@]}"
