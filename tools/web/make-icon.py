#!/usr/bin/env python3
"""The page's home-screen icon, drawn here: a green bug on a night-blue tile with a
yellow grid line under it, as PNG files of the sizes given.
    tools/web/make-icon.py OUT_FOLDER 192 512"""
import math, struct, sys, zlib


def pixel(u, v):
    """The colour at (u, v), both from 0 to 1 across the icon."""
    sky, ground, body, dark, leg = (24, 28, 64), (250, 200, 40), (90, 200, 80), (20, 60, 20), (230, 240, 230)
    if v > 0.78:
        return ground if int(u * 8) % 2 == 0 or v > 0.82 else (200, 150, 20)
    cx, cy = 0.5, 0.5
    dx, dy = (u - cx) / 0.26, (v - cy) / 0.2
    if dx * dx + dy * dy <= 1:
        if abs(u - cx) < 0.012:
            return dark
        if (u - 0.42) ** 2 + (v - 0.45) ** 2 < 0.0016 or (u - 0.58) ** 2 + (v - 0.45) ** 2 < 0.0016:
            return dark
        return body
    hx, hy = (u - cx) / 0.11, (v - 0.3) / 0.08
    if hx * hx + hy * hy <= 1:
        return dark
    for side in (-1, 1):
        for k in range(3):
            y0 = 0.42 + 0.1 * k
            x0 = cx + side * 0.24
            x1 = cx + side * 0.36
            y1 = y0 + 0.06 * (k - 1)
            t = (u - x0) / (x1 - x0)
            if 0 <= t <= 1 and abs(v - (y0 + t * (y1 - y0))) < 0.015:
                return leg
        ax = cx + side * 0.06
        t = (0.3 - v) / 0.12
        if 0 <= t <= 1 and abs(u - (ax + side * 0.06 * t)) < 0.012:
            return leg
    return sky


def png(size):
    rows = b""
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes(pixel((x + 0.5) / size, (y + 0.5) / size))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


out = sys.argv[1]
for size in map(int, sys.argv[2:]):
    with open(f"{out}/icon-{size}.png", "wb") as f:
        f.write(png(size))
