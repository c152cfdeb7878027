#!/usr/bin/env python3
"""Draws the light-box pictures and instruction movie frames of the table.

Pictures (written into ../images): the three light boxes of the light-box
dialog, a low-profile LED box, a high-profile box lifted to the table's arm
by spacers, and a box with raised edges, crossed out.

The chart pages' pictures: the two instruction stills (the box placed under
the arm, the film chart on the box) and the three crop-mark template
pictures, one per corner the user teaches: the template's cross marks with
the corner's mark ringed and the arm's crosshair over it, drawn in one half
of the picture; the page writes its instruction text into the other half.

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


STILLS = ("Low_Profile_LightBox", "HighProfile_Spacer", "LightBox_wtih_Edge", "LightBox_Placement",
          "Tarvo_with_LigtBox_and_Chart")

# The crop-mark pictures: an even width, so the text of corner 3 ends 80 px
# from the right edge.
CROP_W, CROP_H = 900, 600
PAPER = (250, 250, 246, 255)
MARK = (20, 20, 24, 255)


def cross_mark(c, cx, cy, arm_len, t):
    c.rect(cx - arm_len, cy - t // 2, cx + arm_len + 1, cy - t // 2 + t, MARK)
    c.rect(cx - t // 2, cy - arm_len, cx - t // 2 + t, cy + arm_len + 1, MARK)


def crop_mark_template(corner):
    """The template on the lit box, the taught corner's cross mark ringed."""
    c = Canvas(CROP_W, CROP_H)
    c.rect(0, 0, CROP_W, CROP_H, BACK)
    half = CROP_W // 2
    # The template beside the text, which the page paints 80 px in from the
    # near edge over half the width (the left for corners 1 and 2, the
    # right for corner 3), so it ends 80 px past the middle.
    x0 = half + 110 if corner != 3 else 30
    x1 = x0 + half - 140
    y0, y1 = 70, CROP_H - 70
    c.rect(x0 - 14, y0 - 14, x1 + 14, y1 + 14, BOX)
    c.rect(x0, y0, x1, y1, LIT)
    c.rect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, PAPER)
    # The patch cells, one column in from each side the cross marks sit in.
    cols, rows = 8, 10
    cw, ch = (x1 - x0 - 40) // cols, (y1 - y0 - 40) // rows
    gx, gy = x0 + 20, y0 + 20
    for r in range(rows):
        for k in range(cols):
            c.frame(gx + k * cw, gy + r * ch, gx + (k + 1) * cw, gy + (r + 1) * ch, GREY, 1)
    marks = {1: (gx + cw + cw // 2, gy + ch // 2), 2: (gx + cw + cw // 2, gy + (rows - 1) * ch + ch // 2),
             3: (gx + (cols - 2) * cw + cw // 2, gy + (rows - 1) * ch + ch // 2)}
    for (mx, my) in marks.values():
        cross_mark(c, mx, my, min(cw, ch) // 3, 3)
    mx, my = marks.get(corner, marks[1])
    c.ring(mx, my, min(cw, ch) // 2 + 6, RED, 4)
    # The arm's crosshair over the mark.
    c.line(mx - 60, my, mx - 26, my, BLUE, 2)
    c.line(mx + 26, my, mx + 60, my, BLUE, 2)
    c.line(mx, my - 60, mx, my - 26, BLUE, 2)
    c.line(mx, my + 26, mx, my + 60, BLUE, 2)
    return c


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
    for corner in (1, 2, 3):
        name = "Crop_Mark_%d_Light_Box_Template.jpg" % corner
        with open(os.path.join(target, name), "wb") as f:
            f.write(crop_mark_template(corner).png())


if __name__ == "__main__":
    main()
