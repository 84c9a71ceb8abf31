#!/usr/bin/env bash
# The tree's layout, by .clang-format: `tools/format.sh` rewrites every C++ source and header in
# place; `tools/format.sh --check` changes nothing and fails, naming the files, when any of them
# is not laid out as clang-format would (the test command runs the check).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" = "--check" ]; then
  if ! out=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run --Werror 2>&1); then
    echo "$out" | grep -oE '^[^:]+\.(cpp|h)' | sort -u | sed 's/^/format: not laid out as .clang-format says: /' >&2
    echo "format: run 'bash tools/format.sh' and commit the result" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files laid out as .clang-format says"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format -i
fi
