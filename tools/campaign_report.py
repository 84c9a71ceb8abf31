#!/usr/bin/env python3
"""The campaign report behind tools/campaign.sh: runs rowguard_campaign for every skill level and
seed (campaign and probe) in parallel, prints the averaged tables and the targets, and draws the
report as a PNG with its own small writer (standard library only)."""

import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def parse_seeds(text):
    """A seed list: "10" (seeds 1 to 10), "101-120", or such ranges and seeds joined by commas."""
    seeds = []
    text = str(text).strip()
    if text.isdigit():
        return list(range(1, int(text) + 1))
    for part in text.split(","):
        part = part.strip()
        lo, sep, hi = part.partition("-")
        if not lo.isdigit() or (sep and not hi.isdigit()):
            raise ValueError("campaign: %r is not a seed list (N, A-B or A,B,C-D)" % text)
        seeds += list(range(int(lo), int(hi) + 1)) if sep else [int(lo)]
    if not seeds:
        raise ValueError("campaign: the seed list %r names no seed" % text)
    return seeds


def seed_label(seeds):
    """The seed list as a person would write it."""
    if seeds == list(range(seeds[0], seeds[0] + len(seeds))):
        return "%d seeds (%d-%d)" % (len(seeds), seeds[0], seeds[-1]) if len(seeds) > 1 else "seed %d" % seeds[0]
    return "%d seeds (%s)" % (len(seeds), ",".join(map(str, seeds)))


def run_all(binary, skills, seeds, jobs, data, spend, outdir, extra):
    """Every (skill, seed, kind) run; returns {(skill, kind): [documents by seed]}."""
    tasks = []
    for skill in skills:
        for seed in seeds:
            for kind in ("campaign", "probe"):
                path = os.path.join(outdir, "%s-%s-%d.json" % (kind, skill, seed))
                cmd = [binary, "--seed", str(seed), "--skill", skill, "--out", path]
                cmd += ["--probe"] if kind == "probe" else ["--spend", spend]
                if data:
                    cmd += ["--data", data]
                cmd += extra
                tasks.append((skill, kind, seed, path, cmd))

    def one(task):
        skill, kind, seed, path, cmd = task
        proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            with open(path) as f:
                doc = json.load(f)
        except (OSError, ValueError):
            doc = {"error": proc.stderr.strip() or "no report written", "stages": [], "finished": False}
        return skill, kind, seed, doc

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(jobs, 1)) as pool:
        for skill, kind, seed, doc in pool.map(one, tasks):
            results.setdefault((skill, kind), []).append((seed, doc))
    return {k: [d for _, d in sorted(v, key=lambda e: e[0])] for k, v in results.items()}


def run_skill_steps(binary, skills, seeds, jobs, data, outdir, extra, steps):
    """The probe again with the first 0, 1, ... `steps` skills owned; {(skill, owned): [documents]}."""
    tasks = []
    for skill in skills:
        for owned in range(steps + 1):
            for seed in seeds:
                path = os.path.join(outdir, "skills%d-%s-%d.json" % (owned, skill, seed))
                cmd = [binary, "--seed", str(seed), "--skill", skill, "--probe", "--skills", str(owned), "--out", path]
                if data:
                    cmd += ["--data", data]
                tasks.append(((skill, owned), path, cmd + extra))

    def one(task):
        key, path, cmd = task
        proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            with open(path) as f:
                return key, json.load(f)
        except (OSError, ValueError):
            return key, {"error": proc.stderr.strip() or "no report written", "stages": []}

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(jobs, 1)) as pool:
        for key, doc in pool.map(one, tasks):
            results.setdefault(key, []).append(doc)
    return results


