#!/usr/bin/env python3
"""Draws the program icon: a game controller with a download arrow.

One list of shapes makes both the scalable SVG and the PNGs of every size
the hicolor theme wants, so the two never drift apart. The PNGs are
rasterised here (no image library needed) and committed beside this script;
the window embeds the largest one.

    python3 packaging/icons/draw_icon.py           # rewrite the files
    python3 packaging/icons/draw_icon.py --check   # fail if they are stale
"""
import math
import pathlib
import struct
import sys
import zlib

NAME = "quelmar-d115"
CANVAS = 256  # the drawing's own units; the SVG's viewBox
SIZES = (16, 24, 32, 48, 64, 128, 256)
SUBROWS = 16  # vertical samples per pixel row; columns are covered exactly
OUTLINE = 8  # outline width in canvas units

OUTLINE_DARK = "#22252b"
BODY = "#5a5f6b"
BODY_LIGHT = "#8a909e"
DPAD = "#15171b"
RED = "#e02020"
BLUE = "#2050e0"
YELLOW = "#e0c020"
ARROW = "#20a040"
ARROW_EDGE = "#0e6a26"


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def grown(self, w):
        return Circle(self.cx, self.cy, self.r + w)

    def top_bottom(self):
        return self.cy - self.r, self.cy + self.r

    def span(self, y):
        dy = y - self.cy
        if abs(dy) >= self.r:
            return None
        h = math.sqrt(self.r * self.r - dy * dy)
        return self.cx - h, self.cx + h

    def svg(self, fill):
        return f'<circle cx="{num(self.cx)}" cy="{num(self.cy)}" r="{num(self.r)}" fill="{fill}"/>'


class RoundRect:
    def __init__(self, x0, y0, x1, y1, r):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r

    def grown(self, w):
        return RoundRect(self.x0 - w, self.y0 - w, self.x1 + w, self.y1 + w, self.r + w)

    def top_bottom(self):
        return self.y0, self.y1

    def span(self, y):
        if not self.y0 < y < self.y1:
            return None
        dy = max(self.y0 + self.r - y, y - (self.y1 - self.r), 0.0)
        inset = self.r - math.sqrt(max(self.r * self.r - dy * dy, 0.0))
        return self.x0 + inset, self.x1 - inset

    def svg(self, fill):
        return (f'<rect x="{num(self.x0)}" y="{num(self.y0)}" width="{num(self.x1 - self.x0)}" '
                f'height="{num(self.y1 - self.y0)}" rx="{num(self.r)}" fill="{fill}"/>')


class Polygon:
    """A convex polygon, points in clockwise order on screen (y down)."""

    def __init__(self, points):
        self.points = [(float(x), float(y)) for x, y in points]

    def grown(self, w):
        # Move every edge outwards by w and meet the neighbours (mitred corners).
        lines = []
        n = len(self.points)
        for i in range(n):
            (x0, y0), (x1, y1) = self.points[i], self.points[(i + 1) % n]
            length = math.hypot(x1 - x0, y1 - y0)
            nx, ny = (y1 - y0) / length, (x0 - x1) / length  # outward for clockwise order
            lines.append(((x0 + nx * w, y0 + ny * w), (x1 + nx * w, y1 + ny * w)))
        return Polygon([meet(lines[i - 1], lines[i]) for i in range(n)])

    def top_bottom(self):
        ys = [y for _, y in self.points]
        return min(ys), max(ys)

    def span(self, y):
        xs = []
        n = len(self.points)
        for i in range(n):
            (x0, y0), (x1, y1) = self.points[i], self.points[(i + 1) % n]
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        if len(xs) < 2:
            return None
        return min(xs), max(xs)

    def svg(self, fill):
        points = " ".join(f"{num(x)},{num(y)}" for x, y in self.points)
        return f'<polygon points="{points}" fill="{fill}"/>'


def meet(a, b):
    (x1, y1), (x2, y2) = a
    (x3, y3), (x4, y4) = b
    d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
    return x1 + t * (x2 - x1), y1 + t * (y2 - y1)


