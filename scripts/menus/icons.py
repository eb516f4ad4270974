"""Pictures the menus draw themselves: the sound toggle's speaker, on and crossed out. White on
clear, 64x64, tinted by the Image colour like the other interface sprites."""
import math
import os
import struct
import zlib

from levels.common import RES

SIZE = 64


def _png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _speaker(x, y):
    """Coverage of the speaker body and cone at pixel centre (x, y), y down."""
    cy = SIZE / 2
    if 8 <= x <= 20 and abs(y - cy) <= 8:
        return True
    if 20 <= x <= 34 and abs(y - cy) <= 8 + (x - 20) * 1.0:
        return True
    return False


def _waves(x, y):
    cx, cy = 30, SIZE / 2
    d = math.hypot(x - cx, y - cy)
    ang = abs(math.degrees(math.atan2(y - cy, x - cx)))
    return x > 36 and ang < 50 and (abs(d - 14) < 2.2 or abs(d - 24) < 2.2)


def _cross(x, y):
    cx, cy = 48, SIZE / 2
    return abs(x - cx) <= 11 and abs(y - cy) <= 11 and (abs((x - cx) - (y - cy)) < 3 or abs((x - cx) + (y - cy)) < 3)


def _draw(extra):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            # 4x4 samples per pixel for smooth edges.
            hits = sum(1 for sx in range(4) for sy in range(4)
                       if (lambda x, y: _speaker(x, y) or extra(x, y))(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4))
            row += [255, 255, 255, hits * 255 // 16]
        rows.append(row)
    return _png(rows)


def write_icons():
    for name, extra in (("sound_on.png", _waves), ("sound_off.png", _cross)):
        with open(os.path.join(RES, "ui", name), "wb") as f:
            f.write(_draw(extra))
