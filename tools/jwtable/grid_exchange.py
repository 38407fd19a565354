"""Writes an exchange file of a square grid of lines, N cells a side, for the
tests of large tables:

    grid_exchange.py OUT N [texts]

With "texts", every cell holds a short text of its own.
"""
import sys


def main():
    out, n = sys.argv[1], int(sys.argv[2])
    lines = ["hq", "hs " + " ".join(["1"] * 16), "lg0", "ly0", "lc2", "lt1", "#"]
    for i in range(n + 1):
        lines += [" 0 %d %d %d" % (i * 10, n * 10, i * 10), " %d 0 %d %d" % (i * 10, i * 10, n * 10)]
    if sys.argv[3:] == ["texts"]:
        lines += ['ch %d %d 3 0 "c%d' % (c * 10 + 1, r * 10 + 1, r * n + c) for r in range(n) for c in range(n)]
    with open(out, "w") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
