#!/usr/bin/env python3
"""Summarises a --frame-times file of the player and plots its frame times.

usage: tools/frame_times.py FRAME_TIMES.csv [--plot PLOT.png] [--skip N]

Prints, for each column and for the game's own work (update + visit and vertex
build), the median, p99, p99.9 and max in milliseconds, how many frames went
over 16.67 ms and over 8.33 ms, and the medians and p99s of the first and the
last tenth of the run, so that a column that grows over the run shows. --skip
leaves out the first N frames (the start-up's loads) from the figures.

The plot shows, for each pixel column, the longest frame of the frames it
covers: the whole frame in grey, the game's own work in blue, and lines at
8.33 ms (green) and 16.67 ms (red). Standard library only.
"""

import argparse
import csv
import struct
import sys
import zlib

FRAME_60 = 16_670
FRAME_120 = 8_330


def read_rows(path):
    with open(path, newline="") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if not header or header[0] != "frame":
            raise ValueError(f"{path}: not a frame-times file (no header line)")
        columns = header[1:]
        rows = []
        for number, row in enumerate(reader, start=2):
            if len(row) != len(header):
                raise ValueError(f"{path}: line {number}: {len(row)} fields, {len(header)} expected")
            rows.append([int(v) for v in row[1:]])
    return columns, rows


def percentile(sorted_values, fraction):
    """The nearest-rank percentile of an ascending list."""
    if not sorted_values:
        return 0
    rank = max(1, -(-len(sorted_values) * fraction // 1))
    return sorted_values[min(len(sorted_values), int(rank)) - 1]


def summarise(values):
    ordered = sorted(values)
    return {
        "median": percentile(ordered, 0.5),
        "p99": percentile(ordered, 0.99),
        "p99.9": percentile(ordered, 0.999),
        "max": ordered[-1] if ordered else 0,
        "over16.67": sum(1 for v in values if v > FRAME_60),
        "over8.33": sum(1 for v in values if v > FRAME_120),
    }


def series(columns, rows):
    """The file's columns, and the game's own work beside them."""
    named = {name.removesuffix("_us"): [row[i] for row in rows] for i, name in enumerate(columns)}
    if "update" in named and "visit_build" in named:
        named["game"] = [u + v for u, v in zip(named["update"], named["visit_build"])]
    return named


def report(named):
    ms = lambda us: f"{us / 1000:.3f}"
    lines = [
        f"{'column':<16}{'median':>9}{'p99':>9}{'p99.9':>9}{'max':>9}{'>16.67':>8}{'>8.33':>8}"
        f"{'first10% med/p99':>20}{'last10% med/p99':>20}"
    ]
    for name, values in named.items():
        s = summarise(values)
        tenth = max(1, len(values) // 10)
        first, last = summarise(values[:tenth]), summarise(values[-tenth:])
        lines.append(
            f"{name:<16}{ms(s['median']):>9}{ms(s['p99']):>9}{ms(s['p99.9']):>9}{ms(s['max']):>9}"
            f"{s['over16.67']:>8}{s['over8.33']:>8}"
            f"{ms(first['median']) + '/' + ms(first['p99']):>20}{ms(last['median']) + '/' + ms(last['p99']):>20}"
        )
    return "\n".join(lines)


# A 3x5 font for the axis labels: each glyph is five rows of three bits.
GLYPHS = {
    "0": (7, 5, 5, 5, 7), "1": (2, 6, 2, 2, 7), "2": (7, 1, 7, 4, 7), "3": (7, 1, 7, 1, 7),
    "4": (5, 5, 7, 1, 1), "5": (7, 4, 7, 1, 7), "6": (7, 4, 7, 5, 7), "7": (7, 1, 1, 1, 1),
    "8": (7, 5, 7, 5, 7), "9": (7, 5, 7, 1, 7), ".": (0, 0, 0, 0, 2), " ": (0, 0, 0, 0, 0),
    "m": (0, 0, 7, 7, 5), "s": (0, 3, 6, 1, 6), "k": (4, 5, 6, 5, 5),
}


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(background) * (width * height))

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i : i + 3] = bytes(colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, colour)

    def hline(self, x0, x1, y, colour, dash=0):
        for x in range(x0, x1 + 1):
            if not dash or (x // dash) % 2 == 0:
                self.set(x, y, colour)

    def text(self, x, y, string, colour, scale=2):
        for glyph in string:
            rows = GLYPHS.get(glyph, GLYPHS[" "])
            for r, bits in enumerate(rows):
                for c in range(3):
                    if bits & (4 >> c):
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + c * scale + dx, y + r * scale + dy, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(
            b"\0" + bytes(self.pixels[y * self.width * 3 : (y + 1) * self.width * 3]) for y in range(self.height)
        )

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def plot(named, path, width=900, height=300):
    frames, game = named["frame"], named.get("game", named["frame"])
    left, right, top, bottom = 52, 10, 10, 26
    canvas = Canvas(width, height, (255, 255, 255))
    area_w, area_h = width - left - right, height - top - bottom
    ceiling = max(20_000, min(max(frames, default=0), 50_000))
    to_y = lambda us: top + area_h - 1 - int(min(us, ceiling) * (area_h - 1) / ceiling)
    n = len(frames)
    for px in range(area_w):
        lo, hi = px * n // area_w, max(px * n // area_w + 1, (px + 1) * n // area_w)
        if lo >= n:
            break
        canvas.vline(left + px, to_y(0), to_y(max(frames[lo:hi])), (170, 170, 170))
        canvas.vline(left + px, to_y(0), to_y(max(game[lo:hi])), (40, 90, 200))
    canvas.hline(left, left + area_w - 1, to_y(FRAME_120), (30, 160, 60), dash=4)
    canvas.hline(left, left + area_w - 1, to_y(FRAME_60), (210, 40, 40), dash=4)
    canvas.vline(left - 1, top, top + area_h - 1, (0, 0, 0))
    canvas.hline(left - 1, left + area_w - 1, top + area_h, (0, 0, 0))
    for label, us in (("0", 0), ("8.33", FRAME_120), ("16.67", FRAME_60), (f"{ceiling // 1000}", ceiling)):
        canvas.text(2, to_y(us) - 5, label, (0, 0, 0))
    # Frame numbers under the axis, in thousands.
    for i in range(5):
        frame = (n - 1) * i // 4 if n else 0
        label = f"{frame // 1000}k" if frame >= 1000 else str(frame)
        canvas.text(left + (area_w - 1) * i // 4 - (len(label) * 4 if i == 4 else 0), height - 14, label, (0, 0, 0))
    with open(path, "wb") as f:
        f.write(canvas.png())


def main(argv):
    parser = argparse.ArgumentParser(description="Summarises and plots a --frame-times file.")
    parser.add_argument("file")
    parser.add_argument("--plot", help="writes a PNG of the frame times over the run")
    parser.add_argument("--skip", type=int, default=0, help="leaves out the first N frames")
    args = parser.parse_args(argv)
    try:
        columns, rows = read_rows(args.file)
    except (OSError, ValueError) as error:
        print(f"frame_times: {error}", file=sys.stderr)
        return 1
    rows = rows[args.skip :]
    if not rows:
        print("frame_times: no frames to summarise", file=sys.stderr)
        return 1
    named = series(columns, rows)
    print(f"{len(rows)} frames, times in ms")
    print(report(named))
    if args.plot:
        plot(named, args.plot)
        print(f"plot: {args.plot}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
