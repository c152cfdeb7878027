#!/usr/bin/env python3
"""Draws the pictures of the film test chart pages.

The cut-area frame laid over the light-box template (a dashed cutting line
round a light panel), the icons of the three film materials (clear film,
translucent film and textile) and the second chart page's yellow warning
sign. Writes into ../images.

    python3 draw_film_chart_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
from draw_device_pictures import Canvas  # noqa: E402

CLEAR = (0, 0, 0, 0)
CUT = (60, 60, 60, 255)
PANEL = (255, 251, 235, 120)
INK = (70, 74, 82, 255)
SHEET = (214, 228, 240, 255)
MILK = (236, 236, 232, 255)
CLOTH = (176, 150, 120, 255)


def cut_area():
    c = Canvas(600, 400)
    c.rect(0, 0, 600, 400, CLEAR)
    c.rect(10, 10, 590, 390, PANEL)
    for x in range(0, 600, 24):
        c.rect(x, 0, min(x + 12, 600), 3, CUT)
        c.rect(x, 397, min(x + 12, 600), 400, CUT)
    for y in range(0, 400, 24):
        c.rect(0, y, 3, min(y + 12, 400), CUT)
        c.rect(597, y, 600, min(y + 12, 400), CUT)
    return c


def icon(fill, weave=False, shade=False):
    c = Canvas(40, 40)
    c.rect(0, 0, 40, 40, CLEAR)
    c.rect(6, 6, 34, 34, fill)
    c.frame(6, 6, 34, 34, INK, 2)
    if shade:
        for y in range(10, 32, 6):
            c.rect(10, y, 30, y + 2, (210, 210, 204, 255))
    if weave:
        for x in range(10, 32, 6):
            c.rect(x, 8, x + 2, 32, (140, 116, 90, 255))
        for y in range(10, 32, 6):
            c.rect(8, y, 32, y + 2, (150, 126, 98, 255))
    if not weave and not shade:
        c.line(10, 28, 18, 12, (255, 255, 255, 255), 2)
    return c


def warning_sign():
    c = Canvas(48, 44)
    c.rect(0, 0, 48, 44, CLEAR)
    c.triangle(2, 2, 46, 42, (244, 196, 48, 255))
    c.rect(22, 14, 26, 30, INK)
    c.rect(22, 33, 26, 37, INK)
    return c


def main():
    out = os.path.join(HERE, "..", "images")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "TestChartCutArea.png": cut_area(),
        "Icon_ClearMedia.png": icon(SHEET),
        "Icon_TranslucentMedia.png": icon(MILK, shade=True),
        "Icon_Fabric.png": icon(CLOTH, weave=True),
        "yellowwarning.png": warning_sign(),
    }
    for name, canvas in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
