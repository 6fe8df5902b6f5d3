#!/usr/bin/env python3
"""Judges the memory of a soak run (scripts/soak.sh): does the game's heap rise
steadily once the run has warmed up?

Reads the driver's "soak: start|at|end <seconds> s rss <kB> kB peak <kB> kB
heap <kB> kB ..." lines. The heap is what the game holds (under AddressSanitizer
the sanitizer's count of live blocks, without its quarantine and shadow memory,
which swell the resident size for the first minutes); logs without it are
judged by the resident size. The samples after the warm-up are cut into four
runs of equal length: a steady rise is each run's median above the one before
and the last above the first by more than the allowed rise. Noise, a climb
that levels off and a warm-up of any height pass.

Usage: soak-growth.py LOG [--warmup SECONDS] [--max-rise-mb MB]
Exit status: 0 no steady rise (or too few samples to judge, which it says),
1 a steady rise, 2 the log cannot be read.
"""
import argparse
import statistics
import sys

MIN_SAMPLES = 8


def read_samples(path):
    """(seconds, kB) pairs, the heap where the log has it, else the resident size."""
    samples = []
    with open(path, errors="replace") as log:
        for line in log:
            fields = line.split()
            if len(fields) < 9 or fields[0] != "soak:" or fields[1] not in ("start", "at", "end"):
                continue
            try:
                seconds = int(fields[2])
                kb = int(fields[fields.index("heap") + 1]) if "heap" in fields else int(fields[5])
            except ValueError:
                continue
            samples.append((seconds, kb))
    return samples


def judge(samples, warmup, max_rise_mb):
    """(steady rise?, what was seen)."""
    if not samples:
        return False, "no memory samples"
    run = samples[-1][0]
    # A run shorter than three warm-ups keeps its last two thirds.
    start = min(warmup, run / 3.0)
    kept = [kb for seconds, kb in samples if seconds >= start]
    if len(kept) < MIN_SAMPLES:
        return False, f"too few samples after the {start:.0f} s warm-up ({len(kept)}) to judge growth"
    quarter = len(kept) // 4
    medians = [statistics.median(kept[i * quarter:(i + 1) * quarter]) / 1024.0 for i in range(4)]
    rise = medians[3] - medians[0]
    seen = (f"memory after the {start:.0f} s warm-up, medians of four equal runs: "
            + ", ".join(f"{m:.1f}" for m in medians) + f" MB (rise {rise:+.1f} MB, allowed {max_rise_mb:g})")
    steady = all(later > earlier for earlier, later in zip(medians, medians[1:])) and rise > max_rise_mb
    return steady, seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log")
    parser.add_argument("--warmup", type=float, default=300.0, help="seconds left out at the start")
    parser.add_argument("--max-rise-mb", type=float, default=4.0, help="rise allowed after the warm-up")
    options = parser.parse_args()
    try:
        samples = read_samples(options.log)
    except OSError as error:
        print(f"growth: cannot read {options.log}: {error}")
        return 2
    steady, seen = judge(samples, options.warmup, options.max_rise_mb)
    print(f"growth: {seen}")
    if steady:
        print("growth: STEADY RISE")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
