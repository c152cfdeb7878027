#!/usr/bin/env python3
"""Draws the display patch-set page's pictures (its title icon and the
disabled states of the four mode buttons) into ondrana/display/images, with
the main window's picture class. Run once; the pictures are kept in the
repository."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tools"))
import make_frame_pictures as frames  # noqa: E402

frames.OUT = os.path.join(HERE, "..", "images")

GREY = (150, 150, 150, 255)
LIGHT = (200, 200, 200, 255)
PATCH_COLOURS = [(200, 60, 50, 255), (230, 180, 40, 255), (70, 160, 80, 255), (50, 110, 200, 255),
                 (140, 70, 170, 255), (240, 240, 240, 255), (120, 120, 120, 255), (30, 30, 30, 255),
                 (80, 200, 210, 255)]


def grid(p, x0, y0, cols, rows, size, gap, colours):
    for r in range(rows):
        for c in range(cols):
            colour = colours[(r * cols + c) % len(colours)]
            x, y = x0 + c * (size + gap), y0 + r * (size + gap)
            p.fill(x, y, x + size, y + size, colour)


def main():
    os.makedirs(frames.OUT, exist_ok=True)
    icon = frames.Picture(40, 40)
    icon.frame(1, 1, 39, 39, (60, 60, 60, 255), 2)
    grid(icon, 5, 5, 3, 3, 9, 2, PATCH_COLOURS)
    icon.save("IconPatchSet.png")

    every = frames.Picture(20, 11)
    grid(every, 0, 0, 5, 2, 3, 1, [GREY, LIGHT])
    every.save("IconAllPatchesDisabled_20x11.png")

    defaults = frames.Picture(15, 11)
    grid(defaults, 0, 0, 4, 2, 3, 1, [GREY])
    defaults.save("IconGenPatchesDisabled_15x11.png")

    spot = frames.Picture(9, 13)
    spot.polygon([(4.5, 0), (9, 8), (4.5, 13), (0, 8)], GREY)
    spot.save("IconSpotColorsDisabled_9x13.png")

    image = frames.Picture(24, 16)
    image.frame(0, 0, 24, 16, GREY, 1)
    image.polygon([(2, 14), (9, 5), (14, 11), (17, 8), (22, 14)], LIGHT)
    image.disc(18, 4.5, 2.5, GREY)
    image.save("Icon_ImageDisabled_24x16.png")


if __name__ == "__main__":
    main()
