#!/usr/bin/env bash
# Soak run: N battles in a row in one game process, headless, with the computer player
# (--autoplay): from the menu into a battle, the battle to its result, back to the menu, and
# again. Prints the resident memory (RSS) when the menu first shows and after the last battle,
# a line every 100 battles, and the outcomes; fails when a battle does not end or a screen is
# not reached. Memory that climbs battle after battle is a leak.
#
#   tools/soak.sh [-b BINARY] [-s SEED] N
#
# BINARY defaults to build/release/rowguard. The save starts past the first stage with the guides
# done, the starter card on stage and stamina enough for every battle, so that the loop never
# waits for stamina. Needs python3.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/build/release/rowguard"
seed=1
while getopts "b:s:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        s) seed="$OPTARG" ;;
        *) sed -n '2,11p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
battles=${1:-}
if [[ ! "$battles" =~ ^[0-9]+$ || "$battles" -lt 1 ]]; then
    echo "usage: tools/soak.sh [-b BINARY] [-s SEED] N" >&2
    exit 2
fi
if [[ ! -x "$binary" ]]; then
    echo "soak: no game binary at $binary (build it, or pass -b)" >&2
    exit 2
fi

# The games' own logs and session recordings go to a folder of this run (the last five runs
# stay there for a look at a failure), never among the player's in ~/.local/state/rowguard.
XDG_STATE_HOME="$(mktemp -d -t rowguard-tool-state-XXXXXX)"
export XDG_STATE_HOME
exec python3 - "$binary" "$seed" "$battles" <<'PY'
import json, os, shutil, subprocess, sys, tempfile, time

binary, seed, battles = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
BATTLE_LIMIT = 60 * 60 * 20  # twenty minutes of play is a stuck battle

folder = tempfile.mkdtemp(prefix="rg-soak-")
os.makedirs(os.path.join(folder, "SaveData"))
with open(os.path.join(folder, "SaveDatadata.json"), "w") as f:
    json.dump({"currentStageIndex": 1, "isMenuUIGuideFinished": True, "isStageHandleInputGuideFinished": True,
               "currrentTiLi": 1000000, "armyLevelDict": {"1001": {"currentLevel": 1, "currentExp": 0}},
               "armyOnStageIDList": [1001]}, f)
p = subprocess.Popen([binary, "--headless", "--autoplay", "--console", "--seed", str(seed),
                      "--save-dir", folder], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

def ask(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()
    while True:
        answer = p.stdout.readline()
        if not answer:
            raise RuntimeError("the game ended before answering '%s'" % line)
        if answer.startswith("{"):
            return json.loads(answer)

def rss_kib():
    with open("/proc/%d/status" % p.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def tap_until(name, state, tries=40):
    for _ in range(tries):
        if ask("tap " + name).get("ok"):
            if ask("until %s 600" % state).get("ok"):
                return True
        ask("step 15")
        if ask("state")["state"]["gameState"] == state:
            return True
    return False

def fail(why):
    print("soak: " + why, flush=True)
    sys.exit(1)

try:
    if not ask("until Menu 1200").get("ok"):
        fail("the menu never showed")
    start_rss = rss_kib()
    print("battle     0: RSS %7d KiB (menu up)" % start_rss, flush=True)
    outcomes = {"Success": 0, "Fail": 0}
    frames = 0
    began = time.time()
    for n in range(1, battles + 1):
        if not tap_until("startGameBtn", "Battle"):
            fail("battle %d: the start button never led to a battle" % n)
        played = 0
        while played < BATTLE_LIMIT:
            ask("step 300")
            played += 300
            state = ask("state")["state"]["gameState"]
            if state in outcomes:
                break
        else:
            fail("battle %d did not end in %d frames" % (n, BATTLE_LIMIT))
        outcomes[state] += 1
        frames += played
        ask("step 240")  # the result screen's pay-out and its panel
        if not tap_until("returnToMenuBtn", "Menu"):
            fail("battle %d: the result screen never led back to the menu" % n)
        if n % 100 == 0 or n == battles:
            print("battle %5d: RSS %7d KiB, %d won, %d lost, %.0f s" %
                  (n, rss_kib(), outcomes["Success"], outcomes["Fail"], time.time() - began), flush=True)
    end_rss = rss_kib()
    print("soak: %d battles (%d won, %d lost, %d frames of battle), RSS %d KiB at the start, %d KiB at the end (%+d KiB)"
          % (battles, outcomes["Success"], outcomes["Fail"], frames, start_rss, end_rss, end_rss - start_rss))
finally:
    try:
        ask("quit")
        p.wait(timeout=30)
    except Exception:
        p.kill()
    shutil.rmtree(folder, ignore_errors=True)
PY