def print_skill_steps(results, skills, steps, seeds):
    """Win rates per stage with each number of skills owned, and the largest move one skill makes."""
    lines = []
    for skill in skills:
        print("probe, %s player, the first N skills owned, %s: first battles won per stage" % (skill, seed_label(seeds)))
        rates = []
        for owned in range(steps + 1):
            rows = stage_rows(results.get((skill, owned), []))
            rate = {st: mean(1.0 if r["battles"] and r["battles"][0]["outcome"] == "won" else 0.0 for r in rs)
                    for st, rs in rows.items()}
            rates.append(rate)
            print("N=%-3d %s" % (owned, " ".join("%d:%3.0f%%" % (st, 100 * rate[st]) for st in sorted(rate))))
        moves = [(rates[n][st] - rates[n - 1].get(st, 0.0), n, st) for n in range(1, len(rates)) for st in rates[n]]
        worst = max(moves, key=lambda m: abs(m[0])) if moves else (0.0, 0, 0)
        lines.append((abs(worst[0]) <= 1.0 / 3.0 + 1e-9, "%s player: the most one skill moves a stage's win rate is "
                      "%+.0f points (skill %d, stage %d; target a third at most)" % (
                          skill, 100 * worst[0], worst[1], worst[2])))
        print()
    print("targets (skills)")
    for ok, text in lines:
        print("  [%s] %s" % ("met" if ok else "NOT met", text))
    print()


def load_kept(outdir, skills, seeds):
    """The runs an earlier report kept in `outdir`."""
    results = {}
    for skill in skills:
        for kind in ("campaign", "probe"):
            for seed in seeds:
                with open(os.path.join(outdir, "%s-%s-%d.json" % (kind, skill, seed))) as f:
                    results.setdefault((skill, kind), []).append(json.load(f))
    return results


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0.0


def stage_rows(docs):
    """Per stage index: the stage reports of every seed that reached it."""
    rows = {}
    for doc in docs:
        for s in doc.get("stages", []):
            rows.setdefault(s["stage"], []).append(s)
    return rows


def hit_share(stage_report):
    """The difficulty of a stage's first battle: the hit points the tower lost over it (every hit,
    heals left aside) as a share of its maximum. A lost battle counts at least the whole tower,
    carried on to the stage's full length (the hits so far times waves over waves reached)."""
    b = stage_report["battles"][0]
    share = b.get("towerDamage", 0) / max(b["towerMaxHp"], 1)
    if b["outcome"] != "won":
        share = max(share, 1.0) * b["waveAmount"] / max(b["wave"], 1)
    return share


def board_lost(battle):
    """Whether a battle was lost by the board (a full board with the tower still standing)."""
    return battle["outcome"] != "won" and battle["towerHp"] > 0


