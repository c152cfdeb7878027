#!/usr/bin/env python3
"""Draws the pictures of the light-box pages and of the film status rows.

The status rows' pending and current arrows (24 x 24, beside the done tick
drawn for the widgets), the light box with the handheld on its template,
light off and on, the handheld's ambient head aimed at a viewing light box,
and the two steps of taking the handheld off the scanning table and
plugging it in. Writes into ../images (the status rows' arrows into ../../widgets/images/Transmissive).

    python3 draw_lightbox_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "display", "tools"))
from draw_device_pictures import AMBER, BLUE, GREY, INK, Canvas  # noqa: E402
from draw_panel_pictures import LIGHT, arrow, handheld  # noqa: E402

W, H = 350, 200
WHITE = (250, 250, 250, 255)
BOX = (120, 124, 132, 255)
DARK_SURFACE = (190, 192, 196, 255)
LIT_SURFACE = (255, 247, 215, 255)
TABLE = (210, 212, 218, 255)


def row_arrow(colour):
    c = Canvas(24, 24)
    c.rect(4, 10, 14, 14, colour)
    for k in range(8):
        c.rect(14, 4 + k, 15 + k, 20 - k, colour)
    return c


def light_box(c, lit):
    c.rect(20, 60, 330, 190, BOX)
    c.frame(20, 60, 330, 190, INK, 3)
    surface = LIT_SURFACE if lit else DARK_SURFACE
    c.rect(34, 72, 316, 178, surface)
    # The template's cells.
    for col in range(10):
        x = 40 + col * 27
        c.line(x, 76, x, 174, GREY, 1)
    for row in range(5):
        y = 76 + row * 24
        c.line(40, y, 310, y, GREY, 1)
    if lit:
        for x in (60, 175, 290):
            c.line(x, 55, x - 10, 20, AMBER, 2)
            c.line(x, 55, x + 10, 20, AMBER, 2)


def light_box_spot(lit):
    c = Canvas(W, H)
    light_box(c, lit)
    handheld(c, 150, 30, BLUE)
    return c


def viewing_box():
    c = Canvas(W, H)
    c.rect(170, 20, 335, 185, BOX)
    c.frame(170, 20, 335, 185, INK, 3)
    c.rect(182, 32, 323, 173, LIT_SURFACE)
    c.disc(252, 102, 28, LIGHT)
    handheld(c, 40, 40, WHITE)
    # The ambient head's dome, aimed at the box.
    c.disc(63, 35, 14, WHITE)
    c.ring(63, 35, 14, INK, 2)
    arrow(c, 100, 100, 160, 100)
    return c


def scanning_table(c):
    c.rect(20, 110, 330, 185, TABLE)
    c.frame(20, 110, 330, 185, INK, 3)
    c.rect(40, 95, 310, 112, GREY)


def remove_from_table():
    c = Canvas(W, H)
    scanning_table(c)
    handheld(c, 150, 5, BLUE)
    arrow(c, 230, 80, 300, 20)
    return c


def attach_usb():
    c = Canvas(W, H)
    handheld(c, 60, 30, BLUE)
    # The cable from the handheld to the computer.
    c.line(83, 160, 83, 185, INK, 4)
    c.line(83, 185, 250, 185, INK, 4)
    c.rect(240, 60, 330, 130, (215, 228, 245, 255))
    c.frame(240, 60, 330, 130, INK, 3)
    c.rect(244, 175, 262, 195, GREY)
    return c


def pictures():
    return {
        "MeasureRowArrow.png": row_arrow((170, 170, 176, 255)),
        "MeasureRowArrow_Done.png": row_arrow((255, 255, 255, 255)),
        "LightBox_Spot_LightOff.png": light_box_spot(False),
        "LightBox_Spot_LightOn.png": light_box_spot(True),
        "MeasureLightBox.png": viewing_box(),
        # Named as the pages ask for them; the image readers go by content.
        "ZaDav_Remove_ifrom_Tarvo.jpeg": remove_from_table(),
        "ZaDav_attach_USB.jpeg": attach_usb(),
    }


# The status rows' arrows are the widgets' pictures: the printer lighting page
# shows the rows too.
ROW_ARROWS = ("MeasureRowArrow.png", "MeasureRowArrow_Done.png")


def main():
    target = os.path.join(HERE, "..", "images")
    rows = os.path.join(HERE, "..", "..", "widgets", "images", "Transmissive")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(rows if name in ROW_ARROWS else target, name), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
