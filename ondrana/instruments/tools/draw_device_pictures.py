#!/usr/bin/env python3
"""Draws the layer pictures of the device status panels.

Every layer is a transparent 332 x 92 picture stacked on the panel's
background, so each drawing only covers its own corner of the strip. The
drawings are deliberately plain: outlines and marks in flat colours. Run from
anywhere; writes into ../pictures next to this script.

    python3 draw_device_pictures.py
"""

import math
import os
import struct
import zlib

W, H = 332, 92


class Canvas:
    def __init__(self, width=W, height=H):
        self.w, self.h = width, height
        self.px = bytearray(width * height * 4)

    def dot(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes(rgba)

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.dot(x, y, rgba)

    def frame(self, x0, y0, x1, y1, rgba, t=2):
        self.rect(x0, y0, x1, y0 + t, rgba)
        self.rect(x0, y1 - t, x1, y1, rgba)
        self.rect(x0, y0, x0 + t, y1, rgba)
        self.rect(x1 - t, y0, x1, y1, rgba)

    def disc(self, cx, cy, r, rgba):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, rgba)

    def ring(self, cx, cy, r, rgba, t=2):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = math.hypot(x - cx, y - cy)
                if r - t <= d <= r:
                    self.dot(x, y, rgba)

    def line(self, x0, y0, x1, y1, rgba, t=2):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(n + 1):
            x = round(x0 + (x1 - x0) * k / n)
            y = round(y0 + (y1 - y0) * k / n)
            self.rect(x - t // 2, y - t // 2, x - t // 2 + t, y - t // 2 + t, rgba)

    def triangle(self, x0, y0, x1, y1, rgba):
        # upward triangle inside the box
        for y in range(y0, y1):
            f = (y - y0) / max(1, y1 - y0 - 1)
            half = f * (x1 - x0) / 2
            mid = (x0 + x1) / 2
            for x in range(round(mid - half), round(mid + half) + 1):
                self.dot(x, y, rgba)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


INK = (60, 60, 64, 255)
GREY = (150, 150, 156, 255)
GREEN = (40, 160, 70, 255)
RED = (200, 40, 40, 255)
AMBER = (230, 150, 20, 255)
BLUE = (40, 100, 200, 255)
VIOLET = (120, 60, 180, 255)


def handheld(c, body, accent):
    c.rect(14, 16, 46, 80, body)
    c.frame(14, 16, 46, 80, INK)
    c.disc(30, 30, 6, accent)
    c.rect(20, 70, 40, 76, accent)


def background():
    c = Canvas()
    c.rect(2, 2, W - 2, H - 2, (245, 245, 247, 235))
    c.frame(0, 0, W, H, (190, 190, 196, 255))
    return c


def pictures():
    out = {}
    out["Device-Status-Disp"] = background()

    c = Canvas(); handheld(c, (220, 220, 226, 255), GREY); out["ZEZ-ZaDav"] = c
    c = Canvas(); handheld(c, (210, 225, 240, 255), BLUE); out["ZEZ-ZaDav2"] = c
    c = Canvas(); handheld(c, (235, 235, 235, 255), VIOLET); c.rect(16, 10, 44, 16, INK); out["ZEZ-ZaDav3"] = c
    c = Canvas(); c.rect(6, 40, 62, 70, (225, 225, 230, 255)); c.frame(6, 40, 62, 70, INK); c.rect(28, 24, 40, 40, GREY); out["ZEZ-QeTarvo"] = c
    c = Canvas(); c.rect(6, 30, 62, 62, (220, 222, 228, 255)); c.frame(6, 30, 62, 62, INK); c.rect(12, 44, 56, 48, INK); out["ZEZ-QeSorta"] = c
    c = Canvas(); c.rect(2, 26, 66, 66, (220, 222, 228, 255)); c.frame(2, 26, 66, 66, INK); c.rect(8, 44, 60, 48, INK); out["ZEZ-QeSortaXL"] = c
    c = Canvas(); c.disc(34, 46, 24, (230, 230, 235, 255)); c.ring(34, 46, 24, INK); c.disc(34, 46, 8, INK); out["ZEZ-QeDisplay3"] = c
    c = Canvas(); c.ring(34, 46, 22, GREY, 3); c.line(18, 30, 50, 62, GREY, 3); out["ZEZ-nodevice"] = c
    c = Canvas(); c.line(14, 84, 54, 84, GREY, 2); out["ZEZ-ZaDav-Scan"] = c

    # calibration state: a mark left of the title
    c = Canvas(); c.disc(76, 19, 6, GREEN); out["ZEZ-CALstate-true"] = c
    c = Canvas(); c.disc(76, 19, 6, RED); out["ZEZ-CALstate-false"] = c

    # warning over the device's upper corner
    c = Canvas(); c.triangle(48, 4, 68, 22, AMBER); c.rect(57, 9, 59, 16, INK); c.rect(57, 18, 59, 20, INK); out["ZEZ-Error"] = c

    # scan-mode layer: bottom left of the message area
    c = Canvas(); c.disc(85, 78, 6, INK); out["ZEZ-ZaDav-Spot"] = c
    c = Canvas(); c.line(72, 78, 98, 78, INK, 3); out["ZEZ-Single-Scan"] = c
    c = Canvas(); c.line(72, 74, 98, 74, INK, 3); c.line(72, 82, 98, 82, INK, 3); out["ZEZ-Dual-Scan"] = c
    c = Canvas(); c.frame(72, 70, 98, 88, INK); c.rect(75, 73, 95, 85, (120, 170, 230, 255)); out["ZEZ-Screen"] = c
    c = Canvas(); c.disc(85, 79, 5, AMBER); [c.line(85, 79, 85 + round(9 * math.cos(a)), 79 + round(9 * math.sin(a)), AMBER, 1) for a in [k * math.pi / 4 for k in range(8)]]; out["ZEZ-Mode-Ambient"] = c

    # condition layers: first at 104..134, second at 138..168
    def condition(x0, colour, bars):
        c = Canvas()
        c.frame(x0, 70, x0 + 30, 88, colour)
        for k in range(bars):
            c.rect(x0 + 5 + k * 7, 74, x0 + 9 + k * 7, 84, colour)
        return c

    out["ZEZ-Mode-UVcut"] = condition(104, VIOLET, 0)
    out["ZEZ-Mode-UVcut"].line(106, 86, 132, 72, VIOLET, 2)
    out["ZEZ-Mode-UVincluded"] = condition(138, VIOLET, 1)
    out["ZEZ-Mode-M0M2"] = condition(138, BLUE, 2)
    out["ZEZ-Mode-M012"] = condition(138, BLUE, 3)
    out["ZEZ-Mode-M3"] = condition(138, GREEN, 1)
    out["ZEZ-Mode-M3"].ring(153, 79, 6, GREEN, 2)
    out["ZEZ-Mode-REZ"] = condition(138, AMBER, 2)

    c = Canvas()
    for k, w in enumerate([2, 1, 3, 1, 2, 2, 1, 3, 1, 2]):
        x = 174 + k * 4
        c.rect(x, 70, x + w, 88, INK)
    out["ZEZ-QeSorta-Barcode"] = c

    c = Canvas(); c.frame(216, 70, 250, 88, GREEN); c.rect(221, 76, 245, 82, GREEN); out["ZEZ-KvGA"] = c
    c = Canvas(); c.rect(274, 68, 290, 88, (255, 255, 255, 255)); c.frame(274, 68, 290, 88, INK, 1); c.line(277, 74, 287, 74, GREY, 1); c.line(277, 78, 287, 78, GREY, 1); out["ZEZ-Page"] = c
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "pictures")
    os.makedirs(target, exist_ok=True)
    for name, canvas in pictures().items():
        with open(os.path.join(target, name + "-332x92.png"), "wb") as f:
            f.write(canvas.png())
    # The UV-cut overlay of the older strip is two pixels smaller each way.
    c = Canvas(330, 90)
    c.frame(137, 69, 167, 87, VIOLET)
    c.line(139, 85, 165, 71, VIOLET, 2)
    with open(os.path.join(target, "ZEZ-UVcut-330x90.png"), "wb") as f:
        f.write(c.png())


if __name__ == "__main__":
    main()
