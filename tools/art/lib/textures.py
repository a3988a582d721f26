"""The game's textures, drawn with numpy from fixed seeds.

Each generator returns an (h, w, 4) float array of sRGB values in 0..1, top row first, at most
512x512. Liveries are named "livery_<coach>" and take their colours from the palette file.
"""
import json
import os

import numpy as np

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PALETTE = json.load(open(os.path.join(ART, "palette.json")))


def rgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def noise(size, cells, seed):
    """Smooth value noise in 0..1 that tiles, from a CELLSxCELLS grid of random values."""
    rng = np.random.default_rng(seed)
    g = rng.random((cells, cells))
    t = np.arange(size) * cells / size
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % cells
    a = g[i0][:, i0] * (1 - f)[None, :] + g[i0][:, i1] * f[None, :]
    b = g[i1][:, i0] * (1 - f)[None, :] + g[i1][:, i1] * f[None, :]
    return a * (1 - f)[:, None] + b * f[:, None]


def fbm(size, seed, octaves=(4, 8, 16, 32)):
    out = np.zeros((size, size))
    amp, total = 1.0, 0.0
    for k, c in enumerate(octaves):
        out += amp * noise(size, c, seed + k)
        total += amp
        amp *= 0.5
    return out / total


def tint(base, shade):
    """BASE colour scaled by the SHADE field, as an RGBA image."""
    img = np.clip(base[None, None, :] * shade[:, :, None], 0, 1)
    return np.concatenate([img, np.ones(shade.shape + (1,))], axis=2)


def asphalt():
    s = 256
    grain = np.random.default_rng(11).random((s, s))
    wear = fbm(s, 12)
    shade = 0.85 + 0.25 * (grain - 0.5) + 0.35 * np.clip(wear - 0.55, 0, 1)
    # A few dark tar-sealed cracks.
    x = np.arange(s)
    for k, (y0, amp, per) in enumerate([(60, 10, 90), (180, 14, 120)]):
        y = (y0 + amp * np.sin(x * 2 * np.pi / per + k)).astype(int) % s
        shade[y, x] *= 0.8
        shade[(y + 1) % s, x] *= 0.9
    return tint(rgb("#4a4c50"), shade)


