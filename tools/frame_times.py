#!/usr/bin/python3
"""Summarises a --frame-times file of the player and plots its frame times.

usage: tools/frame_times.py FRAME_TIMES.csv [--plot PLOT.png] [--skip N]

Prints, for each column and for the game's own work (input handling + update +
visit and vertex build), the median, p99, p99.9 and max in milliseconds, how many frames went
over 16.67 ms and over 8.33 ms, and the medians and p99s of the first and the
last tenth of the run, so that a column that grows over the run shows. --skip
leaves out the first N frames (the start-up's loads) from the figures.

The plot (matplotlib) shows, for each pixel column, the longest frame of the
frames it covers: the whole frame in grey, the game's own work in blue, and
lines at 8.33 ms (green) and 16.67 ms (red). Debian's python3 runs it, with
python3-matplotlib.
"""

import argparse
import csv
import sys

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
        # Files from before the input column count the update and the visit alone.
        own = [named[name] for name in ("input", "update", "visit_build") if name in named]
        named["game"] = [sum(parts) for parts in zip(*own)]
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


def plot(named, path):
    """Frame time over the run: each pixel column shows the longest frame of the frames it covers, so a
    single slow frame stays visible in a long run."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    frames, game = named["frame"], named.get("game", named["frame"])
    n, columns = len(frames), 900
    step = max(1, -(-n // columns))
    starts = list(range(0, n, step))
    longest = lambda values: [max(values[i : i + step]) / 1000 for i in starts]

    figure, axes = plt.subplots(figsize=(9, 3), dpi=100)
    axes.fill_between(starts, longest(frames), step="post", color="#aaaaaa", linewidth=0, label="whole frame")
    axes.fill_between(starts, longest(game), step="post", color="#285ac8", linewidth=0,
                      label="the game's own work (input, update, visit, vertex build)")
    axes.axhline(FRAME_120 / 1000, color="#1ea03c", linestyle="--", linewidth=1, label="8.33 ms")
    axes.axhline(FRAME_60 / 1000, color="#d22828", linestyle="--", linewidth=1, label="16.67 ms")
    ceiling = max(20.0, min(max(frames, default=0) / 1000, 50.0))
    axes.set_ylim(0, ceiling)
    axes.set_xlim(0, max(n, 1))
    axes.set_xlabel("frame")
    axes.set_ylabel("ms (longest in each column)")
    axes.legend(loc="upper right", fontsize="small", framealpha=0.9)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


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
