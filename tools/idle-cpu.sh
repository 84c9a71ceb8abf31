#!/usr/bin/env bash
# Still-menu CPU check: starts the game in a real window under Xvfb with a save that opens on the
# menu, waits for the menu to settle, then reports the CPU time the game used over the next
# SECONDS seconds as a share of one core. A still screen should cost next to nothing.
#
#   tools/idle-cpu.sh [-b BINARY] [-s SECONDS]
#
# BINARY defaults to build/release/rowguard, SECONDS to 20. Needs Xvfb (Debian's xvfb).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/build/release/rowguard"
seconds=20
while getopts "b:s:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        s) seconds="$OPTARG" ;;
        *) sed -n '2,8p' "$0"; exit 2 ;;
    esac
done
[[ -x "$binary" ]] || { echo "idle-cpu: no game binary at $binary" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "idle-cpu: needs Xvfb (apt-get install xvfb)" >&2; exit 2; }

work="$(mktemp -d)"
display=":$((90 + RANDOM % 800))"
cleanup() {
    [[ -n "${game:-}" ]] && { kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; } || true
    [[ -n "${xvfb:-}" ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"  # the game's log and recording stay out of the player's

# A save past the first battle and the menu's guide, so the game opens on the menu: the record a
# fresh game writes, with those steps marked done (needs python3).
mkdir -p "$work/fresh" "$work/save/SaveData"
printf 'until Battle 1200\nsave\nquit\n' | "$binary" --headless --console --seed 1 --save-dir "$work/fresh" 2>/dev/null |
    python3 -c '
import json, sys
for line in sys.stdin:
    if line.startswith("{") and "\"save\"" in line:
        record = json.loads(json.loads(line)["save"])
record.update(currentStageIndex=1, isMenuUIGuideFinished=True, isStageHandleInputGuideFinished=True)
print(json.dumps(record, separators=(",", ":")))' > "$work/save/SaveDatadata.json"

Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$binary" --save-dir "$work/save" --seed 1 >"$work/game.log" 2>&1 &
game=$!
sleep 6  # start-up, the loading curtain and the menu's first tweens

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep "$seconds"
after="$(ticks)"
python3 - "$before" "$after" "$hz" "$seconds" <<'PY'
import sys
before, after, hz, seconds = (float(a) for a in sys.argv[1:])
cpu = (after - before) / hz
print("still menu: %.2f s of CPU over %.0f s: %.1f %% of one core" % (cpu, seconds, 100.0 * cpu / seconds))
PY
