#!/usr/bin/env bash
# Campaign report: a simulated player plays the whole campaign from a fresh save on the real game
# (headless, the computer player on the board), for both skill levels and several seeds at once,
# and the difficulty probe plays every stage once with no purchase. Prints, per skill level and
# stage, the averages over the seeds: attempts until the first win, minutes played and waited,
# gold and fragments earned and spent, skills bought, card levels and the tower's hit points
# left; then the probe's table and the campaign's targets, each met or not. A tool for tuning
# the authored data, not part of the test run.
#
#   tools/campaign.sh [-b BINARY] [-n SEEDS | --seeds LIST] [-j JOBS] [-d DATA_DIR]
#                     [-s "weak strong"] [-m loss|always] [-p PACE] [-k SKILLS] [-o DIR]
#                     [--plot FILE.png]
#
# BINARY defaults to build/release/rowguard_campaign (cmake --build --preset release). -n N plays
# seeds 1 to N; --seeds takes a list such as 101-120 or 3,7,20-25, to check the tuning on seeds it
# was not made on. JOBS runs at once (default 6). PACE overrides both players' piece commands per
# second (a slow player: -p 3). -k N also probes with the first 0, 1, ... N skills owned and
# checks that no single skill moves a stage's win rate by more than a third. DIR keeps every
# run's JSON (default: a temporary folder, removed). --plot draws attempts and tower hit points
# left per stage and gold earned and spent. Needs python3 (no other package).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/build/release/rowguard_campaign"
seeds=5
jobs=6
data=""
skills="weak strong"
spend="loss"
outdir=""
plot=""
pace=""
steps=0
args=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --plot) plot="$2"; shift 2 ;;
        --plot=*) plot="${1#--plot=}"; shift ;;
        --seeds) seeds="$2"; shift 2 ;;
        --seeds=*) seeds="${1#--seeds=}"; shift ;;
        *) args+=("$1"); shift ;;
    esac
done
set -- "${args[@]+"${args[@]}"}"
while getopts "b:n:j:d:s:m:p:k:o:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        n) seeds="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        d) data="$OPTARG" ;;
        s) skills="$OPTARG" ;;
        m) spend="$OPTARG" ;;
        p) pace="$OPTARG" ;;
        k) steps="$OPTARG" ;;
        o) outdir="$OPTARG" ;;
        *) sed -n '2,20p' "$0"; exit 2 ;;
    esac
done
if [[ ! -x "$binary" ]]; then
    echo "campaign: no campaign binary at $binary (cmake --build --preset release, or pass -b)" >&2
    exit 2
fi

exec python3 "$here/tools/campaign_report.py" --binary "$binary" --seeds "$seeds" --jobs "$jobs" \
    --data "$data" --skills "$skills" --spend "$spend" --outdir "$outdir" --plot "$plot" --pace "$pace" --skill-steps "$steps"
