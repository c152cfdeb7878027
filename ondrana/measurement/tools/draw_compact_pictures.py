#!/usr/bin/env python3
"""Draws the pictures of the compact spectrophotometer's pages.

The instrument is a round body with a mode dial on its left side; from top
to bottom the dial's positions are projector, ambient, calibrate and
emissive. Each device picture shows the instrument in one position with its
scene (calibration plate, display, projection screen, room light). The
targets mark one dial position and the arrows show the turn towards it; both
are transparent layers of the device picture's size, painted over it at
(0, 0). Same line style as the measurement panels'
pictures. Writes into ../images/compact.

    python3 draw_compact_pictures.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "instruments", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "display", "tools"))
from draw_device_pictures import AMBER, BLUE, GREEN, GREY, INK, RED, Canvas  # noqa: E402
from draw_panel_pictures import LIGHT, WHITE, monitor  # noqa: E402

W, H = 400, 240
BODY = (78, 82, 90, 255)
DIAL = (120, 124, 132, 255)
CX, CY, R = 120, 125, 62
# dial positions, top to bottom, as angles (degrees, counter-clockwise from east)
POSITIONS = {"projector": 140, "ambient": 165, "calibrate": 190, "emissive": 215}
DIAL_R = R + 16


def position(name, radius=DIAL_R):
    a = math.radians(POSITIONS[name])
    return round(CX + radius * math.cos(a)), round(CY - radius * math.sin(a))


def instrument(c, mode):
    c.disc(CX, CY, R, BODY)
    c.ring(CX, CY, R, INK, 3)
    c.disc(CX, CY, 18, BLUE)
    c.ring(CX, CY, 18, INK, 2)
    for name in POSITIONS:
        x, y = position(name)
        c.disc(x, y, 5, GREY)
    # the dial's pointer at the chosen position
    x, y = position(mode, R - 4)
    c.line(CX, CY, x, y, WHITE, 4)
    x, y = position(mode)
    c.disc(x, y, 6, GREEN)


def calibration_plate(c):
    c.rect(230, 150, 370, 200, (210, 210, 214, 255))
    c.frame(230, 150, 370, 200, INK, 2)
    c.rect(280, 160, 320, 190, WHITE)


def device_pictures():
    out = {}
    c = Canvas(W, H)
    calibration_plate(c)
    instrument(c, "calibrate")
    out["DorraCalibrate"] = c

    c = Canvas(W, H)
    monitor(c, 220, 30, 385, 160)
    instrument(c, "emissive")
    out["DorraEmissive"] = c

    c = Canvas(W, H)
    c.rect(220, 20, 385, 140, WHITE)
    c.frame(220, 20, 385, 140, INK, 3)
    c.line(302, 140, 302, 200, INK, 3)
    c.line(302, 200, 272, 215, INK, 3)
    c.line(302, 200, 332, 215, INK, 3)
    instrument(c, "projector")
    out["DorraProjector"] = c

    c = Canvas(W, H)
    c.disc(310, 60, 26, LIGHT)
    c.ring(310, 60, 26, INK, 2)
    for dx, dy in ((-46, 0), (46, 0), (0, 46), (-34, 34), (34, 34)):
        c.line(310 + dx // 2, 60 + dy // 2, 310 + dx, 60 + dy, AMBER, 2)
    instrument(c, "ambient")
    out["DorraAmbient"] = c
    return out


def target(name):
    c = Canvas(W, H)
    x, y = position(name)
    c.ring(x, y, 13, RED, 3)
    c.ring(x, y, 9, (255, 255, 255, 200), 2)
    return c


def arc_arrow(start, end):
    """An arrow along the dial's outer arc from one position to another."""
    c = Canvas(W, H)
    a0, a1 = POSITIONS[start], POSITIONS[end]
    radius = DIAL_R + 20
    steps = 24
    points = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        points.append((round(CX + radius * math.cos(a)), round(CY - radius * math.sin(a))))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, RED, 4)
    x, y = points[-1]
    c.disc(x, y, 7, RED)
    return c


def main():
    target_dir = os.path.join(HERE, "..", "images", "compact")
    os.makedirs(target_dir, exist_ok=True)
    pictures = device_pictures()
    for name in POSITIONS:
        pictures["Target" + name.capitalize()] = target(name)
    pictures["ArrowCalibrateFromAbove"] = arc_arrow("projector", "calibrate")
    pictures["ArrowCalibrateFromBelow"] = arc_arrow("emissive", "calibrate")
    pictures["ArrowEmissiveFromAbove"] = arc_arrow("calibrate", "emissive")
    for name, canvas in pictures.items():
        with open(os.path.join(target_dir, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