def print_campaign(skill, docs, seeds):
    rows = stage_rows(docs)
    print("campaign, %s player, %s (averages; attempts also as the most any seed took; board: battles "
          "lost by a full board over all seeds)" % (skill, seed_label(seeds)))
    print("%-5s %-9s %-7s %-6s %-6s %-6s %-6s %-6s %-6s %-6s %-6s %-5s %-10s %-6s %-11s %s" % (
        "stage", "attempts", "won", "min", "min/b", "wait", "gold+", "gold-", "frag+", "frag-", "skill", "plv",
        "tower left", "board", "on stage", "skills bought"))
    totals = dict(minutes=0.0, wait=0.0, ge=0.0, gs=0.0, fe=0.0, fs=0.0, attempts=0.0)
    for stage in sorted(rows):
        rs = rows[stage]
        n = len(rs)
        att = mean(r["attempts"] for r in rs)
        won = sum(1 for r in rs if r["won"])
        minutes = mean(r["battleSeconds"] for r in rs) / 60.0
        wait = mean(r["waitSeconds"] for r in rs) / 60.0
        ge, gs = mean(r["goldEarned"] for r in rs), mean(r["goldSpent"] for r in rs)
        fe, fs = mean(r["fragmentsEarned"] for r in rs), mean(r["fragmentsSpent"] for r in rs)
        wins = [r for r in rs if r["won"]]
        hp = mean(r["towerHp"] for r in wins)
        mx = mean(r["towerMaxHp"] for r in wins)
        cards = {}
        for r in rs:
            for cid in r["onStage"]:
                cards.setdefault(cid, []).append(r["cardLevels"].get(str(cid), 0))
        top = sorted(cards.items(), key=lambda e: -len(e[1]))[:2]
        on_stage = " ".join("%d:%.1f" % (cid % 1000, mean(lv)) for cid, lv in top)
        bought = mean(len(r["skillsBought"]) for r in rs)
        battles = [b for r in rs for b in r["battles"]]
        per_battle = mean(b["seconds"] for b in battles) / 60.0
        board = sum(1 for b in battles if board_lost(b))
        print("%-5d %-4.1f/%-4d %d/%-5d %-6.1f %-6.1f %-6.1f %-6.0f %-6.0f %-6.1f %-6.1f %-6.1f %-5.1f %4.0f/%-5.0f %-6d %-11s %.1f" % (
            stage, att, max(r["attempts"] for r in rs), won, n, minutes, per_battle, wait, ge, gs, fe, fs,
            mean(r["skillLevel"] for r in rs), mean(r["playerLevel"] for r in rs), hp, mx, board, on_stage, bought))
        totals["minutes"] += minutes
        totals["wait"] += wait
        totals["ge"] += ge
        totals["gs"] += gs
        totals["fe"] += fe
        totals["fs"] += fs
        totals["attempts"] += att
    finished = sum(1 for d in docs if d.get("finished"))
    print("total %-9.1f %d/%-5d %-6.1f %-6s %-6.1f %-6.0f %-6.0f %-6.1f %-6.1f" % (
        totals["attempts"], finished, len(docs), totals["minutes"], "", totals["wait"], totals["ge"], totals["gs"],
        totals["fe"], totals["fs"]))
    print_board_losses(docs)
    for d in docs:
        if d.get("error"):
            print("  seed %s: %s" % (d.get("seed"), d["error"]))
    print()


def print_board_losses(docs):
    battles = [b for d in docs for s in d.get("stages", []) for b in s["battles"]]
    lost = sum(1 for b in battles if board_lost(b))
    revived = sum(b.get("revives", 0) for b in battles)
    print("board: %d of %d battles lost by a full board (%.1f per 100 battles); %d full boards revived "
          "(%.1f per 100)" % (lost, len(battles), 100.0 * lost / max(len(battles), 1), revived,
                              100.0 * revived / max(len(battles), 1)))


def print_probe(skill, docs, seeds):
    rows = stage_rows(docs)
    print("probe, %s player, no purchase, every stage once, %s" % (skill, seed_label(seeds)))
    print("%-5s %-6s %-9s %-11s %-7s %-8s %s" % ("stage", "won", "tower hit", "tower left", "waves", "minutes",
                                              "how lost"))
    for stage in sorted(rows):
        rs = rows[stage]
        firsts = [r["battles"][0] for r in rs]
        won = sum(1 for b in firsts if b["outcome"] == "won")
        left = mean(b["towerHp"] if b["outcome"] == "won" else 0 for b in firsts)
        top = mean(b["towerMaxHp"] for b in firsts)
        waves = mean(b["wave"] / max(b["waveAmount"], 1) for b in firsts)
        how = ["tower" if b["towerHp"] <= 0 else "board" for b in firsts if b["outcome"] != "won"]
        print("%-5d %d/%-4d %-9s %4.0f/%-6.0f %-7s %-8.1f %s" % (
            stage, won, len(rs), "%.0f%%" % (100 * mean(hit_share(r) for r in rs)), left, top,
            "%.0f%%" % (100 * waves), mean(r["battleSeconds"] for r in rs) / 60.0, " ".join(how)))
    print_board_losses(docs)
    for d in docs:
        if d.get("error"):
            print("  seed %s: %s" % (d.get("seed"), d["error"]))
    print()


