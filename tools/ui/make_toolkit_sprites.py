#!/usr/bin/env python3
"""Makes the UI toolkit's gauge sprites under assets/Textures/UI: a rounded bar per fill level
(low red, middle amber, high green), each shaded light at the top and darker at the bottom.

    python3 tools/ui/make_toolkit_sprites.py
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 64, 24
LEVELS = {
    "GaugeLow": (0.92, 0.26, 0.22),
    "GaugeMid": (1.00, 0.70, 0.12),
    "GaugeHigh": (0.25, 0.80, 0.35),
}


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside_rounded(x, y, radius):
    cx = min(max(x + 0.5, radius), WIDTH - radius)
    cy = min(max(y + 0.5, radius), HEIGHT - radius)
    distance = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    return max(0.0, min(1.0, radius - distance + 0.5))


def bar(color):
    rows = []
    for y in range(HEIGHT):
        shade = 1.25 - 0.5 * y / (HEIGHT - 1)  # first row is the top
        row = []
        for x in range(WIDTH):
            r, g, b = (min(255, int(c * shade * 255)) for c in color)
            row += [r, g, b, int(255 * inside_rounded(x, y, HEIGHT / 2))]
        rows.append(row)
    return png(WIDTH, HEIGHT, rows)


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Textures", "UI")
    for name, color in LEVELS.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(bar(color))


if __name__ == "__main__":
    main()
