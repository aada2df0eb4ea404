#!/usr/bin/python3
"""Cuts the web build's fonts down to the characters the game can show, for a smaller download:
/usr/bin/python3 tools/web/subset_fonts.py --out DIR --text FOLDER [--text FOLDER]... FONT...

The characters are printable ASCII and Latin-1, and every character in the game's sources and
assets (its texts, the debug panel's option names), so nothing it draws loses its glyph. Each font
is written to DIR under its own name. Needs Debian's python3-fonttools."""
import argparse
import logging
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".csv", ".po"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in found if c.isprintable()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--text", action="append", required=True, help="a folder of sources or assets (repeatable)")
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are not drawn from
    text = characters(args.text)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    for font_path in args.fonts:
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / pathlib.Path(font_path).name), options)
    print(f"subset_fonts: {len(args.fonts)} fonts cut to {len(text)} characters into {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
