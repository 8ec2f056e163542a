#!/usr/bin/env python3
"""Draws the built-in page footer logo, orvanto_logo.png: a small bar-chart mark
and the word ORVANTO on a transparent ground, 128 x 32 pixels.

The program embeds the PNG when it is built; run this only to change the logo:
    python3 libschedule/resources/make_logo.py
Standard library only (zlib, struct), so the same bytes come out everywhere.
"""

import os
import struct
import zlib

WIDTH, HEIGHT = 128, 32

AXIS = (64, 64, 64, 255)
BAR = (46, 109, 180, 255)
CRITICAL = (224, 123, 36, 255)
TEXT = (48, 48, 48, 255)

GLYPHS = {
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}


def fill(pixels, left, top, right, bottom, colour):
    """Paints the rectangle from (left, top) up to but not including (right, bottom)."""
    for y in range(top, bottom):
        for x in range(left, right):
            pixels[y][x] = colour


def draw_mark(pixels):
    fill(pixels, 2, 3, 4, 29, AXIS)
    fill(pixels, 2, 27, 31, 29, AXIS)
    fill(pixels, 6, 6, 17, 10, BAR)
    fill(pixels, 12, 13, 24, 17, BAR)
    fill(pixels, 18, 20, 30, 24, CRITICAL)


def draw_word(pixels, word, left, top, scale):
    for glyph in word:
        for row, line in enumerate(GLYPHS[glyph]):
            for column, cell in enumerate(line):
                if cell == "#":
                    x = left + column * scale
                    y = top + row * scale
                    fill(pixels, x, y, x + scale, y + scale, TEXT)
        left += 6 * scale


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
    draw_mark(pixels)
    draw_word(pixels, "ORVANTO", 40, 9, 2)
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orvanto_logo.png")
    with open(target, "wb") as out:
        out.write(png(pixels))


if __name__ == "__main__":
    main()
