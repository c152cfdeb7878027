#!/usr/bin/env python3
"""Draws the main window's plain pictures (navigation bar, workflow-selector
icons, colour-space bars, lock marks) into ondrana/app/images. Run once; the
pictures are kept in the repository."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.fill(x0, y0, x1, y0 + t, c)
        self.fill(x0, y1 - t, x1, y1, c)
        self.fill(x0, y0, x0 + t, y1, c)
        self.fill(x1 - t, y0, x1, y1, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, t, c):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - t <= d <= r:
                    self.px[y][x] = c

    def disc(self, cx, cy, r, c):
        self.ring(cx, cy, r, r, c)

    def save(self, name):
        raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


GREY = (90, 90, 90, 255)
DARK = (40, 40, 40, 255)
GREEN = (47, 110, 64, 255)


def swatch(name, colour):
    """A 14-pixel colour square with clipped corners, saved under name."""
    p = Picture(14, 14)
    p.fill(0, 0, 14, 14, colour + (255,))
    for x, y in ((0, 0), (13, 0), (0, 13), (13, 13)):
        p.dot(x, y, (0, 0, 0, 0))
    p.save(name)


def nav(name, draw):
    for suffix, colour in (("", GREY), ("-pushed", GREEN)):
        p = Picture(32, 20)
        draw(p, colour)
        p.save(name.format(suffix))


def full_screen(p, c):
    p.frame(6, 2, 26, 18, c)
    for x, y, dx, dy in ((8, 4, 1, 1), (23, 4, -1, 1), (8, 15, 1, -1), (23, 15, -1, -1)):
        for i in range(4):
            p.dot(x + i * dx, y, c)
            p.dot(x, y + i * dy, c)


def assets(p, c):
    p.frame(9, 5, 23, 18, c)
    p.frame(11, 3, 25, 16, c)
    p.fill(12, 4, 24, 15, (0, 0, 0, 0))
    p.frame(11, 3, 25, 16, c)


def help_mark(p, c):
    p.ring(16, 10, 9, 2, c)
    p.fill(15, 5, 18, 11, c)
    p.fill(15, 13, 18, 16, c)


def home(p, c):
    p.polygon([(16, 1), (27, 10), (5, 10)], c)
    p.fill(8, 10, 24, 19, c)
    p.fill(14, 13, 18, 19, (0, 0, 0, 0))


def tray(p, c, down):
    p.fill(7, 15, 25, 18, c)
    p.fill(7, 11, 9, 18, c)
    p.fill(23, 11, 25, 18, c)
    p.fill(15, 2, 18, 10, c)
    if down:
        p.polygon([(11, 9), (21, 9), (16, 14)], c)
    else:
        p.polygon([(11, 7), (21, 7), (16, 1)], c)
        p.fill(15, 7, 18, 13, c)


def display(p, c, s):
    w, h = p.w, p.h
    p.frame(int(w * 0.12), int(h * 0.08), int(w * 0.88), int(h * 0.72), c, max(1, s))
    p.fill(int(w * 0.45), int(h * 0.72), int(w * 0.55), int(h * 0.84), c)
    p.fill(int(w * 0.3), int(h * 0.84), int(w * 0.7), int(h * 0.84) + max(1, s), c)


def printer(p, c, s):
    w, h = p.w, p.h
    p.frame(int(w * 0.3), int(h * 0.06), int(w * 0.7), int(h * 0.36), c, max(1, s))
    p.fill(int(w * 0.12), int(h * 0.36), int(w * 0.88), int(h * 0.72), c)
    p.fill(int(w * 0.3), int(h * 0.6), int(w * 0.7), int(h * 0.94), (255, 255, 255, 255))
    p.frame(int(w * 0.3), int(h * 0.6), int(w * 0.7), int(h * 0.94), c, max(1, s))


def projector(p, c, s):
    w, h = p.w, p.h
    p.fill(int(w * 0.1), int(h * 0.35), int(w * 0.9), int(h * 0.8), c)
    p.disc(w * 0.68, h * 0.57, h * 0.18, (255, 255, 255, 255))
    p.ring(w * 0.68, h * 0.57, h * 0.18, max(1, s), c)


def tools(p, c, s):
    w, h = p.w, p.h
    p.polygon([(w * 0.2, h * 0.85), (w * 0.3, h * 0.95), (w * 0.75, h * 0.35), (w * 0.65, h * 0.25)], c)
    p.ring(w * 0.72, h * 0.28, h * 0.22, max(2, 2 * s), c)


def scanner(p, c, s):
    w, h = p.w, p.h
    p.fill(int(w * 0.1), int(h * 0.45), int(w * 0.9), int(h * 0.8), c)
    p.polygon([(w * 0.1, h * 0.42), (w * 0.85, h * 0.12), (w * 0.9, h * 0.2), (w * 0.2, h * 0.42)], c)
    p.fill(int(w * 0.2), int(h * 0.58), int(w * 0.8), int(h * 0.62), (255, 255, 255, 255))


def padlock(p, c):
    w, h = p.w, p.h
    p.fill(int(w * 0.2), int(h * 0.45), int(w * 0.8), h, c)
    p.ring(w / 2, h * 0.45, w * 0.28, max(1, w // 8), c)
    p.fill(int(w * 0.2), int(h * 0.45), int(w * 0.8), int(h * 0.5), c)


def main():
    os.makedirs(OUT, exist_ok=True)
    nav("Full-screen-mode{}-32x20.png", full_screen)
    nav("Assets{}-32x20.png", assets)
    nav("Help{}-32x20.png", help_mark)
    nav("Home{}-32x20.png", home)
    nav("Import-workflow{}-32x20.png", lambda p, c: tray(p, c, True))
    nav("Save-workflow{}-32x20.png", lambda p, c: tray(p, c, False))
    for name, draw in (("Display", display), ("Printer", printer), ("Projector", projector), ("Tools", tools)):
        small = Picture(39, 30)
        draw(small, DARK, 2)
        small.save(name + "-icon-39x30.png")
        if name != "Tools":
            large = Picture(87, 70)
            draw(large, DARK, 4)
            large.save(name + "_Icon_large_87x70.png")
    big = Picture(87, 70)
    scanner(big, DARK, 4)
    big.save("Scanner_Icon_large_87x70.png")
    # Colour-space bars: one block per ink, extra inks in greys.
    inks = {"C": (0, 160, 220, 255), "M": (220, 0, 130, 255), "Y": (250, 220, 0, 255), "K": (30, 30, 30, 255),
            "R": (220, 30, 30, 255), "G": (30, 170, 60, 255), "B": (30, 60, 210, 255)}
    extras = [(150, 150, 150, 255), (120, 120, 120, 255), (180, 180, 180, 255), (100, 100, 100, 255)]
    for name, blocks in (("RGB", "RGB"), ("CMYK", "CMYK"), ("CMYK1", "CMYK1"), ("CMYK12", "CMYK12"),
                         ("CMYK123", "CMYK123"), ("CMYK1234", "CMYK1234")):
        p = Picture(93, 10)
        width = 93 // len(blocks)
        for i, b in enumerate(blocks):
            colour = inks[b] if b in inks else extras[int(b) - 1]
            p.fill(i * width, 1, (i + 1) * width - 1, 9, colour)
        p.save("Colorspace-" + name + "-93x10.png")
    for name, colour in (("black", (0, 0, 0, 255)), ("white", (255, 255, 255, 255))):
        p = Picture(12, 12)
        p.polygon([(2, 9), (8, 3), (9, 4), (3, 10)], colour)
        p.fill(5, 2, 10, 4, colour)
        p.fill(8, 2, 10, 7, colour)
        p.save("Link-icon-" + name + "-12x12.png")
    lock = Picture(16, 16)
    padlock(lock, GREY)
    lock.save("lockButtonImage.png")
    mark = Picture(14, 14)
    padlock(mark, (190, 40, 40, 255))
    mark.save("Write-Protected-state-14x14.png")


if __name__ == "__main__":
    main()
