#!/usr/bin/env python3
"""Draws the further pictures of the light-box measurement page.

The light box with its template taped on (lit, nothing on it), the row scan
along the template's first row, and the small page-step arrows of the
page's navigation bars. The light box is the one of
draw_lightbox_pictures.py. Writes into ../images.

    python3 draw_lightbox_page_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "display", "tools"))
from draw_device_pictures import GREEN, GREY, INK, Canvas  # noqa: E402
from draw_lightbox_pictures import H, W, light_box  # noqa: E402
from draw_panel_pictures import arrow, handheld  # noqa: E402

TAPE = (230, 200, 120, 255)


def chevron(size, left, colour, t):
    c = Canvas(size, size)
    a, b, m = size // 4, size - size // 4, size // 2
    tip, back = (a, b) if left else (b, a)
    c.line(back, a, tip, m, colour, t)
    c.line(tip, m, back, b, colour, t)
    return c


def pictures():
    out = {}

    c = Canvas(W, H)
    light_box(c, True)
    for x, y in ((30, 68), (306, 68), (30, 168), (306, 168)):
        c.rect(x, y, x + 14, y + 14, TAPE)
    out["LightBox_TemplateSetup"] = c

    c = Canvas(W, H)
    light_box(c, True)
    handheld(c, 30, 10, GREEN)
    arrow(c, 80, 88, 300, 88)
    out["LightBox_Scan"] = c

    for name, colour in (("Active", INK), ("Disabled", GREY)):
        out["Icon_PreviousStep_" + name] = chevron(24, True, colour, 3)
    # The active forward arrow is the workflow pane's.
    out["Icon_NextStep_Disabled"] = chevron(24, False, GREY, 3)
    for name, colour in (("", INK), ("-disabled", GREY)):
        out["Left-arrow" + name + "-14x14"] = chevron(14, True, colour, 2)
        out["Right-arrow" + name + "-14x14"] = chevron(14, False, colour, 2)
    return out


def main():
    target = os.path.join(HERE, "..", "images")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(target, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
