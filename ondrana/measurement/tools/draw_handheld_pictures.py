#!/usr/bin/env python3
"""Draws the pictures of the handheld measurement pages.

A printed chart on its mat with the instrument sliding along a row: the
first generation over the scanner reference drawing, the second generation
on its clipboard, the third generation on the chart alone (no backing).
350 x 200, the pages' smallest picture area. Writes into ../images.

    python3 draw_handheld_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "display", "tools"))
from draw_device_pictures import BLUE, GREEN, GREY, INK, RED, Canvas  # noqa: E402
from draw_panel_pictures import PAPER, arrow, handheld  # noqa: E402

W, H = 350, 200
INKS = [(0, 160, 220, 255), (220, 0, 130, 255), (250, 225, 0, 255), (40, 40, 40, 255)]
MAT = (225, 227, 232, 255)
CLIP = (150, 110, 70, 255)


def chart(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, PAPER)
    c.frame(x0, y0, x1, y1, GREY, 2)
    size = 14
    for row in range((y1 - y0 - 20) // (size + 4)):
        for col in range((x1 - x0 - 20) // size):
            colour = INKS[(row + col) % len(INKS)]
            x, y = x0 + 10 + col * size, y0 + 10 + row * (size + 4)
            c.rect(x + 1, y + 1, x + size - 1, y + size - 1, colour)


def pictures():
    out = {}

    c = Canvas(W, H)
    c.rect(20, 20, 330, 190, MAT)
    c.frame(20, 20, 330, 190, INK, 2)
    chart(c, 60, 40, 290, 170)
    c.line(50, 58, 300, 58, RED, 2)
    out["ScannerRefMeasure_sm"] = c

    c = Canvas(W, H)
    c.rect(40, 10, 320, 195, CLIP)
    c.rect(140, 4, 220, 22, GREY)
    chart(c, 55, 30, 305, 185)
    handheld(c, 70, 20, GREEN)
    arrow(c, 130, 60, 260, 60)
    out["QeP_ChartMeasure_sm"] = c

    c = Canvas(W, H)
    chart(c, 40, 40, 310, 185)
    handheld(c, 52, 15, BLUE)
    arrow(c, 110, 55, 280, 55)
    out["ZaDav3_Chart_Measure_NoBacker"] = c
    return out


def main():
    target = os.path.join(HERE, "..", "images")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(target, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
