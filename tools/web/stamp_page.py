#!/usr/bin/env python3
"""Puts the page beside the engine's output and stamps the service worker with the build.

    python3 tools/web/stamp_page.py --page web --out build/web --game nozzle-dash

Copies the page (index.html, loader.js, page.css, manifest.webmanifest, icons/) from --page into
--out, then writes --out/sw.js from the page's sw.js with every served file's SHA-256 and a build
version made from them, so each build is its own cache and only its own bytes fill it.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys

PAGE_FILES = ["index.html", "loader.js", "page.css", "manifest.webmanifest"]
ENGINE_SUFFIXES = [".js", ".wasm", ".data"]
MARKER = re.compile(r"/\*BUILD\*/.*?/\*BUILD\*/", re.S)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def copy_page(page, out):
    names = list(PAGE_FILES)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for icon in sorted(os.listdir(os.path.join(page, "icons"))):
        names.append("icons/" + icon)
    for name in names:
        shutil.copyfile(os.path.join(page, name), os.path.join(out, name))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--game", required=True, help="the engine's output name, without suffix")
    options = parser.parse_args()
    engine = [options.game + suffix for suffix in ENGINE_SUFFIXES]
    missing = [name for name in engine if not os.path.isfile(os.path.join(options.out, name))]
    if missing:
        sys.exit("stamp_page.py: " + options.out + " lacks " + ", ".join(missing))
    names = copy_page(options.page, options.out) + engine
    files = {name: sha256(os.path.join(options.out, name)) for name in sorted(names)}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(options.page, "sw.js"), encoding="utf-8") as f:
        template = f.read()
    build = "/*BUILD*/" + json.dumps({"version": version, "files": files}, sort_keys=True) + "/*BUILD*/"
    worker, count = MARKER.subn(lambda _: build, template)
    if count != 1:
        sys.exit("stamp_page.py: " + options.page + "/sw.js must hold one /*BUILD*/ ... /*BUILD*/ value")
    temporary = os.path.join(options.out, "sw.js.tmp")
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(worker)
    os.replace(temporary, os.path.join(options.out, "sw.js"))
    print("web build " + version + " in " + options.out)


if __name__ == "__main__":
    main()
