#!/usr/bin/env python3
"""Draws the pictures of the film chart measurement page.

The film turned over for its back spot (the handheld on the bare back of
the substrate, away from the light box) and the printed chart laid on the
lit light box with the handheld scanning its first row. The light box is
the one of the light-box pages' tool. Writes into ../images.

    python3 draw_film_measurement_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "lightbox", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "display", "tools"))
from draw_device_pictures import GREEN, INK, Canvas  # noqa: E402
from draw_lightbox_pictures import H, W, light_box  # noqa: E402
from draw_panel_pictures import arrow, handheld  # noqa: E402

FILM = (236, 238, 242, 255)
PATCHES = [(40, 120, 200, 255), (200, 60, 90, 255), (240, 210, 60, 255), (60, 170, 110, 255), (90, 90, 90, 255)]


def film(c, x0, y0, x1, y1, printed):
    c.rect(x0, y0, x1, y1, FILM)
    c.line(x0, y0, x1, y0, INK, 1)
    c.line(x0, y1, x1, y1, INK, 1)
    c.line(x0, y0, x0, y1, INK, 1)
    c.line(x1, y0, x1, y1, INK, 1)
    if not printed:
        return
    size = 22
    for row in range(3):
        for column in range(9):
            x, y = x0 + 12 + column * (size + 4), y0 + 12 + row * (size + 4)
            c.rect(x, y, x + size, y + size, PATCHES[(row * 9 + column) % len(PATCHES)])


def pictures():
    out = {}
    # The back of the film on the desk: no light box, nothing printed.
    c = Canvas(W, H)
    film(c, 40, 60, 310, 180, False)
    handheld(c, 120, 40, GREEN)
    out["MeasureMaterialReverse"] = c

    # The chart on the lit box, the first row scanned.
    c = Canvas(W, H)
    light_box(c, True)
    film(c, 40, 60, 310, 150, True)
    handheld(c, 30, 10, GREEN)
    arrow(c, 80, 84, 300, 84)
    out["LightBox_Chart_Scan"] = c
    return out


def main():
    target = os.path.join(HERE, "..", "images")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(target, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
