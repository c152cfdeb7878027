#!/usr/bin/env python3
"""Draws the light-box pictures and instruction movie frames of the table.

Pictures (written into ../images): the three light boxes of the light-box
dialog, a low-profile LED box, a high-profile box lifted to the table's arm
by spacers, and a box with raised edges, crossed out.

Movie frames (written into the given folder as frame000.png ...): the same
scenes with the table's arm moving over the box, one short movie per name;
the build encodes them into the program's movies.

    python3 draw_table_light_box_pictures.py
    python3 draw_table_light_box_pictures.py --frames NAME FOLDER
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
from draw_device_pictures import AMBER, BLUE, GREY, INK, RED, Canvas  # noqa: E402

SIDE = 290
FRAMES = 20
BACK = (236, 238, 242, 255)
BOX = (120, 124, 132, 255)
LIT = (255, 247, 215, 255)
TABLE = (200, 204, 212, 255)
SPACER = (90, 150, 90, 255)
FILM = (214, 228, 240, 255)


def light_box(c, top, height, edges):
    c.rect(30, top, 260, top + height, BOX)
    c.frame(30, top, 260, top + height, INK, 3)
    c.rect(42, top + 6, 248, top + 14, LIT)
    if edges:
        c.rect(30, top - 22, 42, top, BOX)
        c.rect(248, top - 22, 260, top, BOX)
        c.frame(30, top - 22, 42, top, INK, 2)
        c.frame(248, top - 22, 260, top, INK, 2)
    for x in (80, 145, 210):
        c.line(x, top - 4, x - 8, top - 30, AMBER, 2)
        c.line(x, top - 4, x + 8, top - 30, AMBER, 2)


def table(c):
    # The table's base and its two columns carrying the arm.
    c.rect(10, 250, 280, 270, TABLE)
    c.frame(10, 250, 280, 270, INK, 2)
    c.rect(14, 110, 26, 250, TABLE)
    c.rect(264, 110, 276, 250, TABLE)


def arm(c, y, head_x):
    c.rect(14, y, 276, y + 12, GREY)
    c.frame(14, y, 276, y + 12, INK, 2)
    c.rect(head_x - 12, y + 12, head_x + 12, y + 40, BLUE)
    c.frame(head_x - 12, y + 12, head_x + 12, y + 40, INK, 2)


def film(c, top):
    c.rect(60, top - 3, 230, top, FILM)


def cross(c):
    c.line(40, 40, 250, 250, RED, 6)
    c.line(250, 40, 40, 250, RED, 6)


def scene(name, t):
    """The scene of a movie (or, at t None, the still picture)."""
    c = Canvas(SIDE, SIDE)
    c.rect(0, 0, SIDE, SIDE, BACK)
    table(c)
    head = 60 + round(170 * (t if t is not None else 0.5))
    if name == "Low_Profile_LightBox":
        light_box(c, 200, 50, False)
        arm(c, 120, head)
    elif name in ("HighProfile_Spacer", "HighProfile_Template_Spacer"):
        # The spacers lift the arm above the taller box.
        light_box(c, 170, 80, False)
        for x in (14, 264):
            c.rect(x, 98, x + 12, 110, SPACER)
        arm(c, 86, head)
        if name == "HighProfile_Template_Spacer":
            for k in range(7):
                c.line(60 + k * 28, 166, 60 + k * 28, 160, INK, 1)
    elif name == "LightBox_wtih_Edge":
        light_box(c, 200, 50, True)
        arm(c, 120, head)
        if t is None or t > 0.5:
            cross(c)
    elif name == "LightBox_Placement":
        # The box slides under the arm.
        shift = round(120 * (1 - (t if t is not None else 1)))
        c2 = Canvas(SIDE, SIDE)
        c2.px[:] = c.px
        light_box(c, 200, 50, False)
        if shift:
            c.px[:] = c2.px
            c.rect(30 + shift, 200, min(SIDE, 260 + shift), 250, BOX)
            c.frame(30 + shift, 200, min(SIDE, 260 + shift), 250, INK, 3)
        arm(c, 120, 60)
    else:  # Tarvo_with_LigtBox_and_Chart
        light_box(c, 200, 50, False)
        film(c, 200)
        arm(c, 120, head)
    return c


STILLS = ("Low_Profile_LightBox", "HighProfile_Spacer", "LightBox_wtih_Edge")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--frames":
        name, folder = sys.argv[2], sys.argv[3]
        os.makedirs(folder, exist_ok=True)
        for k in range(FRAMES):
            with open(os.path.join(folder, "frame%03d.png" % k), "wb") as f:
                f.write(scene(name, k / (FRAMES - 1)).png())
        return
    target = os.path.join(HERE, "..", "images")
    os.makedirs(target, exist_ok=True)
    for name in STILLS:
        # Named as the dialog asks for them; the image readers go by content.
        with open(os.path.join(target, name + ".jpeg"), "wb") as f:
            f.write(scene(name, None).png())


if __name__ == "__main__":
    main()
