#!/usr/bin/env python3
"""Draws the game's 256x256 icon into assets/Textures/UI/AppIcon.png (standard library only): the
window's icon, and the desktop icon that cmake --install puts in place.

A pink runner's head and nozzle on a blue disc, with a swirl of swallowed dots:
    python3 tools/icon/make_icon.py
"""
import math
import os
import struct
import zlib

SIZE = 256
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Textures", "UI", "AppIcon.png"))


def blend(under, over, alpha):
    return tuple(int(round(u * (1 - alpha) + o * alpha)) for u, o in zip(under, over))


def coverage(distance):
    """Antialiased edge: 1 inside, 0 outside, a pixel of ramp."""
    return max(0.0, min(1.0, 0.5 - distance))


def pixel(x, y):
    cx, cy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
    colour = (0, 0, 0, 0)
    disc = coverage(math.hypot(cx, cy) - 120)
    if disc > 0:
        colour = (42, 120, 220, int(255 * disc))
    rgb, a = colour[:3], colour[3]
    # the swirl of swallowed dots, growing toward the nozzle
    for k in range(7):
        angle = 2.4 + k * 0.55
        radius = 88 - k * 9
        dx, dy = cx - radius * math.cos(angle), cy - radius * math.sin(angle)
        c = coverage(math.hypot(dx, dy) - (5 + k * 1.5))
        if c > 0:
            rgb, a = blend(rgb, (255, 214, 64), c), max(a, int(255 * c))
    # the nozzle: a cyan ring to the right
    ring = coverage(abs(math.hypot(cx - 38, cy + 10) - 26) - 7)
    if ring > 0:
        rgb, a = blend(rgb, (40, 200, 245), ring), max(a, int(255 * ring))
    # the runner's head
    head = coverage(math.hypot(cx + 30, cy - 6) - 40)
    if head > 0:
        rgb, a = blend(rgb, (255, 92, 168), head), max(a, int(255 * head))
    return (*rgb, a)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))
    print(os.path.relpath(OUT))


if __name__ == "__main__":
    main()
