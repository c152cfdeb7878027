#!/usr/bin/env python3
"""Draws the pictures of the instrument measurement panels.

Plain line drawings in flat colours on transparent ground: a monitor, a
projection screen, a sheet of paper, the colorimeter (a puck with its
diffuser) and the handheld (a slim body with its head). The 350 x 200 size is
the panel's smallest picture area. Writes into ../images/panels.

    python3 draw_panel_pictures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "instruments", "tools"))
from draw_device_pictures import AMBER, BLUE, GREEN, GREY, INK, RED, Canvas  # noqa: E402

W, H = 350, 200
WHITE = (252, 252, 252, 255)
PAPER = (246, 244, 236, 255)
LIGHT = (255, 220, 90, 255)
SCREEN = (215, 228, 245, 255)


def monitor(c, x0=150, y0=20, x1=330, y1=140):
    c.rect(x0, y0, x1, y1, SCREEN)
    c.frame(x0, y0, x1, y1, INK, 4)
    c.rect((x0 + x1) // 2 - 8, y1, (x0 + x1) // 2 + 8, y1 + 25, INK)
    c.rect((x0 + x1) // 2 - 40, y1 + 25, (x0 + x1) // 2 + 40, y1 + 31, INK)


def projection_screen(c):
    c.rect(150, 15, 335, 135, WHITE)
    c.frame(150, 15, 335, 135, INK, 3)
    c.line(242, 135, 242, 185, INK, 3)
    c.line(242, 185, 212, 195, INK, 3)
    c.line(242, 185, 272, 195, INK, 3)


def paper(c):
    c.rect(175, 60, 305, 180, PAPER)
    c.frame(175, 60, 305, 180, GREY, 2)
    for y in (85, 105, 125, 145):
        c.line(195, y, 285, y, (200, 198, 190, 255), 1)


def lamp(c):
    c.disc(255, 40, 22, LIGHT)
    c.ring(255, 40, 22, INK, 2)
    for dx, dy in ((-40, 0), (40, 0), (0, 40), (-30, 30), (30, 30)):
        c.line(255 + dx // 2, 40 + dy // 2, 255 + dx, 40 + dy, AMBER, 2)


def colorimeter(c, cx=80, cy=100, diffuser_on=False, facing=True):
    c.disc(cx, cy, 38, (70, 72, 78, 255))
    c.ring(cx, cy, 38, INK, 3)
    c.disc(cx, cy, 12, BLUE if facing else GREY)
    if diffuser_on:
        c.disc(cx, cy, 20, WHITE)
        c.ring(cx, cy, 20, GREY, 2)
    else:
        # the diffuser swung to the rear
        c.rect(cx - 8, cy - 62, cx + 8, cy - 36, WHITE)
        c.frame(cx - 8, cy - 62, cx + 8, cy - 36, GREY, 2)


def handheld(c, x0=40, y0=40, head=BLUE):
    c.rect(x0, y0, x0 + 46, y0 + 130, (80, 84, 92, 255))
    c.frame(x0, y0, x0 + 46, y0 + 130, INK, 3)
    c.rect(x0 + 8, y0 + 112, x0 + 38, y0 + 124, head)
    c.disc(x0 + 23, y0 + 30, 8, GREEN)


def calibration_plate(c):
    c.rect(30, 150, 140, 185, (210, 210, 214, 255))
    c.frame(30, 150, 140, 185, INK, 2)
    c.rect(70, 155, 100, 180, WHITE)


def arrow(c, x0, y0, x1, y1):
    c.line(x0, y0, x1, y1, RED, 4)
    c.disc(x1, y1, 6, RED)


def sm_pictures():
    out = {}

    c = Canvas(W, H)
    colorimeter(c, diffuser_on=True)
    lamp(c)
    out["QeD3-AmbientMeasurement_sm"] = c

    c = Canvas(W, H)
    colorimeter(c, 200, 110, diffuser_on=True)
    lamp(c)
    out["QeD3-AmbientMode_sm"] = c

    c = Canvas(W, H)
    monitor(c)
    colorimeter(c, 240, 80)
    arrow(c, 120, 40, 200, 60)
    out["QeD3-DisplayMeasure01_sm"] = c

    c = Canvas(W, H)
    projection_screen(c)
    colorimeter(c, 70, 110)
    arrow(c, 115, 100, 145, 80)
    out["QeD3-ProjectorMeasure01_sm"] = c

    c = Canvas(W, H)
    paper(c)
    lamp(c)
    colorimeter(c, 80, 110)
    out["QeD3-WhitePaper_sm"] = c

    c = Canvas(W, H)
    monitor(c)
    c.rect(205, 45, 275, 115, WHITE)
    c.frame(205, 45, 275, 115, GREY, 2)
    colorimeter(c, 240, 80)
    out["QeD3-DisplayCal_White_sm"] = c

    c = Canvas(W, H)
    monitor(c)
    handheld(c, 215, 30)
    out["DevicePage_sm"] = c

    c = Canvas(W, H)
    projection_screen(c)
    handheld(c, 40, 30)
    c.rect(30, 165, 100, 175, INK)
    out["ProjectorDevicePage_sm"] = c

    c = Canvas(W, H)
    handheld(c, 62, 20)
    calibration_plate(c)
    out["QeP_Calibrating_sm"] = c

    c = Canvas(W, H)
    handheld(c, 62, 20, head=WHITE)
    lamp(c)
    out["QeP_AmbientLight_sm"] = c

    c = Canvas(W, H)
    monitor(c)
    c.rect(205, 45, 275, 115, WHITE)
    handheld(c, 217, 10)
    out["QeP_MonitorCal_white_sm"] = c

    c = Canvas(W, H)
    paper(c)
    lamp(c)
    handheld(c, 60, 30)
    out["QeP_WhitePaper_sm"] = c

    c = Canvas(W, H)
    handheld(c, 152, 10)
    calibration_plate(c)
    arrow(c, 130, 120, 100, 150)
    out["Calibrate_Instruction"] = c
    return out


def icons():
    out = {}
    c = Canvas(32, 32)
    c.disc(16, 16, 13, GREEN)
    c.line(9, 16, 14, 22, WHITE, 3)
    c.line(14, 22, 23, 10, WHITE, 3)
    out["InstrumentStatus_Connected"] = c

    c = Canvas(24, 24)
    c.triangle(1, 2, 23, 22, AMBER)
    c.rect(11, 8, 13, 16, INK)
    c.rect(11, 18, 13, 20, INK)
    out["warning"] = c

    c = Canvas(27, 27)
    c.ring(13, 13, 11, AMBER, 3)
    c.rect(12, 6, 15, 15, AMBER)
    c.rect(12, 18, 15, 21, AMBER)
    out["Update-27x27 Kopie"] = c

    c = Canvas(64, 64)
    c.ring(32, 32, 28, RED, 6)
    c.line(14, 50, 50, 14, RED, 6)
    out["REZ_No"] = c
    return out


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "panels")
    os.makedirs(target, exist_ok=True)
    for name, canvas in {**sm_pictures(), **icons()}.items():
        with open(os.path.join(target, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
