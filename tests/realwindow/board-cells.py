#!/usr/bin/env python3
"""Reads the board off a screenshot for the keyboard test: what each cell is, where a start
cross may go, the colour at a pixel.

  board-cells.py cells SHOT LEFT TOP CELL COLUMNS ROWS   one line per row: ~ water, . neutral,
                                                          a..e a seat colour (Yellow..Blue), ? other
  board-cells.py start CELLS [TAKEN...]                  "x y" of a start cross on free land
                                                          clear of the cells taken ("x,y")
  board-cells.py colour SHOT X Y                         the letter of the pixel's colour
"""
import subprocess
import sys

COLOURS = {
    (0, 255, 255): "~",
    (0, 128, 0): ".",
    (255, 255, 0): "a",
    (255, 0, 0): "b",
    (0, 128, 128): "c",
    (255, 0, 255): "d",
    (0, 0, 255): "e",
}


def picture(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return width, height, raw


def pixel(shot, x, y):
    width, height, raw = shot
    if not (0 <= x < width and 0 <= y < height):
        return "?"
    i = 3 * (y * width + x)
    return COLOURS.get(tuple(raw[i:i + 3]), "?")


def cells(args):
    shot = picture(args[0])
    left, top, cell, columns, rows = map(int, args[1:6])
    for y in range(rows):
        # Left of the middle, clear of the number and of a cursor's band on a neighbour.
        print("".join(pixel(shot, left + x * cell + 4, top + y * cell + cell // 2)
                      for x in range(columns)))


def start(args):
    with open(args[0]) as f:
        grid = [line.rstrip("\n") for line in f if line.strip()]
    taken = {tuple(map(int, t.split(","))) for t in args[1:]}
    rows, columns = len(grid), len(grid[0])
    cross = [(0, 0), (-1, 0), (0, -1), (1, 0), (0, 1)]
    # One column spare on the right of the cross, for a move out of its right arm.
    for x in range(1, columns - 3):
        for y in range(1, rows - 1):
            around = [(x + dx, y + dy) for dx, dy in cross]
            near = [(cx + dx, cy + dy) for cx, cy in around for dx, dy in cross]
            if all(grid[cy][cx] == "." for cx, cy in around) and not taken & set(near) \
                    and grid[y][x + 2] in "~.":
                print(x, y)
                return
    sys.exit("no room for a start cross")


def colour(args):
    print(pixel(picture(args[0]), int(args[1]), int(args[2])))


{"cells": cells, "start": start, "colour": colour}[sys.argv[1]](sys.argv[2:])