def kerb():
    s = 128
    shade = 0.9 + 0.15 * fbm(s, 21)
    img = tint(rgb("#d8d6d0"), shade)
    band = (np.arange(s) // 32) % 2 == 1
    img[:, band, :3] = tint(rgb("#c83a30"), shade)[:, band, :3]
    img[:6, :, :3] *= 1.1
    return np.clip(img, 0, 1)


def grass():
    s = 256
    blades = np.random.default_rng(31).random((s, s))
    patches = fbm(s, 32)
    base = rgb("#5d9a3c") * (0.8 + 0.3 * patches[:, :, None]) + np.array([0.06, 0.05, -0.02]) * (patches[:, :, None] - 0.5)
    img = base * (0.88 + 0.2 * blades[:, :, None])
    return np.concatenate([np.clip(img, 0, 1), np.ones((s, s, 1))], axis=2)


def brick():
    s = 256
    rows, cols = 16, 8
    y, x = np.mgrid[0:s, 0:s]
    row = y * rows // s
    xs = (x + (row % 2) * (s // cols // 2)) % s
    col = xs * cols // s
    rng = np.random.default_rng(41)
    per = 0.8 + 0.35 * rng.random((rows, cols))
    shade = per[row, col] * (0.9 + 0.15 * fbm(s, 43))
    img = tint(rgb("#a8523a"), shade)
    mortar = ((y % (s // rows)) < 2) | ((xs % (s // cols)) < 2)
    img[mortar, :3] = rgb("#cfc6b4") * 0.9
    return img


def concrete():
    s = 256
    shade = 0.85 + 0.2 * fbm(s, 51) + 0.08 * (np.random.default_rng(52).random((s, s)) - 0.5)
    img = tint(rgb("#b4b2ac"), shade)
    img[::64, :, :3] *= 0.7   # slab joints
    img[:, ::64, :3] *= 0.7
    return img


def glass():
    s = 64
    y, x = np.mgrid[0:s, 0:s] / s
    streak = np.clip(1 - np.abs((x + y * 0.6) % 0.7 - 0.25) * 14, 0, 1) * 0.18
    img = np.zeros((s, s, 4))
    img[:, :, :3] = rgb("#4a6a86") * (0.8 + 0.4 * (1 - y))[:, :, None] + streak[:, :, None]
    img[:, :, 3] = 0.55 + 0.2 * streak
    return np.clip(img, 0, 1)


def tyre():
    s = 64
    y, x = np.mgrid[0:s, 0:s]
    tread = ((x // 8) % 2 == 0) ^ ((y // 16) % 2 == 0)
    shade = np.where(tread, 0.85, 1.1) * (0.95 + 0.1 * fbm(s, 61, (4, 8)))
    shade[:, :6] = 1.0   # smooth shoulders
    shade[:, -6:] = 1.0
    return tint(rgb("#2a2a2e"), shade)


def crate():
    s = 128
    y, x = np.mgrid[0:s, 0:s]
    plank = (y // 32) % 4
    rng = np.random.default_rng(71)
    per = 0.85 + 0.25 * rng.random(4)
    grain = 0.9 + 0.15 * np.sin(x * 0.35 + 3 * fbm(s, 72, (4, 8)) * 6)
    shade = per[plank] * grain
    img = tint(rgb("#b07a3c"), shade)
    img[(y % 32) < 2, :3] *= 0.5
    frame = (x < 10) | (x > s - 11) | (y < 10) | (y > s - 11)
    img[frame, :3] = rgb("#8c5a2b")
    diag = np.abs(x - y) < 6
    img[diag & ~frame, :3] = rgb("#9a6a34")
    return img


def camo(colors, seed):
    s = 128
    a, b = fbm(s, seed, (4, 8)), fbm(s, seed + 9, (4, 8))
    img = np.zeros((s, s, 4))
    img[:, :, 3] = 1
    img[:, :, :3] = rgb(colors[0])
    img[a > 0.52, :3] = rgb(colors[1])
    img[b > 0.58, :3] = rgb(colors[2])
    return img


# A 5x7 pixel font for the signs, capitals and digits only.
FONT = {
    "A": "01110100011000111111100011000110001", "B": "11110100011111010001100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11110100011000110001100011000111110",
    "E": "11111100001111010000100001000011111", "F": "11111100001111010000100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011111110001100011000110001",
    "I": "01110001000010000100001000010001110", "K": "10001100101110010010100101000110001",
    "L": "10000100001000010000100001000011111", "M": "10001110111010110001100011000110001",
    "N": "10001110011010110011100011000110001", "O": "01110100011000110001100011000101110",
    "P": "11110100011111010000100001000010000", "R": "11110100011111010100100101000110001",
    "S": "01111100000111000001000011000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011101110001", "Y": "10001100010101000100001000010000100",
    "0": "01110100111010111001100011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100110010001000011111", "3": "11110000010111000001000011000111110",
    "4": "00010001100101011111000100001000010", "5": "11111100001111000001000011000111110",
    " ": "0" * 35, "-": "00000000000111000000000000000000000",
}


def text(img, s, x, y, px, color):
    """Writes S into IMG with its top-left at (X, Y), each font pixel PX texels wide."""
    for ch in s:
        bits = FONT.get(ch, FONT[" "])
        for r in range(7):
            for c in range(5):
                if bits[r * 5 + c] == "1":
                    img[y + r * px:y + (r + 1) * px, x + c * px:x + (c + 1) * px, :3] = color
        x += 6 * px
    return img


def text_width(s, px):
    return len(s) * 6 * px - px


def sign(label, bg, fg, w=256, h=64):
    img = np.ones((h, w, 4))
    img[:, :, :3] = rgb(bg)
    img[:3, :, :3] = img[-3:, :, :3] = img[:, :3, :3] = img[:, -3:, :3] = rgb(fg)
    px = max(1, min((w - 16) // (6 * len(label)), (h - 12) // 7))
    return text(img, label, (w - text_width(label, px)) // 2, (h - 7 * px) // 2, px, rgb(fg))


def gauge():
    s = 128
    y, x = (np.mgrid[0:s, 0:s] - s / 2 + 0.5) / (s / 2)
    r = np.hypot(x, y)
    a = np.arctan2(x, -y)   # 0 at the top, clockwise positive
    img = np.ones((s, s, 4))
    img[:, :, :3] = rgb("#1c1e22")
    face = r < 0.92
    img[face, :3] = rgb("#f4f1e8")
    # Ticks over 270 degrees, every 1/20, long every 1/4.
    frac = (a + np.pi * 0.75) / (np.pi * 1.5)
    on = (frac >= 0) & (frac <= 1)
    minor = on & (np.abs(frac * 20 - np.round(frac * 20)) < 0.12) & (r > 0.74) & (r < 0.88)
    major = on & (np.abs(frac * 4 - np.round(frac * 4)) < 0.05) & (r > 0.62) & (r < 0.88)
    img[minor | major, :3] = rgb("#202020")
    red = on & (frac > 0.8) & (r > 0.80) & (r < 0.88)
    img[red, :3] = rgb("#d02020")
    return img


def livery(name):
    """The side of coach NAME: body colour, a trim swoosh rising to the front, a name band."""
    c = PALETTE["coaches"][name]
    body, trim = rgb(c["body"]), rgb(c["trim"])
    w, h = 512, 128
    # Top half: the right side, front at the right; bottom half: the left side, drawn mirrored so
    # the swoosh still climbs to the front while the lettering reads the right way round.
    y, x = np.mgrid[0:h, 0:w]
    u, v = x / w, 1 - y / h    # u runs rear to front, v bottom to top
    img = np.ones((h, w, 4))
    img[:, :, :3] = body * (0.96 + 0.06 * v[:, :, None])
    style = {"p1": 0, "p2": 1, "p3": 2, "p4": 3, "p5": 4, "truck": 1, "trailer": 0}[name]
    if style == 0:      # city: a straight band and a kerb-side skirt
        img[(v > 0.55) & (v < 0.70), :3] = trim
        img[v < 0.12, :3] = trim * 0.8
    elif style == 1:    # regional: a swoosh climbing to the front
        mid = 0.25 + 0.45 * u ** 2
        img[np.abs(v - mid) < 0.07, :3] = trim
        img[np.abs(v - mid + 0.14) < 0.025, :3] = trim
    elif style == 2:    # intercity: twin bands and darker luggage doors
        img[(v > 0.62) & (v < 0.70), :3] = trim
        img[(v > 0.50) & (v < 0.54), :3] = trim
        doors = (v > 0.06) & (v < 0.44) & (((u > 0.30) & (u < 0.48)) | ((u > 0.52) & (u < 0.68)))
        img[doors, :3] *= 0.88
        edge = doors & ((np.abs(v - 0.06) < 0.01) | (np.abs(v - 0.44) < 0.01))
        img[edge, :3] = body * 0.6
    elif style == 3:    # tourer: a dark wave over the rear half
        wave = 0.35 + 0.2 * np.sin(u * np.pi * 2.2)
        img[(v > wave) & (u < 0.75), :3] = trim
        img[np.abs(v - wave) < 0.02, :3] = body * 1.1
    else:               # royal liner: gold pinstripes and a crest
        for lv in (0.30, 0.36, 0.72):
            img[np.abs(v - lv) < 0.012, :3] = trim
        crest = ((u - 0.5) * 4) ** 2 + ((v - 0.52) * 1.0 / 0.12) ** 2 < 1
        img[crest, :3] = trim
    img[:, :, :3] = np.clip(img[:, :, :3], 0, 1)
    label = {"p1": "CITY", "p2": "REGIONAL", "p3": "INTERCITY", "p4": "TOURER", "p5": "ROYAL",
             "truck": "HAULBAY", "trailer": "HAULBAY"}[name]
    fg = trim if style != 0 else rgb("#ffffff")
    px = 3
    halves = []
    for side in (img, img[:, ::-1].copy()):
        x0 = int(w * 0.08) if side is img else w - int(w * 0.08) - text_width(label, px)
        text(side, label, x0, int(h * 0.60) - 7 * px if style != 4 else int(h * 0.28), px,
             fg if style not in (0, 2) else body * 0.35)
        halves.append(side)
    return np.concatenate(halves, axis=0)


def make(name):
    if name.startswith("livery_"):
        return livery(name[7:])
    table = {
        "asphalt": asphalt, "kerb": kerb, "grass": grass, "brick": brick, "concrete": concrete,
        "glass": glass, "tyre": tyre, "crate": crate, "gauge": gauge,
        "camo": lambda: camo(("#4a5a3a", "#6a7a4a", "#2e3a26"), 81),
        "camo_desert": lambda: camo(("#b09a6a", "#8a7248", "#5e4e36"), 91),
        "sign_bus": lambda: sign("BUS STOP", "#1f5fa8", "#ffffff"),
        "sign_shop": lambda: sign("SHOP", "#c83a30", "#ffffff", 256, 64),
        "sign_depot": lambda: sign("DEPOT", "#2a2c30", "#f0c020", 256, 64),
        "sign_haulbay": lambda: sign("HAULBAY", "#f0c020", "#202020", 256, 64),
    }
    if name == "bay_text":
        img = np.zeros((128, 256, 4))
        text(img, "BUS", (256 - text_width("BUS", 7)) // 2, 8, 7, rgb("#f0c020"))
        text(img, "STOP", (256 - text_width("STOP", 7)) // 2, 66, 7, rgb("#f0c020"))
        img[:, :, 3] = (img[:, :, :3].sum(axis=2) > 0).astype(float)
        return img
    if name.startswith("dest_"):
        return sign(name[5:].upper(), "#101010", "#ffb020", 256, 32)
    return table[name]()
