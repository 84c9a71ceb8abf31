#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every C++ source of the tree, several at
# once, and fails on any finding. It reads the compile database of the asan build (configured
# first when there is none) and that of the fuzz targets for fuzz/ (configured with clang when
# clang++ is there). The browser-only sources (app/web, engine/web) build only with emscripten's
# compiler and are left out. Each finding is printed once, with its check's name.
#
#   tools/tidy.sh [-j JOBS] [FILE...]     (default: every source, all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=$(nproc)
if [ "${1:-}" = -j ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/tidy.sh [-j JOBS] [FILE...]" >&2; exit 2; }
  jobs=$2
  shift 2
fi
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is missing (bash tools/setup.sh installs it)" >&2; exit 2; }

[ -f build/asan/compile_commands.json ] || cmake --preset asan >/dev/null
if [ ! -f build/fuzz/compile_commands.json ] && command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' | grep -v -E '^(app|engine)/web/')
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/rowguard-tidy-XXXXXX")
trap 'rm -rf "$out"' EXIT

# One source: its findings (if any) in $out/<n>.log, its exit code in $out/<n>.rc.
tidy_one() {
  local n=$1 file=$2 db=build/asan
  case "$file" in fuzz/* | "$root"/fuzz/*) db=build/fuzz ;; esac
  if [ ! -f "$db/compile_commands.json" ]; then
    echo "$file: no compile database in $db/" >"$out/$n.log"
    echo 2 >"$out/$n.rc"
    return
  fi
  local rc=0 path=$file
  [[ "$path" = /* ]] || path=$root/$file
  # GCC's own warning options (the asan build is GCC's) mean nothing to clang.
  clang-tidy -p "$db" --quiet --extra-arg=-Wno-unknown-warning-option "$path" >"$out/$n.log" 2>&1 || rc=$?
  echo "$rc" >"$out/$n.rc"
}
export -f tidy_one
export out root

start=$(date +%s)
for i in "${!files[@]}"; do printf '%s\0%s\0' "$i" "${files[$i]}"; done |
  xargs -0 -n 2 -P "$jobs" bash -c 'tidy_one "$0" "$1"'

failed=0
unexplained=()
pattern='^[^ ].*:[0-9]+:[0-9]+: (warning|error): '
for i in "${!files[@]}"; do
  [ "$(cat "$out/$i.rc")" = 0 ] && continue
  failed=$((failed + 1))
  grep -qE "$pattern" "$out/$i.log" || unexplained+=("$i")
done
# A finding in a header comes once from every source that includes it: print each once.
findings=$(cat "$out"/*.log | sed "s|^$root/||" | grep -E "$pattern" | sort -u || true)
count=$(printf '%s' "$findings" | grep -c . || true)
elapsed=$(($(date +%s) - start))
if [ "$failed" -gt 0 ]; then
  [ "$count" -gt 0 ] && printf '%s\n' "$findings"
  for i in "${unexplained[@]}"; do  # failed with no finding: did not parse, or no database
    echo "${files[$i]}:"
    cat "$out/$i.log"
  done
  echo "tidy: $count finding(s); $failed of ${#files[@]} sources failed (${elapsed}s, $jobs jobs)" >&2
  exit 1
fi
echo "tidy: ${#files[@]} sources clean (${elapsed}s, $jobs jobs)"
