#!/usr/bin/env python3
"""Draws the instrument pictures of the ambient-light and flare pages.

The colorimeter held in front of the display with its diffuser at the rear,
and the handhelds on the work surface under the room's light (ambient head
mounted) or held before the display (head off). Same line style as the
measurement panels' pictures. Writes into ../images/variants.

    python3 draw_variant_pictures.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_panel_pictures import (GREY, INK, WHITE, Canvas, arrow, colorimeter,  # noqa: E402
                                 handheld, lamp, monitor)


def desk(c, width):
    c.rect(10, 178, width - 10, 186, (150, 120, 90, 255))


def pictures():
    out = {}

    c = Canvas(350, 200)
    monitor(c)
    colorimeter(c, 70, 95)
    arrow(c, 112, 85, 145, 80)
    out["QeD3-FlareMeasure_sm"] = c

    c = Canvas(350, 200)
    desk(c, 350)
    lamp(c)
    handheld(c, 80, 40, head=WHITE)
    out["QePLuminationAmbient_sm"] = c

    c = Canvas(350, 200)
    monitor(c)
    handheld(c, 40, 30)
    arrow(c, 92, 110, 145, 90)
    out["QeP-FlareMeasure_sm"] = c

    c = Canvas(350, 200)
    monitor(c)
    handheld(c, 50, 25, head=GREY)
    arrow(c, 102, 110, 145, 90)
    out["ZaDav-FlareMeasure_sm"] = c

    c = Canvas(600, 340)
    desk(c, 600)
    c.disc(450, 70, 40, (255, 220, 90, 255))
    c.ring(450, 70, 40, INK, 3)
    handheld(c, 150, 30, head=WHITE)
    c.disc(173, 168, 14, WHITE)
    c.ring(173, 168, 14, GREY, 2)
    out["Ambient_Measure_Large"] = c

    c = Canvas(600, 340)
    monitor(c, 300, 30, 580, 250)
    handheld(c, 90, 80)
    arrow(c, 142, 160, 290, 140)
    out["ZaDav3_Flare_Measure_Screen"] = c
    return out


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "variants")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(target, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