def check_targets(results, skills, data_dir):
    """The campaign's targets, each with whether it is met."""
    lines = []

    def probe_first_loss(skill):
        rows = stage_rows(results.get((skill, "probe"), []))
        for stage in sorted(rows):
            rs = rows[stage]
            if sum(1 for r in rs if r["battles"][0]["outcome"] == "won") * 2 < len(rs):
                return stage
        return None

    def camp(skill):
        return results.get((skill, "campaign"), [])

    ok = all(stage_rows(camp(s)).get(st) and all(r["attempts"] == 1 and r["won"] for r in stage_rows(camp(s))[st])
             for s in skills for st in (0, 1, 2))
    lines.append((ok, "stages 0-2 won at the first attempt by both players"))
    for skill, least in (("weak", 6), ("strong", 8)):
        if skill in skills:
            first = probe_first_loss(skill)
            lines.append((first is not None and first >= least,
                          "the %s player without purchases first loses stage %s (target: %d or later)" % (
                              skill, first, least)))
    for skill in skills:
        docs = camp(skill)
        done = sum(1 for d in docs if d.get("finished"))
        lines.append((done == len(docs) and docs, "%s player finishes stage 10 with purchases: %d/%d seeds" % (
            skill, done, len(docs))))
    if "weak" in skills:
        rows = stage_rows(camp("weak"))
        worst = max((mean(r["attempts"] for r in rs), st) for st, rs in rows.items()) if rows else (0, None)
        most = max((r["attempts"] for rs in rows.values() for r in rs), default=0)
        lines.append((worst[0] <= 3, "weak player's attempts on its hardest stage: %.1f on average (stage %s), "
                                     "%d at most" % (worst[0], worst[1], most)))
    # Every card's first fragment from a chest of a stage before the last.
    rewards = json.load(open(os.path.join(data_dir, "tetris_stagerewards.json")))
    cards = json.load(open(os.path.join(data_dir, "army_cards.json")))["armyDataSOList"]
    levels = json.load(open(os.path.join(data_dir, "tetris_leveldata.json")))
    last = max(l["id"] for l in levels)
    first_chest = {}
    for r in sorted(rewards, key=lambda r: r["id"]):
        for item in r["halfRewardData"] + r["finishRewardData"]:
            first_chest.setdefault(item["rewardID"], r["id"])
    missing = [c["armyId"] for c in cards if c["armyId"] != 1001 and first_chest.get(c["armyId"], last) >= last]
    lines.append((not missing, "every card has a chest before stage %d (%s)" % (
        last, ", ".join("%d: stage %d" % (c["armyId"], first_chest.get(c["armyId"], -1)) for c in cards
                        if c["armyId"] != 1001))))
    for skill in skills:
        docs = camp(skill)
        before_last = []
        for d in docs:
            st = [s for s in d.get("stages", []) if s["stage"] == last - 1]
            if st:
                frag = st[0]["cardFragments"]
                lv = st[0]["cardLevels"]
                before_last.append(all(lv.get(str(c["armyId"]), 0) > 0 or frag.get(str(c["armyId"]), 0) > 0
                                       for c in cards))
        lines.append((before_last and all(before_last),
                      "%s player holds every card (or its fragments) before the last stage: %d/%d seeds" % (
                          skill, sum(before_last), len(docs))))
    for skill in skills:
        rows = stage_rows(results.get((skill, "probe"), []))
        shares = [mean(hit_share(r) for r in rows[st]) for st in sorted(rows)]
        drops = [st for st in range(1, len(shares)) if shares[st] + 1e-9 < shares[st - 1]]
        lines.append((not drops, "%s player without purchases: tower hit per stage %s%s" % (
            skill, " ".join("%.0f" % (100 * s) for s in shares),
            "" if not drops else " (falls at stage %s)" % ", ".join(map(str, drops)))))
    # Battles of casual length: the first battle of each stage the probe won, at x1.
    for skill in skills:
        rows = stage_rows(results.get((skill, "probe"), []))
        minutes = {st: mean(r["battles"][0]["seconds"] for r in rs if r["battles"][0]["outcome"] == "won") / 60.0
                   for st, rs in rows.items() if any(r["battles"][0]["outcome"] == "won" for r in rs)}
        if minutes:
            longest = max(minutes, key=lambda st: minutes[st])
            first = minutes.get(1, 0.0)
            lines.append((2.0 <= first <= 3.0 and minutes[longest] <= 5.0,
                          "%s player's won battles: stage 1 %.1f min (target 2-3), the longest stage %d %.1f min "
                          "(target 5 at most)" % (skill, first, longest, minutes[longest])))
    # Purchases needed but not decisive: the last two stages still cost a third of the tower.
    stages_all = sorted({st for sk in skills for st in stage_rows(camp(sk))})
    for skill in skills:
        rows = stage_rows(camp(skill))
        shares = []
        for st in stages_all[-2:]:
            won = [r["battles"][-1] for r in rows.get(st, []) if r["won"]]
            shares.append(mean(b.get("towerDamage", 0) / max(b["towerMaxHp"], 1) for b in won))
        if shares:
            lines.append((min(shares) >= 1.0 / 3.0, "%s player with purchases: the tower's hits in the won battle of "
                          "the last two stages %s (target a third or more)" % (
                              skill, " ".join("%.0f%%" % (100 * x) for x in shares))))
    # Never stuck by the board: no stage lost twice in a row by a full board with the tower at
    # half or more.
    for skill in skills:
        stuck = []
        for d in camp(skill):
            for st in d.get("stages", []):
                run = 0
                for b in st["battles"]:
                    full = board_lost(b) and b["towerHp"] * 2 >= b["towerMaxHp"]
                    run = run + 1 if full else 0
                    if run == 2:
                        stuck.append("seed %s stage %d" % (d.get("seed"), st["stage"]))
        lines.append((not stuck, "%s player never loses a stage twice in a row by the board with half the tower "
                      "or more left%s" % (skill, ": " + ", ".join(sorted(set(stuck))) if stuck else "")))
    print("targets")
    for ok, text in lines:
        print("  [%s] %s" % ("met" if ok else "NOT met", text))
    print()


