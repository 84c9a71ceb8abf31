#!/usr/bin/env bash
# Balance report: plays stages headless with the computer player (--autoplay) over several
# seeds and prints, per stage and seed, the outcome, the base tower's hit points left, the
# battle level reached, the waves reached and the battle's length in seconds, then a summary
# line per stage. A tool for tuning the waves, not part of the test run.
#
#   tools/balance.sh [-b BINARY] [-s "0 1 2 ... 10"] [-n SEEDS] [-d DATA_DIR]
#
# BINARY defaults to build/release/rowguard. Stage 0 is played from a fresh save (as a new
# player meets it); stage N > 0 from a save with stages 1 ... N unlocked, the starter army card
# at level 1 and nothing bought, started from the menu's stage page. Needs python3.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/build/release/rowguard"
stages="0 1 2 3 4 5 6 7 8 9 10"
seeds=3
data=""
while getopts "b:s:n:d:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        s) stages="$OPTARG" ;;
        n) seeds="$OPTARG" ;;
        d) data="$OPTARG" ;;
        *) sed -n '2,11p' "$0"; exit 2 ;;
    esac
done
if [[ ! -x "$binary" ]]; then
    echo "balance: no game binary at $binary (build it, or pass -b)" >&2
    exit 2
fi

# The games' own logs and session recordings go to a folder of this run (the last five runs
# stay there for a look at a failure), never among the player's in ~/.local/state/rowguard.
XDG_STATE_HOME="$(mktemp -d -t rowguard-tool-state-XXXXXX)"
export XDG_STATE_HOME
exec python3 - "$binary" "$stages" "$seeds" "$data" <<'PY'
import json, os, shutil, subprocess, sys, tempfile

binary, stages, seeds, data = sys.argv[1], [int(s) for s in sys.argv[2].split()], int(sys.argv[3]), sys.argv[4]
FRAME_LIMIT = 60 * 60 * 20  # twenty minutes of play is a stuck battle

class Game:
    def __init__(self, save_dir, seed):
        args = [binary, "--headless", "--autoplay", "--console", "--seed", str(seed), "--save-dir", save_dir]
        if data:
            args += ["--data", data]
        self.p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        while True:
            answer = self.p.stdout.readline()
            if not answer:
                raise RuntimeError("the game ended before answering '%s'" % line)
            if answer.startswith("{"):
                return json.loads(answer)

    def close(self):
        try:
            self.ask("quit")
        except Exception:
            pass
        try:
            self.p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.p.kill()

def fresh_save_text(seed):
    folder = tempfile.mkdtemp(prefix="rg-balance-")
    game = Game(folder, seed)
    try:
        game.ask("until Battle 1200")
        return json.loads(game.ask("save")["save"])
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)

def play(stage, seed, template):
    folder = tempfile.mkdtemp(prefix="rg-balance-")
    try:
        if stage > 0:
            record = dict(template)
            record.update(currentStageIndex=stage, isMenuUIGuideFinished=True,
                          isStageHandleInputGuideFinished=True)
            os.makedirs(os.path.join(folder, "SaveData"), exist_ok=True)
            with open(os.path.join(folder, "SaveDatadata.json"), "w") as f:
                f.write(json.dumps(record, separators=(",", ":")))
        game = Game(folder, seed)
        try:
            if stage > 0:
                if not game.ask("until Menu 1200").get("ok"):
                    return {"error": "menu not reached"}
                # The loading curtain lifts a moment after the menu is up.
                for _ in range(20):
                    tap = game.ask("tap startGameBtn")
                    if tap.get("ok"):
                        break
                    game.ask("step 30")
                else:
                    return {"error": tap.get("error", "start refused")}
            if not game.ask("until Battle 1200").get("ok"):
                return {"error": "battle not reached"}
            start = game.ask("state")["state"]
            if start.get("stageIndexLoaded") != stage:
                return {"error": "stage %s loaded" % start.get("stageIndexLoaded")}
            frames, last = 0, start
            while frames < FRAME_LIMIT:
                game.ask("step 120")
                frames += 120
                last = game.ask("state")["state"]
                if last["gameState"] in ("Success", "Fail"):
                    break
            battle, base = last.get("battle", {}), last.get("base", {})
            return {
                "result": {"Success": "won", "Fail": "lost"}.get(last["gameState"], "stuck"),
                "hp": base.get("hp", 0), "maxHp": base.get("maxHp", 0),
                "level": battle.get("level", 0),
                "wave": "%s/%s" % (battle.get("wave", 0), battle.get("waveAmount", 0)),
                "seconds": (last["frame"] - start["frame"]) / 60.0,
            }
        finally:
            game.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)

template = fresh_save_text(1)
print("%-5s %-5s %-6s %-9s %-5s %-7s %s" % ("stage", "seed", "result", "base hp", "level", "waves", "seconds"))
summary = []
for stage in stages:
    runs = []
    for seed in range(1, seeds + 1):
        r = play(stage, seed, template)
        runs.append(r)
        if "error" in r:
            print("%-5d %-5d error: %s" % (stage, seed, r["error"]), flush=True)
            continue
        print("%-5d %-5d %-6s %4d/%-4d %-5d %-7s %.0f" % (stage, seed, r["result"], r["hp"], r["maxHp"],
                                                         r["level"], r["wave"], r["seconds"]), flush=True)
    done = [r for r in runs if "error" not in r]
    won = [r for r in done if r["result"] == "won"]
    hp = sum(r["hp"] for r in won) / len(won) if won else 0
    summary.append("stage %2d: won %d/%d, base hp left on a win %.0f, level %.1f, %.0f s" % (
        stage, len(won), len(runs), hp,
        sum(r["level"] for r in done) / max(len(done), 1), sum(r["seconds"] for r in done) / max(len(done), 1)))
print()
print("\n".join(summary))
PY
