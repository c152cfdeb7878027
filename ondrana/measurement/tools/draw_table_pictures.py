#!/usr/bin/env python3
"""Draws the picture of the scanning table's instruction page.

The table seen from above at a slant: its bed with a printed chart of colour
patches laid on it, the arm across the bed with the handheld riding on it, in
the line style of the instrument pictures. Writes into ../images/tables.

    python3 draw_table_pictures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "instruments", "tools"))
from draw_device_pictures import BLUE, GREY, INK, Canvas  # noqa: E402

W, H = 700, 400
BED = (226, 228, 232, 255)
PAPER = (248, 247, 242, 255)
INKS = [(0, 160, 225, 255), (230, 0, 126, 255), (255, 230, 0, 255), (40, 40, 40, 255),
        (120, 190, 80, 255), (240, 120, 40, 255), (140, 90, 170, 255), (200, 200, 200, 255)]


def table(c):
    # The bed and its rails.
    c.rect(40, 60, 660, 360, BED)
    c.frame(40, 60, 660, 360, INK, 4)
    c.rect(40, 40, 660, 60, GREY)
    c.frame(40, 40, 660, 60, INK, 3)


def chart(c):
    c.rect(110, 100, 590, 330, PAPER)
    c.frame(110, 100, 590, 330, INK, 2)
    for row in range(8):
        for column in range(16):
            x0, y0 = 130 + column * 28, 118 + row * 25
            colour = INKS[(row * 3 + column) % len(INKS)]
            c.rect(x0, y0, x0 + 22, y0 + 19, colour)


def arm(c):
    # The arm spans the bed; the handheld sits on it over a patch row.
    c.rect(330, 44, 370, 372, (90, 94, 102, 255))
    c.frame(330, 44, 370, 372, INK, 3)
    c.rect(318, 180, 382, 236, BLUE)
    c.frame(318, 180, 382, 236, INK, 3)
    c.ring(350, 208, 9, INK, 3)
    c.line(350, 196, 350, 220, INK, 1)
    c.line(338, 208, 362, 208, INK, 1)


def picture():
    c = Canvas(W, H)
    table(c)
    chart(c)
    arm(c)
    return c


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "tables")
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "Tarvo2_3_Graphic_for_Basic_Mode.png"), "wb") as f:
        f.write(picture().png())


if __name__ == "__main__":
    main()
