"""The store's pictures as PNG files: item icons, the players' portraits and the cards that promote
the maker's other games. Named after the sprites the scenes use; drawn flat with numpy, four
samples a pixel, and written by our own PNG writer so the bytes never change."""
import os
import struct
import sys
import zlib

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import textures  # noqa: E402
from textures import rgb  # noqa: E402

SS = 2   # samples per pixel along each axis


def write_png(path, img):
    """IMG (h, w, 4) in 0..1 as an 8-bit RGBA PNG with no timestamp or other chunks."""
    h, w = img.shape[:2]
    data = (np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8)
    raw = b"".join(b"\x00" + data[y].tobytes() for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(png)
    print("wrote", path)


class Canvas:
    """A picture drawn at SS times its size, in coordinates of the final pixels."""

    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.img = np.zeros((h * SS, w * SS, 4))
        if bg is not None:
            self.img[:, :, :3] = rgb(bg)
            self.img[:, :, 3] = 1
        y, x = np.mgrid[0:h * SS, 0:w * SS]
        self.x, self.y = (x + 0.5) / SS, (y + 0.5) / SS

    def fill(self, mask, color, alpha=1.0):
        c = rgb(color) if isinstance(color, str) else np.asarray(color)
        a = mask * alpha
        self.img[:, :, :3] = self.img[:, :, :3] * (1 - a[:, :, None]) + c * a[:, :, None]
        self.img[:, :, 3] = self.img[:, :, 3] * (1 - a) + a

    def circle(self, cx, cy, r):
        return ((self.x - cx) ** 2 + (self.y - cy) ** 2 <= r * r).astype(float)

    def ellipse(self, cx, cy, rx, ry):
        return (((self.x - cx) / rx) ** 2 + ((self.y - cy) / ry) ** 2 <= 1).astype(float)

    def rect(self, x0, y0, x1, y1, r=0.0):
        dx = np.maximum(np.maximum(x0 + r - self.x, self.x - (x1 - r)), 0)
        dy = np.maximum(np.maximum(y0 + r - self.y, self.y - (y1 - r)), 0)
        inside = (self.x >= x0) & (self.x <= x1) & (self.y >= y0) & (self.y <= y1)
        return (inside & (dx * dx + dy * dy <= r * r + 1e-9)).astype(float)

    def poly(self, pts):
        """Even-odd fill of the polygon PTS."""
        inside = np.zeros(self.x.shape, bool)
        n = len(pts)
        for i in range(n):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            cond = (y0 > self.y) != (y1 > self.y)
            xs = (x1 - x0) * (self.y - y0) / ((y1 - y0) if y1 != y0 else 1e-9) + x0
            inside ^= cond & (self.x < xs)
        return inside.astype(float)

    def gradient(self, top, bottom):
        t = (self.y / self.h)[:, :, None]
        self.img[:, :, :3] = rgb(top) * (1 - t) + rgb(bottom) * t
        self.img[:, :, 3] = 1

    def text(self, s, cx, cy, px, color):
        """Centred capitals from the sign font, PX final pixels per font pixel."""
        w = textures.text_width(s, px * SS)
        layer = np.zeros((self.h * SS, self.w * SS, 4))
        textures.text(layer, s, int(cx * SS - w / 2), int(cy * SS - 3.5 * px * SS), px * SS, np.ones(3))
        self.fill(layer[:, :, 0], color)

    def done(self):
        h, w = self.h, self.w
        img = self.img.reshape(h, SS, w, SS, 4)
        a = img[:, :, :, :, 3:].mean(axis=(1, 3))
        rgbsum = (img[:, :, :, :, :3] * img[:, :, :, :, 3:]).mean(axis=(1, 3))
        out = np.zeros((h, w, 4))
        out[:, :, :3] = np.where(a > 0, rgbsum / np.maximum(a, 1e-9), 0)
        out[:, :, 3:] = a
        return out


def badge(c, color, ring="#ffffff"):
    c.fill(c.circle(128, 128, 124), ring)
    c.fill(c.circle(128, 128, 114), color)


def health():
    c = Canvas(256, 256)
    c.fill(c.rect(24, 56, 232, 224, 28), "#f2f2f2")
    c.fill(c.rect(88, 30, 168, 70, 14), "#9a9a9a")
    c.fill(c.rect(102, 42, 154, 58, 6), "#f2f2f2")
    c.fill(c.rect(108, 84, 148, 204, 6), "#d02a2a")
    c.fill(c.rect(68, 124, 188, 164, 6), "#d02a2a")
    c.fill(c.rect(24, 56, 232, 224, 28) * (c.y > 200), "#b8b8b8", 0.6)
    return c.done()


def grenade():
    c = Canvas(256, 256)
    c.fill(c.ellipse(128, 150, 78, 92), "#4a5a3a")
    for y in (110, 150, 190):
        c.fill(c.rect(56, y - 4, 200, y + 4) * c.ellipse(128, 150, 78, 92), "#36422a")
    for x in (100, 156):
        c.fill(c.rect(x - 4, 62, x + 4, 240) * c.ellipse(128, 150, 78, 92), "#36422a")
    c.fill(c.rect(98, 40, 158, 72, 6), "#7a8088")
    c.fill(c.poly([(150, 44), (214, 70), (206, 150), (192, 150), (196, 82), (146, 64)]), "#9aa0a8")
    c.fill(c.circle(86, 48, 20) - c.circle(86, 48, 12), "#c8a050")
    return c.done()


def coins():
    c = Canvas(256, 256)
    for i, (x, y) in enumerate(((92, 176), (164, 176), (128, 120))):
        for k in range(4):
            yy = y - k * 12
            c.fill(c.ellipse(x, yy + 6, 58, 24), "#b07a10")
            c.fill(c.ellipse(x, yy, 58, 24), "#f0c020")
        c.fill(c.ellipse(x, y - 36, 40, 15), "#ffd84a")
    c.text("5", 128, 84, 4, "#b07a10")
    return c.done()


def video():
    c = Canvas(256, 256)
    c.fill(c.rect(20, 52, 236, 204, 24), "#2f9e4a")
    c.fill(c.poly([(104, 84), (104, 172), (176, 128)]), "#ffffff")
    return c.done()


def portrait(helmet, face, shirt, extra=None):
    c = Canvas(256, 256)
    badge(c, "#6a8aa8")
    inside = c.circle(128, 128, 114)
    c.fill(c.ellipse(128, 250, 96, 80) * inside, shirt)
    c.fill(c.rect(112, 150, 144, 190) * inside, face)
    c.fill(c.ellipse(128, 118, 46, 54), face)
    for x in (110, 146):
        c.fill(c.rect(x - 6, 112, x + 6, 120), "#202020")
    if helmet == "helmet":
        c.fill(c.ellipse(128, 92, 56, 40) * (c.y < 100), "#4a5a3a")
        c.fill(c.rect(68, 92, 188, 102, 4), "#3a4a2a")
    elif helmet == "boonie":
        c.fill(c.ellipse(128, 90, 82, 16), "#8a7a52")
        c.fill(c.ellipse(128, 78, 46, 28) * (c.y < 90), "#8a7a52")
    else:
        c.fill(c.ellipse(128, 80, 48, 26) * (c.y < 92), "#2a1e18")
    if extra == "scope":
        c.fill(c.rect(150, 170, 240, 184, 4) * inside, "#2c2e32")
        c.fill(c.rect(176, 158, 206, 170, 3) * inside, "#2c2e32")
    return c.done()


def card(title, sub, sky, ground, shape):
    c = Canvas(512, 256)
    c.gradient(sky[0], sky[1])
    c.fill(c.rect(0, 170, 512, 256), ground)
    shape(c)
    c.fill(c.rect(0, 0, 512, 64), "#000000", 0.35)
    c.text(title, 256, 32, 4, "#ffffff")
    c.fill(c.rect(170, 206, 342, 244, 12), "#f0c020")
    c.text(sub, 256, 225, 3, "#202020")
    return c.done()


def ferry(c):
    c.fill(c.poly([(110, 150), (420, 150), (390, 196), (140, 196)]), "#e8e8e8")
    c.fill(c.rect(150, 110, 360, 150, 6), "#f2f2f2")
    c.fill(c.rect(200, 82, 320, 112, 6), "#f2f2f2")
    for x in range(164, 350, 24):
        c.fill(c.rect(x, 120, x + 14, 134, 3), "#30465c")
    c.fill(c.rect(292, 56, 312, 84), "#d02a2a")
    c.fill(c.rect(110, 176, 420, 184), "#1f5fa8")
    for x in range(0, 512, 40):
        c.fill(c.ellipse(x + 20, 204, 22, 4), "#ffffff", 0.5)


def tow_truck(c):
    c.fill(c.rect(120, 118, 220, 176, 10), "#f0b020")
    c.fill(c.rect(132, 126, 190, 150, 4), "#30465c")
    c.fill(c.rect(220, 140, 400, 176, 4), "#5a5f66")
    c.fill(c.poly([(250, 140), (262, 140), (380, 80), (372, 70)]), "#30343a")
    c.fill(c.rect(372, 70, 378, 130), "#30343a")
    c.fill(c.rect(360, 128, 392, 136, 2), "#30343a")
    for x in (160, 330, 370):
        c.fill(c.circle(x, 180, 20), "#202024")
        c.fill(c.circle(x, 180, 9), "#c8ccd2")
    c.fill(c.rect(150, 110, 190, 118, 3), "#f06a1a")


def night_bus(c):
    for i in range(12):
        c.fill(c.circle(30 + i * 41, 20 + (i * 37) % 50 + 70, 2), "#ffffff", 0.8)
    c.fill(c.circle(440, 96, 24), "#f4f1e8")
    c.fill(c.rect(90, 108, 420, 182, 14), "#2b6fd9")
    for x in range(110, 380, 38):
        c.fill(c.rect(x, 118, x + 28, 146, 4), "#ffe8a0")
    c.fill(c.rect(392, 118, 414, 160, 4), "#ffe8a0")
    c.fill(c.rect(408, 160, 420, 172, 3), "#fff6c0")
    c.fill(c.poly([(420, 160), (512, 150), (512, 190), (420, 176)]), "#fff6c0", 0.25)
    for x in (150, 360):
        c.fill(c.circle(x, 184, 18), "#202024")
        c.fill(c.circle(x, 184, 8), "#c8ccd2")


PICTURES = {
    "item-health": health,
    "item-grenade": grenade,
    "item-coins": coins,
    "iconCoins": coins,
    "item-video": video,
    "player-soldier": lambda: portrait("helmet", "#f0c8a0", "#4a5a3a"),
    "player-sniper": lambda: portrait("boonie", "#c8906a", "#6a7a4a", "scope"),
    "player-spare": lambda: portrait("helmet", "#7a4e34", "#5c5f66"),
    "promo-ferry-captain": lambda: card("FERRY CAPTAIN", "PLAY NOW", ("#6ab0e8", "#cfe6f4"), "#1f5fa8", ferry),
    "promo-tow-truck-heroes": lambda: card("TOW TRUCK HEROES", "PLAY NOW", ("#f0a860", "#f4e0b0"), "#45474d",
                                           tow_truck),
    "promo-night-bus-driver": lambda: card("NIGHT BUS DRIVER", "PLAY NOW", ("#101830", "#30406a"), "#26262a",
                                           night_bus),
}


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(os.path.dirname(os.path.dirname(textures.ART)), "assets", "models")
    only = set(argv[1:])
    for name, fn in PICTURES.items():
        if only and name not in only:
            continue
        write_png(os.path.join(out, "icons", name + ".png"), fn())


main()
