#!/usr/bin/env python3
"""Draws the pictures of the table's spot page (written into ../images).

The table alone with a piece of unprinted film under the arm, the table
with the light box and its taped template, and the same with the box
switched off (its lamp strip dark, a crossed bulb). Named as the page asks
for them; the image readers go by content.

    python3 draw_table_spot_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
from draw_device_pictures import AMBER, INK, RED, Canvas  # noqa: E402
from draw_table_light_box_pictures import BACK, BOX, FILM, SIDE, arm, light_box, table  # noqa: E402

TEMPLATE = (250, 250, 250, 255)
DARK = (70, 72, 78, 255)


def template(c, top):
    # The printed template taped on the box: a grid with cross marks.
    c.rect(50, top - 4, 240, top, TEMPLATE)
    for k in range(8):
        x = 56 + k * 25
        c.line(x, top - 4, x, top, INK, 1)
    for x in (62, 228):
        c.line(x - 4, top - 2, x + 4, top - 2, RED, 1)


def blank_media():
    c = Canvas(SIDE, SIDE)
    c.rect(0, 0, SIDE, SIDE, BACK)
    table(c)
    # The film's back upwards in the middle of the table, the head over it.
    c.rect(95, 244, 195, 250, FILM)
    c.frame(95, 244, 195, 250, INK, 1)
    arm(c, 150, 145)
    return c


def box_with_template(off):
    c = Canvas(SIDE, SIDE)
    c.rect(0, 0, SIDE, SIDE, BACK)
    table(c)
    light_box(c, 200, 50, False)
    if off:
        # No light: the rays wiped, the lamp strip dark.
        c.rect(40, 168, 250, 197, BACK)
        c.rect(42, 206, 248, 214, DARK)
        c.ring(145, 60, 18, AMBER, 3)
        c.line(127, 42, 163, 78, RED, 4)
        c.line(163, 42, 127, 78, RED, 4)
    template(c, 200)
    arm(c, 120, 145)
    return c


PICTURES = {
    "Tarvo_Measure_BlankMedia": lambda: blank_media(),
    "Tarvo_with_LightBox_and_Template": lambda: box_with_template(False),
    "Tarvo_with_LightBox_and_Template_2": lambda: box_with_template(True),
}


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "images")
    os.makedirs(target, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(target, name + ".jpeg"), "wb") as f:
            f.write(draw().png())


if __name__ == "__main__":
    main()
