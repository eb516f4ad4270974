#!/usr/bin/env python3
"""Draws the company-profile pictures: six driver avatars (a face under a racing helmet) and six
company logos (an emblem shape with a wheel or road mark), each 96x96 RGBA PNG in its own colour.
Pure Python (zlib PNG writer); run from the repository root:

    python3 scripts/make-profile-pictures.py   # writes resources/ui/profile/*.png
"""
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 3  # per axis: edges are anti-aliased by averaging 3x3 samples per pixel
OUT = os.path.join("resources", "ui", "profile")


def write_png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 for a point in -1..1 (y up); returns averaged pixels."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    r, g, b, a = shade(x, y)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a > 0:
                row.append(tuple(int(round(min(1, c / acc[3]) * 255)) for c in acc[:3]) + (int(round(a * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def hexc(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def darker(c, f=0.6):
    return tuple(v * f for v in c)


WHITE = (1.0, 1.0, 1.0)
DARK = hexc("20242c")

# Avatars: helmet colour, stripe colour, skin tone, visor up (face shows) or a tinted visor.
AVATARS = [
    ("d93a2b", "ffffff", "f1c27d", "1b2a3a"),
    ("2b6fd9", "ffd400", "c68642", "101820"),
    ("2fa84f", "ffffff", "e0ac69", "1b2a3a"),
    ("f2b705", "20242c", "8d5524", "3a2410"),
    ("8e44ad", "f5f5f5", "ffdbac", "1b2a3a"),
    ("f07f13", "1f4e9e", "d9a066", "101820"),
]


def avatar_shader(helmet, stripe, skin, visor):
    helmet, stripe, skin, visor = hexc(helmet), hexc(stripe), hexc(skin), hexc(visor)
    background = darker(helmet, 0.35)

    def shade(x, y):
        d = math.hypot(x, y)
        if d > 0.98:
            return (0, 0, 0, 0)
        if d > 0.92:
            return WHITE + (1,)
        col = background
        # Shoulders: a suit in the helmet colour.
        if y < -0.55 and abs(x) < 0.85 - (y + 0.55) * -0.4:
            col = darker(helmet, 0.8)
        # Helmet: a circle over the head, cut flat at the chin.
        hd = math.hypot(x, (y - 0.1) / 1.05)
        if hd < 0.62 and y > -0.45:
            col = helmet
            if abs(x) < 0.09 and y > 0.05:  # stripe over the top
                col = stripe
            # Face opening with the skin and two eyes.
            if -0.36 < y < 0.12 and abs(x) < 0.44:
                col = skin
                for ex in (-0.18, 0.18):
                    if math.hypot(x - ex, y + 0.05) < 0.07:
                        col = DARK
                if -0.3 < y < -0.24 and abs(x) < 0.16:  # mouth
                    col = darker(skin, 0.55)
            # Visor band above the eyes.
            if 0.12 <= y < 0.24 and abs(x) < 0.5:
                col = visor
        return col + (1,)

    return shade


def polygon(n, rotation=0.0, radius=1.0):
    return [(radius * math.cos(rotation + 2 * math.pi * i / n), radius * math.sin(rotation + 2 * math.pi * i / n))
            for i in range(n)]


def inside(points, x, y):
    hit = False
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def star(n, outer, inner, rotation=math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = rotation + math.pi * i / n
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def shield(x, y):
    if y > 0.1:
        return abs(x) < 0.8 and y < 0.85
    return abs(x) < 0.8 * math.sqrt(max(0.0, 1 - ((0.1 - y) / 0.95) ** 2))


# Logos: emblem outline test, colour, inner mark.
LOGOS = [
    (shield, "1f4e9e", "wheel"),
    (lambda x, y: math.hypot(x, y) < 0.88, "c0392b", "road"),
    (lambda x, y: abs(x) + abs(y) < 0.92, "27ae60", "wheel"),
    (lambda x, y: inside(star(5, 0.95, 0.45), x, y), "f39c12", "none"),
    (lambda x, y: inside(polygon(6, 0, 0.9), x, y), "8e44ad", "road"),
    (lambda x, y: inside([(0, 0.9), (-0.9, -0.7), (0.9, -0.7)], x, y), "16a085", "bar"),
]


def logo_shader(outline, colour, mark):
    colour = hexc(colour)
    rim = darker(colour, 0.55)

    def shade(x, y):
        if not outline(x, y):
            return (0, 0, 0, 0)
        # A rim: the point moved outwards still inside means interior.
        interior = outline(x * 1.12, y * 1.12)
        col = colour if interior else rim
        if interior:
            if mark == "wheel":
                d = math.hypot(x, y + 0.02)
                if 0.26 < d < 0.4 or d < 0.08:
                    col = WHITE
                elif d < 0.26 and min(abs(x), abs(y + 0.02)) < 0.04:
                    col = WHITE
            elif mark == "road":
                if abs(y) < 0.16 and abs(x) < 0.62:
                    col = DARK
                    if abs(y) < 0.03 and (int((x + 0.62) / 0.16) % 2 == 0):
                        col = WHITE
            elif mark == "bar":
                if -0.45 < y < -0.2 and abs(x) < 0.35:
                    col = WHITE
                if -0.15 < y < 0.35 and abs(x) < 0.1:
                    col = WHITE
            elif mark == "none":
                if math.hypot(x, y) < 0.16:
                    col = WHITE
        return col + (1,)

    return shade


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, look in enumerate(AVATARS):
        write_png(os.path.join(OUT, "avatar_%d.png" % i), render(avatar_shader(*look)))
    for i, look in enumerate(LOGOS):
        write_png(os.path.join(OUT, "logo_%d.png" % i), render(logo_shader(*look)))
    print("wrote %d avatars and %d logos to %s" % (len(AVATARS), len(LOGOS), OUT))


if __name__ == "__main__":
    main()
