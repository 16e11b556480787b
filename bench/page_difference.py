#!/usr/bin/env python3
"""The mean difference of two pictures of the same size, 0 (identical) to 1
(black against white), and the share of pixels that differ at all: grey PGM
(P5, 8 bits) as pdftoppm -gray writes them. With two folders, every pair of
files of the same name."""
import os
import sys


def pixels(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P5" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit grey PGM")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def difference(a, b):
    wa, ha, pa = pixels(a)
    wb, hb, pb = pixels(b)
    if (wa, ha) != (wb, hb):
        sys.exit(f"{a} is {wa}x{ha}, {b} is {wb}x{hb}")
    total = sum(abs(x - y) for x, y in zip(pa, pb))
    differing = sum(1 for x, y in zip(pa, pb) if x != y)
    return total / (255 * len(pa)), differing / len(pa)


if __name__ == "__main__":
    first, second = sys.argv[1:3]
    pairs = [(first, second)]
    if os.path.isdir(first):
        pairs = [(os.path.join(first, n), os.path.join(second, n)) for n in sorted(os.listdir(first))]
    worst, means = 0.0, []
    for a, b in pairs:
        mean, share = difference(a, b)
        means.append(mean)
        worst = max(worst, mean)
    print(f"{len(pairs)} pages: mean difference {sum(means) / len(means):.5f}, worst page {worst:.5f}")
