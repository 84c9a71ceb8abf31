#!/usr/bin/python3
"""Cuts the game's CJK font down to the characters its texts use, for the browser build.

Every character of the authored data (data/*.json: the texts of both languages, names, tips)
and of the string literals in the game's sources (a toast or two are written in code), plus
printable ASCII, is kept; everything else in the font is dropped. Run by the web build:

    font-subset.py FONT FACE OUT SOURCE_DIR
"""
import pathlib
import re
import sys

from fontTools import subset

CODE_FOLDERS = ["app", "scenes", "powerups", "army", "enemies", "units", "board", "core",
                "progression", "ui", "platform", "config", "common", "art", "engine"]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(source_dir: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update("…·×—“”‘’、。，！？：；（）《》【】「」")
    for path in sorted((source_dir / "data").glob("*.json")):
        chars.update(path.read_text(encoding="utf-8"))
    for folder in CODE_FOLDERS:
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for literal in LITERAL.findall(path.read_text(encoding="utf-8", errors="replace")):
                chars.update(literal)
    return {c for c in chars if c >= " " and c != "\x7f"}


def main(argv) -> int:
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    font, face, out, source_dir = argv[1], int(argv[2]), argv[3], pathlib.Path(argv[4])
    chars = characters(source_dir)
    options = subset.Options()
    options.font_number = face
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    try:
        loaded = subset.load_font(font, options)
    except (OSError, Exception) as error:  # fontTools raises its own kinds for a bad file
        print(f"font-subset: cannot read the font {font}: {error}", file=sys.stderr)
        return 1
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)
    print(f"font-subset: {len(chars)} characters kept in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