# ---------------------------------------------------------------------------------------------
# The picture: a small RGB canvas, a 5 x 7 pixel font and a PNG writer.

FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "-": "00000 00000 00000 11111 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000", ":": "00000 01100 01100 00000 01100 01100 00000",
    "/": "00001 00010 00010 00100 01000 01000 10000", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "%": "11001 11010 00010 00100 01000 01011 10011",
    "+": "00000 00100 00100 11111 00100 00100 00000", "=": "00000 00000 11111 00000 11111 00000 00000",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = bytearray(bytes(background) * (width * height))

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(int(min(x0, x1)), 0), min(int(max(x0, x1)), self.w)
        y0, y1 = max(int(min(y0, y1)), 0), min(int(max(y0, y1)), self.h)
        row = bytes(colour) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def line(self, x0, y0, x1, y1, colour, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for k in range(steps + 1):
            x = x0 + (x1 - x0) * k / steps
            y = y0 + (y1 - y0) * k / steps
            self.rect(x - width / 2, y - width / 2, x + width / 2 + 1, y + width / 2 + 1, colour)

    def text(self, x, y, s, colour=(30, 30, 30), scale=2):
        for ch in s.upper():
            rows = FONT.get(ch, FONT[" "]).split()
            for ry, bits in enumerate(rows):
                for rx, b in enumerate(bits):
                    if b == "1":
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, colour)
            x += 6 * scale
        return x

    @staticmethod
    def text_width(s, scale=2):
        return len(s) * 6 * scale

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


