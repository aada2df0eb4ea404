#!/usr/bin/env python3
"""The set-piece table of docs/game.md, made from the templates: one row per template under
assets/Prefabs/Props with a CoursePiece, from its _summary and _placement.

    python3 tools/set_piece_table.py          rewrites the table in docs/game.md
    python3 tools/set_piece_table.py --check  exits 1, saying so, when the table is not that
"""
import glob
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DOC = os.path.join(ROOT, "docs", "game.md")
BEGIN, END = "<!-- set-piece table begin -->\n", "<!-- set-piece table end -->\n"


def table(root):
    rows = ["| Template | What it is | How to place and wire it |\n", "|---|---|---|\n"]
    for path in sorted(glob.glob(os.path.join(root, "assets", "Prefabs", "Props", "*.json"))):
        with open(path, encoding="utf-8") as f:
            components = json.load(f).get("components", [])
        for c in components:
            if c.get("type") == "CoursePiece":
                name = os.path.splitext(os.path.basename(path))[0]
                rows.append(f"| `{name}` | {c.get('_summary', '')} | {c.get('_placement', '')} |\n")
    return "".join(rows)


def main():
    with open(DOC, encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"{DOC}: no {BEGIN.strip()} ... {END.strip()}")
    head, rest = text.split(BEGIN, 1)
    current, tail = rest.split(END, 1)
    made = table(ROOT)
    if "--check" in sys.argv[1:]:
        if current != made:
            print("docs/game.md's set-piece table is not the templates' CoursePiece rows; make it again with:\n"
                  "  python3 tools/set_piece_table.py\nwhat the templates say:\n" + made)
            return 1
        return 0
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + made + END + tail)
    return 0


if __name__ == "__main__":
    sys.exit(main())
