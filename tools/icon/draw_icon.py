#!/usr/bin/env python3
"""Draws the game's launcher icon: a truck with its trailer on a road, on an amber tile.

    python3 tools/icon/draw_icon.py           writes dist/icons/hicolor/*/apps/haulbay.*
    python3 tools/icon/draw_icon.py --check   only compares them; exit 1 when one differs

One drawing, described once as shapes on a 256-unit square, is written as an SVG (the scalable
icon) and rasterised natively at every size of the hicolor theme, so the small sizes stay crisp
rather than being shrunk from the large one. Each shape is a signed distance (negative inside);
a pixel's cover is read off the distance at its centre, which gives clean anti-aliased edges
without any library. Only the standard library is used, and a run gives the same pixels.
"""
import argparse
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "dist", "icons", "hicolor"))
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
UNITS = 256.0  # the drawing's square

PALETTE = {
    "tile": (0xF2, 0xA5, 0x16),
    "road": (0x3A, 0x41, 0x50),
    "lane": (0xF4, 0xF1, 0xE6),
    "trailer": (0xF5, 0xF3, 0xEC),
    "stripe": (0x2F, 0x7F, 0xC1),
    "cab": (0xD8, 0x34, 0x2C),
    "window": (0xA6, 0xD8, 0xEE),
    "lamp": (0xFF, 0xE3, 0x8C),
    "chassis": (0x25, 0x29, 0x33),
    "tyre": (0x1E, 0x21, 0x28),
    "hub": (0xC4, 0xC8, 0xD0),
}


class Box:
    """A rounded rectangle from (x0, y0) to (x1, y1), corners of radius r."""

    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r

    def bounds(self):
        return self.x0, self.y0, self.x1, self.y1

    def distance(self, x, y):
        cx, cy = (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2
        hx, hy = (self.x1 - self.x0) / 2 - self.r, (self.y1 - self.y0) / 2 - self.r
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r

    def svg(self, fill, extra=""):
        return (f'<rect x="{self.x0:g}" y="{self.y0:g}" width="{self.x1 - self.x0:g}" '
                f'height="{self.y1 - self.y0:g}" rx="{self.r:g}" fill="{fill}"{extra}/>')


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def bounds(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def distance(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r

    def svg(self, fill, extra=""):
        return f'<circle cx="{self.cx:g}" cy="{self.cy:g}" r="{self.r:g}" fill="{fill}"{extra}/>'


class Clipped:
    """A shape kept only inside the tile (the road band ends at the tile's rounded corners)."""

    def __init__(self, shape, clip):
        self.shape, self.clip = shape, clip

    def bounds(self):
        a, b = self.shape.bounds(), self.clip.bounds()
        return max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])

    def distance(self, x, y):
        return max(self.shape.distance(x, y), self.clip.distance(x, y))

    def svg(self, fill, extra=""):
        return self.shape.svg(fill, ' clip-path="url(#tile)"' + extra)


TILE = Box(16, 16, 240, 240, 44)
WHEEL_Y = 170
# Back to front: the tile, its road, the lane marks, then the rig from the trailer to the cab.
DRAWING = [
    (TILE, "tile"),
    (Clipped(Box(0, 178, 256, 256), TILE), "road"),
    (Box(34, 207, 74, 215, 4), "lane"),
    (Box(108, 207, 148, 215, 4), "lane"),
    (Box(182, 207, 222, 215, 4), "lane"),
    (Box(30, 72, 152, 158, 7), "trailer"),
    (Box(30, 128, 152, 138, 0), "stripe"),
    (Box(30, 152, 218, 166, 5), "chassis"),
    (Box(156, 92, 218, 160, 14), "cab"),
    (Box(180, 102, 208, 126, 6), "window"),
    (Box(210, 138, 220, 149, 3), "lamp"),
]
for wx in (62, 100, 190):
    DRAWING.append((Circle(wx, WHEEL_Y, 17), "tyre"))
    DRAWING.append((Circle(wx, WHEEL_Y, 7), "hub"))


def render(size):
    """RGBA rows of the drawing at size x size pixels."""
    scale = size / UNITS
    rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for shape, colour in DRAWING:
        r, g, b = (c / 255.0 for c in PALETTE[colour])
        x0, y0, x1, y1 = shape.bounds()
        px0, py0 = max(0, int(x0 * scale) - 1), max(0, int(y0 * scale) - 1)
        px1, py1 = min(size, int(math.ceil(x1 * scale)) + 1), min(size, int(math.ceil(y1 * scale)) + 1)
        for py in range(py0, py1):
            uy = (py + 0.5) / scale
            row = py * size
            for px in range(px0, px1):
                cover = 0.5 - shape.distance((px + 0.5) / scale, uy) * scale
                if cover <= 0.0:
                    continue
                a = 1.0 if cover >= 1.0 else cover
                dst = rgba[row + px]
                out = a + dst[3] * (1.0 - a)
                keep = dst[3] * (1.0 - a)
                dst[0] = (r * a + dst[0] * keep) / out
                dst[1] = (g * a + dst[1] * keep) / out
                dst[2] = (b * a + dst[2] * keep) / out
                dst[3] = out
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            for v in rgba[py * size + px]:
                row.append(int(round(v * 255.0)))
        rows.append(bytes(row))
    return rows


def png_bytes(rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_rows(data):
    """The pixel rows of a PNG as this script writes it (8-bit RGBA, no row filters), else None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not header or header[2:] != (8, 6, 0, 0, 0):
        return None
    width, height = header[0], header[1]
    try:
        raw = zlib.decompress(idat)
    except zlib.error:
        return None
    stride = width * 4 + 1
    if len(raw) != stride * height:
        return None
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        if line[0] != 0:
            return None
        rows.append(bytes(line[1:]))
    return rows


def svg_text():
    hexes = {k: "#%02x%02x%02x" % v for k, v in PALETTE.items()}
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             "  <defs>", '    <clipPath id="tile">', "      " + TILE.svg("#000"), "    </clipPath>",
             "  </defs>"]
    parts += ["  " + shape.svg(hexes[colour]) for shape, colour in DRAWING]
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed icons")
    ap.add_argument("--out", default=OUT, help="hicolor folder to write or check")
    args = ap.parse_args()

    differ = []
    svg_path = os.path.join(args.out, "scalable", "apps", "haulbay.svg")
    wanted_svg = svg_text()
    if args.check:
        try:
            with open(svg_path, encoding="utf-8") as f:
                if f.read() != wanted_svg:
                    differ.append(svg_path)
        except OSError:
            differ.append(svg_path)
    else:
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(wanted_svg)

    for size in SIZES:
        path = os.path.join(args.out, f"{size}x{size}", "apps", "haulbay.png")
        rows = render(size)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if png_rows(f.read()) != rows:
                        differ.append(path)
            except OSError:
                differ.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(png_bytes(rows, size))

    if differ:
        for path in differ:
            print(f"{path}: differs from what tools/icon/draw_icon.py draws (run it and commit)",
                  file=sys.stderr)
        return 1
    if args.check:
        print(f"The {len(SIZES)} icon sizes and the scalable icon match the drawing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