COLOURS = {"weak": (214, 96, 77), "strong": (67, 147, 195)}
GREY = (120, 120, 120)


def panel(c, box, title, stages, series, ymax, kind, ylabel_fmt="%d"):
    """One chart: `series` is a list of (label, colour, values by stage, style) with style
    'bar', 'line' or 'dash'."""
    x0, y0, x1, y1 = box
    c.text(x0, y0 - 52, title, scale=2)
    c.rect(x0, y0, x1, y1, (248, 248, 248))
    ymax = ymax or 1
    for k in range(5):
        v = ymax * k / 4
        y = y1 - (y1 - y0) * k / 4
        c.rect(x0, y, x1, y + 1, (220, 220, 220))
        label = ylabel_fmt % v
        c.text(x0 - 8 - Canvas.text_width(label), y - 7, label, GREY)
    n = len(stages)
    slot = (x1 - x0) / max(n, 1)
    for i, st in enumerate(stages):
        c.text(x0 + slot * (i + 0.5) - Canvas.text_width(str(st)) / 2, y1 + 8, str(st), GREY)
    bars = [s for s in series if s[3] == "bar"]
    bw = slot * 0.8 / max(len(bars), 1)
    for bi, (label, colour, values, style) in enumerate(bars):
        for i, v in enumerate(values):
            if v is None:
                continue
            bx = x0 + slot * (i + 0.1) + bw * bi
            c.rect(bx, y1 - (y1 - y0) * min(v, ymax) / ymax, bx + bw - 2, y1, colour)
    for label, colour, values, style in series:
        if style == "bar":
            continue
        pts = [(x0 + slot * (i + 0.5), y1 - (y1 - y0) * min(v, ymax) / ymax) for i, v in enumerate(values)
               if v is not None]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            if style == "dash":
                segs = 10
                for s in range(0, segs, 2):
                    c.line(ax + (bx - ax) * s / segs, ay + (by - ay) * s / segs, ax + (bx - ax) * (s + 1) / segs,
                           ay + (by - ay) * (s + 1) / segs, colour, 2)
            else:
                c.line(ax, ay, bx, by, colour, 3)
        for px, py in pts:
            c.rect(px - 4, py - 4, px + 5, py + 5, colour)
    # The legend, on its own line under the title.
    lx = x0
    for label, colour, values, style in series:
        c.rect(lx, y0 - 24, lx + 18, y0 - 12, colour)
        if style == "dash":
            c.rect(lx + 6, y0 - 24, lx + 12, y0 - 12, (255, 255, 255))
        lx = c.text(lx + 24, y0 - 26, label) + 22
    c.rect(x0, y1, x1, y1 + 2, (60, 60, 60))


