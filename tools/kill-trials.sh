#!/usr/bin/env bash
# Kill trials: N runs of the headless game (computer player on the board, menu to battle to
# result and back, with a purchase in the menu before each battle) each ended by SIGKILL: half
# in the middle of a save (the moment its temporary file shows in the save folder), a quarter at
# a random moment of play and a quarter right after a purchase was answered. Every worker starts
# from a save of a player past the first stage (both tours done, plenty of gold, stamina and
# fragments) and keeps one save folder for all its runs, so progress carries from run to run as
# it would for a player. After every kill:
#   - a save that existed is still there (a kill never loses the save);
#   - the next start loads it without setting it aside, and the record it loaded writes out as
#     exactly the bytes on disk (no cut, mixed or stale file: the reload equals the record that
#     was committed);
#   - every purchase the game answered (a card level, a skill) is in the record the next start
#     loads, whenever the kill came;
#   - temporary files a killed save left behind are counted (and cleared).
# Between runs the tool tops the saved gold, stamina and fragments up (its own atomic rewrite of
# the file), so that battles, purchases and with them saves keep coming.
# Prints one line per failed check and a summary; exits non-zero when any check failed, or when
# fewer than a quarter of the kills landed inside a save (a run that left a temporary file),
# since the trials then did not test what they are for.
#
#   tools/kill-trials.sh [-b BINARY] [-j WORKERS] N
#
# BINARY defaults to build/release/rowguard; WORKERS (default 2) run side by side, each with its
# own save folder. Needs python3.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/build/release/rowguard"
workers=2
while getopts "b:j:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        j) workers="$OPTARG" ;;
        *) sed -n '2,27p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
trials=${1:-}
if [[ ! "$trials" =~ ^[0-9]+$ || "$trials" -lt 1 || ! "$workers" =~ ^[0-9]+$ || "$workers" -lt 1 ]]; then
    echo "usage: tools/kill-trials.sh [-b BINARY] [-j WORKERS] N" >&2
    exit 2
fi
if [[ ! -x "$binary" ]]; then
    echo "kill-trials: no game binary at $binary (build it, or pass -b)" >&2
    exit 2
fi

# The games' own logs and session recordings go to a folder of this run (the last five runs
# stay there for a look at a failure), never among the player's in ~/.local/state/rowguard.
XDG_STATE_HOME="$(mktemp -d -t rowguard-tool-state-XXXXXX)"
export XDG_STATE_HOME
exec python3 - "$binary" "$trials" "$workers" "$here/data/tetris_skilldata.json" <<'PY'
import json, os, random, shutil, signal, subprocess, sys, tempfile, threading, time

binary, trials, workers = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(sys.argv[4]) as f:
    SKILLS = len(json.load(f))  # the skill ladder's length
SAVE = "SaveDatadata.json"
CARD = 1001          # the card whose levels the workers buy; on stage from the start
IN_SAVE_SHARE = 0.25  # the least share of kills that must land inside a save
lock = threading.Lock()
totals = {"trials": 0, "random": 0, "inSave": 0, "afterPurchase": 0, "killedMidSave": 0, "tmpLeft": 0,
          "savesSeen": 0, "purchases": 0, "reloads": 0, "failures": 0}

def report(worker, trial, why):
    with lock:
        totals["failures"] += 1
        print("worker %d trial %d: %s" % (worker, trial, why), flush=True)

