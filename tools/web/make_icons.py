#!/usr/bin/env python3
"""Draws the web app's home-screen icons into web/icons/ from the desktop icon's drawing.

The same picture as packaging/nozzle-dash.png, sampled at each size (4 samples a pixel), plus a
maskable one: the picture shrunk into the safe middle of a square of the page's colour, since
launchers cut maskable icons to their own shapes (standard library only):
    python3 tools/web/make_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "icon"))
import make_icon  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "web", "icons"))
BACKGROUND = (16, 36, 63)  # the page's background_color
SAFE_SHARE = 0.78  # of the side: inside the circle launchers keep


def sample(x, y, size, scale):
    """The desktop icon's colour at a point of a size x size icon, the picture scaled by scale."""
    unit = make_icon.SIZE / (size * scale)
    offset = make_icon.SIZE / 2 - size / 2 * unit
    total = [0.0, 0.0, 0.0, 0.0]
    for sx in (0.25, 0.75):
        for sy in (0.25, 0.75):
            px = offset + (x + sx) * unit - 0.5
            py = offset + (y + sy) * unit - 0.5
            r, g, b, a = make_icon.pixel(px, py)
            for i, v in enumerate((r * a, g * a, b * a, a)):
                total[i] += v / 4
    alpha = total[3]
    if alpha <= 0:
        return (0, 0, 0, 0)
    return tuple(int(round(c / alpha)) for c in total[:3]) + (int(round(alpha)),)


def over(colour, background):
    alpha = colour[3] / 255
    return tuple(int(round(c * alpha + b * (1 - alpha))) for c, b in zip(colour[:3], background)) + (255,)


def draw(size, maskable):
    scale = SAFE_SHARE if maskable else 1.0
    rows = []
    for y in range(size):
        row = [sample(x, y, size, scale) for x in range(size)]
        rows.append([over(p, BACKGROUND) for p in row] if maskable else row)
    return make_icon.png(size, size, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        path = os.path.join(OUT, name)
        with open(path, "wb") as f:
            f.write(draw(size, maskable))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
