#!/usr/bin/env python3
"""Draws the picture of the measurement page's USB cable page.

The monitor seen from the side with its cable running down to a USB plug and
the computer's socket beside it, in the line style of the panel pictures.
Writes into ../images/measurement.

    python3 draw_usb_picture.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_panel_pictures import GREY, INK, WHITE, Canvas, arrow, monitor  # noqa: E402


def usb_plug(c, x0, y0):
    # Metal shell with its two contact windows, then the grip.
    c.rect(x0, y0, x0 + 34, y0 + 16, (200, 204, 210, 255))
    c.frame(x0, y0, x0 + 34, y0 + 16, INK, 2)
    c.rect(x0 + 8, y0 + 5, x0 + 13, y0 + 10, INK)
    c.rect(x0 + 21, y0 + 5, x0 + 26, y0 + 10, INK)
    c.rect(x0 + 34, y0 - 3, x0 + 70, y0 + 19, (70, 72, 78, 255))
    c.frame(x0 + 34, y0 - 3, x0 + 70, y0 + 19, INK, 2)


def socket(c, x0, y0):
    c.rect(x0, y0, x0 + 44, y0 + 28, WHITE)
    c.frame(x0, y0, x0 + 44, y0 + 28, INK, 3)
    c.rect(x0 + 6, y0 + 8, x0 + 38, y0 + 20, GREY)


def picture():
    c = Canvas(350, 200)
    monitor(c, 170, 20, 330, 130)
    # The cable from the monitor's foot to the plug.
    c.line(250, 156, 250, 176, INK, 4)
    c.line(250, 176, 150, 176, INK, 4)
    c.line(150, 176, 150, 108, INK, 4)
    c.line(150, 108, 130, 108, INK, 4)
    usb_plug(c, 60, 100)
    socket(c, 8, 94)
    arrow(c, 70, 70, 40, 90)
    return c


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "measurement")
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "USB-connect.png"), "wb") as f:
        f.write(picture().png())


if __name__ == "__main__":
    main()