def num(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def outlined(shapes, fill, edge):
    """The shapes' union with an outline: grown copies first, then the fill."""
    return [(s.grown(OUTLINE), edge) for s in shapes] + [(s, fill) for s in shapes]


def drawing():
    """Every shape of the icon with its colour, back to front."""
    body = [RoundRect(24, 114, 232, 190, 36), Circle(68, 194, 38), Circle(188, 194, 38)]
    shaft = RoundRect(106, 16, 150, 58, 4)
    head = Polygon([(74, 52), (182, 52), (128, 104)])
    layers = outlined(body, BODY, OUTLINE_DARK)
    layers += [(RoundRect(40, 122, 216, 136, 7), BODY_LIGHT)]
    layers += [(RoundRect(48, 144, 100, 164, 4), DPAD), (RoundRect(64, 128, 84, 180, 4), DPAD)]
    layers += [(Circle(180, 140, 12), RED), (Circle(206, 162, 12), BLUE),
               (Circle(180, 184, 12), YELLOW)]
    layers += outlined([shaft, head], ARROW, ARROW_EDGE)
    return layers


def svg_text():
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" '
             f'viewBox="0 0 {CANVAS} {CANVAS}">']
    lines += [f"  {shape.svg(colour)}" for shape, colour in drawing()]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def coverage_row(shape, row, scale, size):
    """Covered fraction of each pixel of one row, columns exact, SUBROWS samples down."""
    cover = [0.0] * (size + 1)
    full = [0.0] * (size + 1)  # difference array for pixels covered from edge to edge
    weight = 1.0 / SUBROWS
    for k in range(SUBROWS):
        found = shape.span((row + (k + 0.5) / SUBROWS) / scale)
        if found is None:
            continue
        a = min(max(found[0] * scale, 0.0), size)
        b = min(max(found[1] * scale, 0.0), size)
        if b <= a:
            continue
        first, last = int(a), int(b)
        if first == last:
            cover[first] += (b - a) * weight
            continue
        cover[first] += (first + 1 - a) * weight
        if last < size:
            cover[last] += (b - last) * weight
        full[first + 1] += weight
        full[last] -= weight
    running = 0.0
    for x in range(size):
        running += full[x]
        cover[x] += running
    return cover[:size]


def render(size):
    """Premultiplied RGBA floats, painted back to front."""
    scale = size / CANVAS
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for shape, colour in drawing():
        r, g, b = rgb(colour)
        top, bottom = shape.top_bottom()
        for row in range(max(int(top * scale), 0), min(int(math.ceil(bottom * scale)), size)):
            line = pixels[row]
            for x, c in enumerate(coverage_row(shape, row, scale, size)):
                if c <= 0.0:
                    continue
                c = min(c, 1.0)
                pr, pg, pb, pa = line[x]
                keep = 1.0 - c
                line[x] = (r * c + pr * keep, g * c + pg * keep, b * c + pb * keep, c + pa * keep)
    return pixels


def to_rgba_rows(pixels):
    rows = []
    for line in pixels:
        out = bytearray()
        for pr, pg, pb, pa in line:
            if pa <= 0.0:
                out += b"\0\0\0\0"
                continue
            out += bytes(min(255, round(v / pa * 255)) for v in (pr, pg, pb))
            out.append(min(255, round(pa * 255)))
        rows.append(bytes(out))
    return rows


def png_bytes(rows, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_rows(data):
    """The pixel rows of a PNG written by png_bytes, or None if it is not one."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, size = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (size, depth, colour, interlace) != (height, 8, 6, 0):
                return None
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if size is None:
        return None
    raw = zlib.decompress(idat)
    stride = 1 + 4 * size
    if len(raw) != stride * size or any(raw[i * stride] != 0 for i in range(size)):
        return None
    return [raw[i * stride + 1:(i + 1) * stride] for i in range(size)]


def outputs():
    """File name -> (expected content, how to compare it)."""
    files = {f"{NAME}.svg": svg_text().encode()}
    for size in SIZES:
        files[f"{NAME}-{size}.png"] = to_rgba_rows(render(size))
    return files


def main(argv):
    folder = pathlib.Path(__file__).resolve().parent
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print(f"usage: {argv[0]} [--check]", file=sys.stderr)
        return 2
    stale = []
    for name, expected in outputs().items():
        path = folder / name
        if name.endswith(".png"):
            size = len(expected)
            if check:
                found = png_rows(path.read_bytes()) if path.exists() else None
                if found != expected:
                    stale.append(name)
            else:
                path.write_bytes(png_bytes(expected, size))
        elif check:
            if not path.exists() or path.read_bytes() != expected:
                stale.append(name)
        else:
            path.write_bytes(expected)
    if stale:
        print("stale icon files (run python3 packaging/icons/draw_icon.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