def read(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")
    except FileNotFoundError:
        return None

class Game:
    def __init__(self, folder, seed):
        self.p = subprocess.Popen([binary, "--headless", "--autoplay", "--console", "--seed", str(seed),
                                   "--save-dir", folder], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        while True:
            answer = self.p.stdout.readline()
            if not answer:
                raise EOFError
            if answer.startswith("{"):
                return json.loads(answer)

    def kill(self):
        try:
            self.p.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass

    def wait(self):
        self.p.wait()
        for f in (self.p.stdin, self.p.stdout):
            try:
                f.close()
            except Exception:
                pass

class Promises:
    # What the worker's purchases answered ok promise the next start: card levels and the last
    # skill, lowest values the record may hold. Levels and skills only ever rise, but for the
    # tool's own top-up between runs.
    def __init__(self):
        self.card = 1
        self.skill = 0
        self.answered = threading.Event()  # set when a purchase was answered in the current run

    def keep(self, kind, value):
        with lock:
            if kind == "card":
                self.card = max(self.card, value)
            else:
                self.skill = max(self.skill, value)
            totals["purchases"] += 1
        self.answered.set()

def tap_when_ready(game, name, tries=60):
    # Panels and tabs slide in, the scene curtain lifts: a refused tap is tried again a little later.
    for _ in range(tries):
        answer = game.ask("tap " + name)
        if answer.get("ok"):
            return True
        game.ask("step 5")
    return False

def show_tab(game, tab):
    menu = game.ask("state")["state"].get("menu") or {}
    return menu.get("tab") == tab or tap_when_ready(game, "TabButton%d" % tab)

def buy_card_level(game, promises):
    slot = "ArmyCardSlot_%d" % CARD
    if not (show_tab(game, 0) and tap_when_ready(game, slot + "/SelfBtn", 20)
            and tap_when_ready(game, slot + "/levelUpBtn", 20)):
        return
    game.ask("step 5")
    detail = (game.ask("state")["state"].get("menu") or {}).get("detail") or {}
    if detail.get("armyID") == CARD and detail.get("levelUpShown") and not detail.get("priceRed"):
        if game.ask("tap ArmyDetail/levelUpBtn").get("ok"):
            promises.keep("card", detail["level"] + 1)
        game.ask("tap ArmyCardLevelUpUI/closeBtn")  # it may have closed by itself
    tap_when_ready(game, "ArmyDetail/closeBtn", 20)

def buy_skill(game, promises):
    if not show_tab(game, 2):
        return
    skills = (game.ask("state")["state"].get("menu") or {}).get("skills") or {}
    next_skill = skills.get("maxAppliedSkillID", SKILLS) + 1
    if next_skill > SKILLS or not tap_when_ready(game, "SkillBtn_%d" % next_skill, 20):
        return
    skills = (game.ask("state")["state"].get("menu") or {}).get("skills") or {}
    if skills.get("detail") == next_skill and skills.get("unlockShown") and not skills.get("priceRed"):
        if game.ask("tap SkillDetailSlot/unlockBtn").get("ok"):
            promises.keep("skill", next_skill)

def play(game, promises, rng):
    # Menu (a purchase, then the start button) to battle to result and back, over and over,
    # until the kill ends it.
    try:
        while True:
            state = game.ask("state")["state"]["gameState"]
            if state == "Menu":
                (buy_skill if rng.random() < 0.5 else buy_card_level)(game, promises)
                if show_tab(game, 1):
                    tap_when_ready(game, "startGameBtn", 20)
                game.ask("step 20")
            elif state in ("Success", "Fail"):
                game.ask("step 60")
                game.ask("tap returnToMenuBtn")
            else:
                game.ask("step 120")
    except (EOFError, BrokenPipeError, OSError, ValueError, KeyError, TypeError):
        pass

def reload_check(worker, trial, folder, committed, promises):
    # A fresh start on the folder: its loaded record must be the committed bytes, holding every
    # purchase that was answered.
    before = set(os.listdir(folder))
    game = Game(folder, 1)
    try:
        loaded = {}
        for _ in range(30):  # the record is in hand a frame or two after the start
            game.ask("step 1")
            loaded = game.ask("save")
            if loaded.get("ok"):
                break
    except EOFError:
        report(worker, trial, "the game did not start on the save left by the kill")
        game.wait()
        return None
    game.kill()
    game.wait()
    with lock:
        totals["reloads"] += 1
    aside = [n for n in set(os.listdir(folder)) - before if ".corrupt" in n or ".bad" in n]
    if aside:
        report(worker, trial, "the save was set aside at reload: %s" % ", ".join(sorted(aside)))
    if committed is not None and (not loaded.get("ok") or loaded.get("save") != committed):
        report(worker, trial, "the reloaded record differs from the file on disk:\n  file   %s\n  loaded %s"
               % (committed[:300], str(loaded.get("save"))[:300]))
    if loaded.get("ok"):
        try:
            record = json.loads(loaded["save"])
            level = record["armyLevelDict"][str(CARD)]["currentLevel"]
            skill = record["maxAppliedSkillID"]
        except (ValueError, KeyError, TypeError):
            report(worker, trial, "the reloaded record has no card %d or no skill count" % CARD)
            return None
        # A loss is told once: the promises go down to what is left.
        if level < promises.card:
            report(worker, trial, "a bought card level is lost: card %d is at level %d after the kill, "
                   "level %d was answered" % (CARD, level, promises.card))
            promises.card = level
        if skill < promises.skill:
            report(worker, trial, "a bought skill is lost: the last skill is %d after the kill, %d was "
                   "answered" % (skill, promises.skill))
            promises.skill = skill
    return loaded.get("save")

def write_record(path, record):
    with open(path + ".topup", "w") as f:
        f.write(json.dumps(record, separators=(",", ":"), ensure_ascii=False))
    os.replace(path + ".topup", path)

def seed_save(folder):
    # A player past the first stage: both tours done, so nothing covers the menu's buttons.
    os.makedirs(os.path.join(folder, "SaveData"), exist_ok=True)
    write_record(os.path.join(folder, SAVE), {
        "currentStageIndex": 1, "currentGoldCount": 1000000, "isMenuUIGuideFinished": True,
        "isStageHandleInputGuideFinished": True, "currrentTiLi": 1000,
        "PlayerLevelSystem": {"currentLevel": 30, "currentExp": 0, "expRequiredForNextLevel": 1000},
        "armyLevelDict": {str(CARD): {"currentLevel": 1, "currentExp": 1000}},
        "armyOnStageIDList": [CARD]})

def top_up(folder, promises):
    # Stamina, gold and fragments run out, the card and the ladder reach their tops; a player
    # would wait or move on, the trials give them back (and lower their promises to match).
    path = os.path.join(folder, SAVE)
    text = read(path)
    if text is None:
        return
    try:
        record = json.loads(text)
        card = record["armyLevelDict"][str(CARD)]
    except (ValueError, KeyError, TypeError):
        return  # the reload check has said what is wrong with it
    changed = False
    if record.get("currrentTiLi", 0) < 10:
        record["currrentTiLi"], changed = 1000, True
    if record.get("currentGoldCount", 0) < 100000:
        record["currentGoldCount"], changed = 1000000, True
    if card.get("currentLevel", 0) >= 9 or card.get("currentExp", 0) < 200:
        card["currentLevel"], card["currentExp"], changed = 1, 1000, True
        promises.card = 1
    if record.get("maxAppliedSkillID", 0) >= SKILLS:
        record["maxAppliedSkillID"], changed = 0, True
        promises.skill = 0
    if changed:
        write_record(path, record)

def worker(index, count):
    folder = tempfile.mkdtemp(prefix="rg-kill-%d-" % index)
    rng = random.Random(1000 + index)
    promises = Promises()
    seed_save(folder)
    try:
        for trial in range(1, count + 1):
            top_up(folder, promises)
            mode = ("inSave", "random", "inSave", "afterPurchase")[trial % 4]
            promises.answered.clear()
            game = Game(folder, rng.randrange(1, 1 << 30))
            driver = threading.Thread(target=play, args=(game, promises, random.Random(rng.random())),
                                      daemon=True)
            driver.start()
            if mode == "inSave":
                # Wait for a save to begin and kill while its temporary file is being written.
                deadline = time.time() + 6
                seen = False
                while time.time() < deadline and game.p.poll() is None:
                    if any(".tmp-" in n for n in os.listdir(folder)):
                        seen = True
                        time.sleep(rng.random() * 0.0005)
                        break
                    time.sleep(0.0001)
                if seen:
                    with lock:
                        totals["savesSeen"] += 1
            elif mode == "afterPurchase":
                # The moment the game has answered a purchase, or a little after.
                promises.answered.wait(timeout=6)
                time.sleep(rng.random() * 0.005)
            else:
                time.sleep(rng.random() * 2.0)
            game.kill()
            game.wait()
            driver.join(timeout=5)
            names = os.listdir(folder)
            tmp = [n for n in names if ".tmp-" in n]
            with lock:
                totals["trials"] += 1
                totals[mode] += 1
                if totals["trials"] % 1000 == 0:
                    print("kill-trials: %d runs, %d failed checks, %.0f s" %
                          (totals["trials"], totals["failures"], time.time() - began), flush=True)
                if tmp:
                    totals["killedMidSave"] += 1
                    totals["tmpLeft"] += len(tmp)
            for n in tmp:
                os.remove(os.path.join(folder, n))
            after = read(os.path.join(folder, SAVE))
            if after is None:
                report(index, trial, "the save is gone after the kill")
                seed_save(folder)
                continue
            try:
                if not isinstance(json.loads(after), dict):
                    report(index, trial, "the save is not a JSON object after the kill")
            except ValueError:
                report(index, trial, "the save is cut or mixed after the kill: %r" % after[-120:])
            reload_check(index, trial, folder, after, promises)
    finally:
        shutil.rmtree(folder, ignore_errors=True)

began = time.time()
threads = []
for w in range(workers):
    share = trials // workers + (1 if w < trials % workers else 0)
    t = threading.Thread(target=worker, args=(w, share))
    t.start()
    threads.append(t)
for t in threads:
    t.join()
print("kill-trials: %(trials)d runs killed (%(random)d at a random moment, %(inSave)d aimed at a save, "
      "%(afterPurchase)d right after a purchase; %(savesSeen)d saves caught in the act, %(killedMidSave)d runs "
      "left a temporary file, %(tmpLeft)d files in all); %(purchases)d purchases answered; %(reloads)d reloads "
      "checked; %(failures)d failed checks" % totals + " in %.0f s" % (time.time() - began))
inside = totals["killedMidSave"]
if inside < IN_SAVE_SHARE * totals["trials"]:
    print("kill-trials: FAILED: only %d of %d kills (%.0f %%) landed inside a save; at least %.0f %% must, or the "
          "trials do not test a kill during a save" % (inside, totals["trials"],
                                                       100.0 * inside / max(1, totals["trials"]), 100 * IN_SAVE_SHARE),
          flush=True)
    sys.exit(1)
sys.exit(1 if totals["failures"] else 0)
PY
