#!/usr/bin/env python3
"""Draws the program icon: a game controller under a download arrow,
32 x 32 pixels in 16 colours, written as XPM (Qt reads it without plugins).

Run from anywhere: python3 app/resources/make_icon.py
"""
import math
import pathlib

SIZE = 32
PALETTE = {
    " ": "None",     # transparent
    ".": "#000000",  # outline
    "d": "#3C3F46",  # body shadow
    "b": "#5A5F6B",  # body
    "l": "#8A909E",  # body highlight
    "p": "#15171B",  # d-pad
    "r": "#E02020",  # button
    "u": "#2050E0",  # button
    "y": "#E0C020",  # button
    "g": "#20A040",  # arrow
    "G": "#0E6A26",  # arrow edge
    "w": "#FFFFFF",  # glint
}


def inside_body(x, y):
    # A wide rounded bar with two grips hanging off its ends.
    cx, cy = 15.5, 20.0
    if 5 <= x <= 26 and 14 <= y <= 24:
        return True
    for gx in (7.5, 23.5):
        if math.hypot(x - gx, y - 24.0) <= 5.0:
            return True
        if math.hypot(x - gx, y - 18.0) <= 5.5:
            return True
    return abs(x - cx) <= 10 and abs(y - cy) <= 6


def draw():
    grid = [[" "] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_body(x, y):
                grid[y][x] = "b"
    # Outline, shadow on the lower edge, highlight on the upper edge.
    for y in range(SIZE):
        for x in range(SIZE):
            if grid[y][x] != "b":
                continue
            near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(not (0 <= nx < SIZE and 0 <= ny < SIZE) or not inside_body(nx, ny)
                   for nx, ny in near):
                grid[y][x] = "."
            elif not inside_body(x, y + 2):
                grid[y][x] = "d"
            elif not inside_body(x, y - 2):
                grid[y][x] = "l"
    # D-pad on the left.
    for i in range(-2, 3):
        grid[19][8 + i] = "p"
        grid[19 + i][8] = "p"
    # Three buttons on the right.
    for (x, y, c) in ((22, 17, "r"), (25, 19, "u"), (22, 21, "y")):
        grid[y][x] = c
        grid[y][x + 1] = c
        grid[y + 1][x] = c
        grid[y + 1][x + 1] = c
    # Download arrow above the body.
    for y in range(1, 8):
        for x in range(13, 19):
            grid[y][x] = "G" if x in (13, 18) or y == 1 else "g"
    for row, half in enumerate(range(7, 0, -1)):
        y = 8 + row
        if y > 12:
            break
        for x in range(16 - half, 16 + half):
            edge = x in (16 - half, 16 + half - 1)
            grid[y][x] = "G" if edge else "g"
    grid[3][15] = "w"
    return grid


def main():
    grid = draw()
    used = sorted({c for row in grid for c in row})
    assert len(used) <= 16, used
    lines = ['/* XPM */', 'static const char *quelmar_d115[] = {',
             f'"{SIZE} {SIZE} {len(used)} 1",']
    lines += [f'"{c} c {PALETTE[c]}",' for c in used]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    out = pathlib.Path(__file__).with_name("quelmar-d115.xpm")
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