def draw(results, skills, path):
    all_stages = sorted({s["stage"] for docs in results.values() for d in docs for s in d.get("stages", [])})
    if not all_stages:
        print("campaign: nothing to draw")
        return
    c = Canvas(1200, 1640)
    c.text(40, 24, "CAMPAIGN: %s" % ", ".join("%s player" % s for s in skills), scale=3)
    boxes = [(110, 130 + k * 380, 1160, 400 + k * 380) for k in range(4)]

    def per_stage(skill, kind, fn):
        rows = stage_rows(results.get((skill, kind), []))
        return [fn(rows[st]) if st in rows else None for st in all_stages]

    def top_of(series, least, step):
        top = max([v for _, _, vs, _ in series for v in vs if v is not None] + [least])
        return int(top * 1.05 / step + 1) * step

    attempts = [(s, COLOURS.get(s, GREY), per_stage(s, "campaign", lambda rs: mean(r["attempts"] for r in rs)), "bar")
                for s in skills]
    panel(c, boxes[0], "ATTEMPTS UNTIL THE FIRST WIN (CAMPAIGN)", all_stages, attempts, top_of(attempts, 3, 1), "bar",
          "%.0f")

    hp = []
    for s in skills:
        hp.append((s + " campaign", COLOURS.get(s, GREY),
                   per_stage(s, "campaign", lambda rs: mean(r["towerHp"] for r in rs if r["won"])
                             if any(r["won"] for r in rs) else 0), "line"))
        hp.append((s + " no purchase", COLOURS.get(s, GREY),
                   per_stage(s, "probe", lambda rs: mean(r["battles"][0]["towerHp"]
                                                         if r["battles"][0]["outcome"] == "won" else 0 for r in rs)),
                   "dash"))
    panel(c, boxes[1], "TOWER HIT POINTS LEFT AT THE END (A LOST BATTLE: 0)", all_stages, hp, top_of(hp, 100, 400),
          "line")

    hits = [(s + " no purchase", COLOURS.get(s, GREY),
             per_stage(s, "probe", lambda rs: 100 * mean(hit_share(r) for r in rs)), "dash") for s in skills]
    panel(c, boxes[2], "DIFFICULTY: HITS THE TOWER TAKES, % OF ITS HIT POINTS", all_stages, hits, top_of(hits, 100, 200),
          "line", "%.0f%%")

    gold = []
    for s in skills:
        base = COLOURS.get(s, GREY)
        light = tuple(min(255, v + 90) for v in base)
        gold.append((s + " earned", base, per_stage(s, "campaign", lambda rs: mean(r["goldEarned"] for r in rs)), "bar"))
        gold.append((s + " spent", light, per_stage(s, "campaign", lambda rs: mean(r["goldSpent"] for r in rs)), "bar"))
    panel(c, boxes[3], "GOLD EARNED AND SPENT PER STAGE (CAMPAIGN)", all_stages, gold, top_of(gold, 100, 2000), "bar")
    c.text(110, boxes[3][3] + 40, "STAGE.  MEANS OVER THE SEEDS.  DASHED: EVERY STAGE ONCE, NOTHING BOUGHT.", GREY)
    c.save_png(path)
    print("campaign: the picture is in %s" % path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--seeds", default="5", help="N (seeds 1 to N), A-B, or such ranges joined by commas")
    ap.add_argument("--pace", default="", help="piece commands per second of both players (their own: empty)")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--data", default="")
    ap.add_argument("--skills", default="weak strong")
    ap.add_argument("--spend", default="loss")
    ap.add_argument("--outdir", default="")
    ap.add_argument("--plot", default="")
    ap.add_argument("--skill-steps", type=int, default=0,
                    help="also probe with the first 0..N skills owned and check what one skill moves")
    ap.add_argument("--reuse", action="store_true", help="report the runs kept in --outdir instead of running")
    a = ap.parse_args()
    skills = a.skills.split()
    try:
        seeds = parse_seeds(a.seeds)
    except ValueError as e:
        print(e, file=sys.stderr)
        return 2
    extra = ["--pace", a.pace] if a.pace else []
    outdir = a.outdir or tempfile.mkdtemp(prefix="rg-campaign-")
    os.makedirs(outdir, exist_ok=True)
    data_dir = a.data or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    try:
        results = load_kept(outdir, skills, seeds) if a.reuse else run_all(
            a.binary, skills, seeds, a.jobs, a.data, a.spend, outdir, extra)
        for skill in skills:
            print_campaign(skill, results.get((skill, "campaign"), []), seeds)
        for skill in skills:
            print_probe(skill, results.get((skill, "probe"), []), seeds)
        check_targets(results, skills, data_dir)
        if a.skill_steps > 0:
            print_skill_steps(run_skill_steps(a.binary, skills, seeds, a.jobs, a.data, outdir, extra, a.skill_steps),
                              skills, a.skill_steps, seeds)
        if a.plot:
            draw(results, skills, a.plot)
    finally:
        if not a.outdir:
            shutil.rmtree(outdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
