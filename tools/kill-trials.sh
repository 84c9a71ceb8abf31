#!/usr/bin/env bash
# Kill trials: N runs of the headless game (computer player on the board, menu to battle to
# result and back) each ended by SIGKILL, half at a random moment of play and half in the
# middle of a save (the moment its temporary file shows in the save folder). Every worker keeps
# one save folder for all its runs, so progress carries from run to run as it would for a
# player. After every kill:
#   - a save that existed is still there (a kill never loses the save);
#   - the next start loads it without setting it aside, and the record it loaded writes out as
#     exactly the bytes on disk (no cut, mixed or stale file: the reload equals the record that
#     was committed);
#   - temporary files a killed save left behind are counted (and cleared).
# Between runs the tool tops the saved stamina up (its own atomic rewrite of the file), so that
# battles, and with them saves, keep coming; the first run of a worker starts with no save.
# Prints one line per failed check and a summary; exits non-zero when any check failed.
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
        *) sed -n '2,16p' "$0"; exit 2 ;;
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

exec python3 - "$binary" "$trials" "$workers" <<'PY'
import json, os, random, shutil, signal, subprocess, sys, tempfile, threading, time

binary, trials, workers = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
SAVE = "SaveDatadata.json"
lock = threading.Lock()
totals = {"trials": 0, "random": 0, "inSave": 0, "killedMidSave": 0, "tmpLeft": 0, "savesSeen": 0,
          "reloads": 0, "failures": 0}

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

def play(game):
    # Menu to battle to result and back, over and over, until the kill ends it.
    try:
        while True:
            state = game.ask("state")["state"]["gameState"]
            if state == "Menu":
                game.ask("tap startGameBtn")
                game.ask("step 20")
            elif state in ("Success", "Fail"):
                game.ask("step 60")
                game.ask("tap returnToMenuBtn")
            else:
                game.ask("step 120")
    except (EOFError, BrokenPipeError, OSError, ValueError):
        pass

def reload_check(worker, trial, folder, committed):
    # A fresh start on the folder: its loaded record must be the committed bytes.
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
    return loaded.get("save")

def top_up(folder):
    # Stamina runs out after a few battles; a player would wait, the trials give it back.
    path = os.path.join(folder, SAVE)
    text = read(path)
    if text is None:
        return
    try:
        record = json.loads(text)
    except ValueError:
        return
    if not isinstance(record, dict) or record.get("currrentTiLi", 0) >= 10:
        return
    record["currrentTiLi"] = 1000
    with open(path + ".topup", "w") as f:
        f.write(json.dumps(record, separators=(",", ":"), ensure_ascii=False))
    os.replace(path + ".topup", path)

def worker(index, count):
    folder = tempfile.mkdtemp(prefix="rg-kill-%d-" % index)
    rng = random.Random(1000 + index)
    had_save = False
    try:
        for trial in range(1, count + 1):
            top_up(folder)
            before = read(os.path.join(folder, SAVE))
            in_save = trial % 2 == 0
            game = Game(folder, rng.randrange(1, 1 << 30))
            driver = threading.Thread(target=play, args=(game,), daemon=True)
            driver.start()
            if in_save:
                # Watch for a save's temporary file and kill while it is being written.
                deadline = time.time() + 4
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
            else:
                time.sleep(rng.random() * 2.0)
            game.kill()
            game.wait()
            driver.join(timeout=5)
            names = os.listdir(folder)
            tmp = [n for n in names if ".tmp-" in n]
            with lock:
                totals["trials"] += 1
                totals["inSave" if in_save else "random"] += 1
                if totals["trials"] % 1000 == 0:
                    print("kill-trials: %d runs, %d failed checks, %.0f s" %
                          (totals["trials"], totals["failures"], time.time() - began), flush=True)
                if tmp:
                    totals["killedMidSave"] += 1
                    totals["tmpLeft"] += len(tmp)
            for n in tmp:
                os.remove(os.path.join(folder, n))
            after = read(os.path.join(folder, SAVE))
            if after is not None:
                had_save = True
            if had_save and after is None:
                report(index, trial, "the save is gone after the kill")
            if after is not None:
                try:
                    if not isinstance(json.loads(after), dict):
                        report(index, trial, "the save is not a JSON object after the kill")
                except ValueError:
                    report(index, trial, "the save is cut or mixed after the kill: %r" % after[-120:])
            if after is not None:
                reload_check(index, trial, folder, after)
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
print("kill-trials: %(trials)d runs killed (%(random)d at a random moment, %(inSave)d aimed at a save; "
      "%(savesSeen)d saves caught in the act, %(killedMidSave)d runs left a temporary file, %(tmpLeft)d files in all); "
      "%(reloads)d reloads checked; %(failures)d failed checks" % totals + " in %.0f s" % (time.time() - began))
sys.exit(1 if totals["failures"] else 0)
PY
