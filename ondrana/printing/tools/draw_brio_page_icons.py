#!/usr/bin/env python3
# Paints the compact spectrophotometer chart page's small icons into
# images/brio: the "no printer" mark (a ring with a slash) and the page
# arrows, left and right, enabled and disabled. Run from this folder.
import math
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def save(path, size, pixel):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw += bytes(pixel(x + 0.5, y + 0.5))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + chunk(b"IEND", b""))


def no_device(x, y):
    c = 8.0
    r = math.hypot(x - c, y - c)
    ring = 5.0 <= r <= 7.0
    slash = abs((x - c) - (y - c)) / math.sqrt(2) <= 1.0 and r <= 6.5
    return (200, 40, 40, 255) if ring or slash else (0, 0, 0, 0)


def arrow(pointing_left, colour):
    def pixel(x, y):
        c = 7.0
        dx = (c - x) if pointing_left else (x - c)
        # A triangle pointing sideways: its tip at dx = 4, its back at dx = -3.
        inside = -3.0 <= dx <= 4.0 and abs(y - c) <= (4.0 - dx) * 5.0 / 7.0
        return colour + (255,) if inside else (0, 0, 0, 0)
    return pixel


def main():
    save("../images/brio/No_Device.png", 16, no_device)
    for side, left in (("Left", True), ("Right", False)):
        save("../images/brio/%s-arrow-14x14.png" % side, 14, arrow(left, (70, 70, 70)))
        save("../images/brio/%s-arrow-disabled-14x14.png" % side, 14, arrow(left, (190, 190, 190)))


if __name__ == "__main__":
    main()
