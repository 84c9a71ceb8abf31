#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset) and runs each of them for SECONDS (default
# 60), several at once, then prints one line a target: executions, coverage (edges and
# features), corpus size and findings. Installs clang and its fuzzer runtime with apt-get when
# missing (the game's own build does not need them).
#
#   tools/fuzz.sh [SECONDS]
#   tools/fuzz.sh --replay
#
# --replay builds the targets and runs each of them once over its seeds (fuzz/seeds/<name> and
# the data file it stands for, and any fixed finding kept there) without fuzzing: a target that
# no longer builds, or an input that crashes, hangs, runs out of memory or leaks, fails it. The
# test command (tools/run-tests.sh) runs it.
#
# Settings from the environment:
#   FUZZ_JOBS     targets run at once (default: the core count less 4, at least 1)
#   FUZZ_CPUS     a CPU list for taskset to keep the fuzzers on (default: any)
#   FUZZ_TARGETS  a space-separated subset of targets (default: all)
#   FUZZ_OUT      where corpora, logs and findings go (default: build/fuzz/run)
#   FUZZ_MAX_LEN  the longest input tried, in bytes (default 65536; nesting deeper than about
#                 half of it is out of reach)
#
# Each target runs in libFuzzer's fork mode so that one finding does not end its run: every
# input that crashed, hung or ran out of memory is kept under FUZZ_OUT/findings/<target>/, and
# the corpus grows in FUZZ_OUT/corpus/<target>/ from run to run. Reproduce a finding with
#   build/fuzz/fuzz/<target> FUZZ_OUT/findings/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
replay=0
if [ "${1:-}" = --replay ]; then
  replay=1
  seconds=0
else
  seconds=${1:-60}
  [[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "usage: tools/fuzz.sh [SECONDS | --replay]" >&2; exit 2; }
fi

bash tools/setup.sh
runtime=$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | head -1 || true)
if ! command -v clang++ >/dev/null || [ -z "$runtime" ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing clang and its fuzzer runtime"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

cmake --preset fuzz -DROWGUARD_WERROR=ON >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"

bin=build/fuzz/fuzz
out=${FUZZ_OUT:-build/fuzz/run}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores > 5 ? cores - 4 : 1))}
targets=${FUZZ_TARGETS:-$(cd "$bin" && ls fuzz_* | sort)}

# The seeds of a target: its data file, or hand-made samples in fuzz/seeds/.
seed_dirs() {
  local t=$1 name
  case "$t" in
    fuzz_save | fuzz_minigame_save) echo "$root/fuzz/seeds/save" ;;
    fuzz_console) echo "$root/fuzz/seeds/console" ;;
    fuzz_settings) echo "$root/fuzz/seeds/settings" ;;
    fuzz_replay) echo "$root/fuzz/seeds/replay" ;;
    fuzz_data_* | fuzz_table_*)
      name=${t#fuzz_data_}
      name=${name#fuzz_table_}
      [ -f "$root/data/$name.json" ] && echo "$root/data/$name.json"
      [ -d "$root/fuzz/seeds/$name" ] && echo "$root/fuzz/seeds/$name"
      ;;
  esac
  return 0
}

# Copies the seeds of target $1 into folder $2.
copy_seeds() {
  local s
  mkdir -p "$2"
  for s in $(seed_dirs "$1"); do
    if [ -d "$s" ]; then cp -n "$s"/* "$2"/ 2>/dev/null || true; else cp -n "$s" "$2"/; fi
  done
}

if [ "$replay" = 1 ]; then
  status=0
  for t in $targets; do
    corpus="$out/replay/$t"
    rm -rf "$corpus"
    copy_seeds "$t" "$corpus"
    count=$(ls "$corpus" | wc -l)
    start=$(date +%s%N)
    if (cd "$out" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$root/$bin/$t" -runs=0 \
      -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$out/replay/$t-" "$corpus") >"$out/replay/$t.log" 2>&1; then
      printf 'fuzz replay: %-34s %3d seeds  ok  %dms\n' "$t" "$count" "$((($(date +%s%N) - start) / 1000000))"
    else
      printf 'fuzz replay: %-34s %3d seeds  FAILED (log: %s)\n' "$t" "$count" "$out/replay/$t.log"
      tail -20 "$out/replay/$t.log"
      status=1
    fi
  done
  exit $status
fi

run_one() {
  local t=$1 corpus="$out/corpus/$1" findings="$out/findings/$1/" dict="$root/fuzz/json.dict"
  mkdir -p "$corpus" "$findings"
  copy_seeds "$t" "$corpus"
  [ "$t" = fuzz_console ] && dict="$root/fuzz/console.dict"
  local pin=()
  [ -n "${FUZZ_CPUS:-}" ] && pin=(taskset -c "$FUZZ_CPUS")
  (cd "$findings" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "${pin[@]}" "$root/$bin/$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-65536}" -print_funcs=0 \
    -dict="$dict" -artifact_prefix="$findings" "$corpus") >"$out/$t.log" 2>&1 || true
}

echo "fuzzing $(echo $targets | wc -w) targets for ${seconds}s each, $jobs at once; logs in $out"
running=0
for t in $targets; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-34s %12s %7s %8s %7s %s\n' target executions cov features corpus "findings (crash/timeout/oom files)"
for t in $targets; do
  last=$(grep -E '^#[0-9]+: cov:' "$out/$t.log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$last")
  c=$(ls "$out/findings/$t" | grep -c '^crash-' || true)
  h=$(ls "$out/findings/$t" | grep -c '^timeout-' || true)
  m=$(ls "$out/findings/$t" | grep -c '^oom-' || true)
  printf '%-34s %12s %7s %8s %7s %s/%s/%s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$c" "$h" "$m"
  [ $((c + h + m)) -gt 0 ] && status=1
done
exit $status
