#!/usr/bin/env python3
"""Draws the REZ page's pictures (the selection marker and the "not
generated" sign of the grey chart, the four grey-standard swatches) into
ondrana/printerprofile/images, with the main window's picture class. Run
once; the pictures are kept in the repository."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tools"))
import make_frame_pictures as frames  # noqa: E402

frames.OUT = os.path.join(HERE, "..", "images")

MARKER = (230, 40, 40, 255)
SIGN = (200, 50, 50, 255)


def main():
    os.makedirs(frames.OUT, exist_ok=True)
    # A ring-like frame the scene stretches over one patch.
    marker = frames.Picture(60, 40)
    marker.frame(0, 0, 60, 40, MARKER, 4)
    marker.save("REZ_Selector_2.png")

    # A struck-through circle.
    sign = frames.Picture(60, 60)
    sign.ring(30, 30, 27, 6, SIGN)
    sign.polygon([(12, 16), (16, 12), (48, 44), (44, 48)], SIGN)
    sign.save("REZ_No.png")

    frames.swatch("N8.png", (188, 188, 187))
    frames.swatch("N6_5.png", (141, 142, 142))
    frames.swatch("N5.png", (91, 94, 95))
    frames.swatch("N3_5.png", (47, 51, 54))


if __name__ == "__main__":
    main()
