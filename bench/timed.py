#!/usr/bin/env python3
"""Runs a command with its output thrown away; prints its elapsed seconds
(to the millisecond) and its peak resident memory in KiB. GNU time starts the
command, so the memory is the command's own and not the Python interpreter's
that a fork from here would carry over.

    python3 bench/timed.py COMMAND [ARGS...]
"""
import subprocess
import sys
import time


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv[1:], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit("%s failed with %d" % (argv[1], run.returncode))
    print("%.3f %s" % (elapsed, run.stderr.split()[-1]))


if __name__ == "__main__":
    main(sys.argv)
