#!/usr/bin/env python3
# Paints the proof page's overlay (images/Tabula_Shadow_holes.png): a soft
# shadow over the target card with its 24 patches (6 x 4) cut out, shown on
# the preview once a proof was printed or saved. The engine lays the proof
# target's patches under these holes by the same figures (its proof layout):
# change both together. Run from this folder.
import struct
import zlib

W, H = 600, 400
COLS, ROWS = 6, 4
MARGIN, GAP, RADIUS = 30, 14, 10
CW = (W - 2 * MARGIN - (COLS - 1) * GAP) / COLS
CH = (H - 2 * MARGIN - (ROWS - 1) * GAP) / ROWS


def in_hole(x, y):
    for r in range(ROWS):
        for c in range(COLS):
            x0, y0 = MARGIN + c * (CW + GAP), MARGIN + r * (CH + GAP)
            if x0 <= x < x0 + CW and y0 <= y < y0 + CH:
                dx = max(x0 + RADIUS - x, 0, x - (x0 + CW - RADIUS))
                dy = max(y0 + RADIUS - y, 0, y - (y0 + CH - RADIUS))
                return dx * dx + dy * dy <= RADIUS * RADIUS
    return False


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    raw = bytearray()
    for y in range(H):
        raw.append(0)
        for x in range(W):
            if in_hole(x + 0.5, y + 0.5):
                raw += bytes((0, 0, 0, 0))
            else:
                edge = min(x, y, W - 1 - x, H - 1 - y)
                raw += bytes((20, 20, 24, 150 if edge > 8 else 110 + 5 * edge))
    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open("images/Tabula_Shadow_holes.png", "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
