#!/usr/bin/env python3
"""Checks every #include of src/ and app/ against the include map of docs/architecture.md.

The map is the table between the "include-map" markers there: one row per library, with its
folders under src/ (app/ is the folder of `app`) and the libraries it may include directly; what
those may include, it may include too. An include that leaves the map is printed as file:line,
and the exit code is 1.

usage: check_includes.py [ROOT]   (ROOT: the repository, default the one this file is in)
"""
import os
import re
import sys

MAP_FILE = os.path.join("docs", "architecture.md")
BEGIN, END = "<!-- include-map begin -->", "<!-- include-map end -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
NAME = re.compile(r"`([^`]+)`")


def read_map(root):
    """({library: libraries it may include directly}, {folder: its library})."""
    with open(os.path.join(root, MAP_FILE), encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"{MAP_FILE}: no table between {BEGIN} and {END}")
    below, library_of = {}, {}
    for line in text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not NAME.fullmatch(cells[0]):
            continue  # the header, its rule, or prose
        library = NAME.fullmatch(cells[0]).group(1)
        below[library] = set(NAME.findall(cells[2]))
        for folder in NAME.findall(cells[1]):
            library_of[folder] = library
    return below, library_of


def closure(below):
    """{library: every library it may include}, itself among them."""
    reach = {}

    def visit(library, trail):
        if library in reach:
            return reach[library]
        if library in trail:
            sys.exit(f"{MAP_FILE}: the map goes round in a circle: {' -> '.join(trail + [library])}")
        found = {library}
        for lower in below[library]:
            if lower not in below:
                sys.exit(f"{MAP_FILE}: '{library}' may include '{lower}', which has no row of its own")
            found |= visit(lower, trail + [library])
        reach[library] = found
        return found

    for library in below:
        visit(library, [])
    return reach


def folder_of(path, library_of):
    """The map's folder a path under src/ lies in (the longest that prefixes it), or None."""
    parts = path.replace(os.sep, "/").split("/")
    for n in range(len(parts) - 1, 0, -1):
        if "/".join(parts[:n]) in library_of:
            return "/".join(parts[:n])
    return None


def sources(root):
    for top in ("src", "app"):
        for dirpath, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(dirpath, name)


def check(root):
    below, library_of = read_map(root)
    reach = closure(below)
    problems = []
    for path in sources(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        folder = "app" if rel.startswith("app/") else folder_of(rel[len("src/"):], library_of)
        if folder not in library_of:
            problems.append(f"{rel}: its folder has no row in the include map of {MAP_FILE}")
            continue
        own = library_of[folder]
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                include = m.group(1)
                # app/ is one folder: its web/ files include the launcher's headers by name too.
                beside = os.path.exists(os.path.join(os.path.dirname(path), include)) or (
                    folder == "app" and os.path.exists(os.path.join(root, "app", include)))
                target = folder if beside else folder_of(include, library_of)
                if target is None:
                    problems.append(f'{rel}:{number}: "{include}" is in no folder of the include map')
                elif library_of[target] not in reach[own]:
                    problems.append(f'{rel}:{number}: {own} may not include "{include}" ({library_of[target]} is not below it)')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the map of {MAP_FILE}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
