#!/usr/bin/env python3
"""Draws the device-link pages' pictures (the red, green and blue channel
swatches and the greyed profile sign of an empty selection page) into
ondrana/devicelink/images, with the main window's picture class. Run once;
the pictures are kept in the repository."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tools"))
import make_frame_pictures as frames  # noqa: E402

frames.OUT = os.path.join(HERE, "..", "images")


def main():
    os.makedirs(frames.OUT, exist_ok=True)
    frames.swatch("Red-patch-14x14.png", (220, 40, 40))
    frames.swatch("Green-patch-14x14.png", (40, 170, 70))
    frames.swatch("Blue-patch-14x14.png", (40, 80, 210))
    # A page with a folded corner, greyed: no profile chosen yet.
    sign = frames.Picture(75, 75)
    grey = (150, 150, 150, 255)
    sign.frame(14, 6, 61, 69, grey, 3)
    sign.polygon([(46, 6), (61, 21), (46, 21)], grey)
    for y in (30, 40, 50):
        sign.fill(22, y, 53, y + 3, grey)
    sign.save("Profile-icon-disabled-75x75.png")


if __name__ == "__main__":
    main()
