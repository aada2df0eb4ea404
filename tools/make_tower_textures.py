#!/usr/bin/env python3
"""Writes the striped watch-tower textures of the newer colour configurations (16 x 16 RGB PNGs in
assets/Textures/Stages), two colours in a checker of four-pixel bands.
Run from the repository root:  python3 tools/make_tower_textures.py"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Textures", "Stages")
STRIPES = {
    "TowerStripesMorning": ((60, 110, 70), (250, 235, 190)),
    "TowerStripesDesert": ((150, 70, 40), (245, 215, 150)),
    "TowerStripesSnow": ((170, 40, 50), (245, 248, 255)),
    "TowerStripesNeon": ((40, 20, 80), (60, 250, 220)),
}


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


for name, (dark, light) in STRIPES.items():
    data = png(16, 16, lambda x, y: dark if (x // 4 + y // 4) % 2 == 0 else light)
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(data)
