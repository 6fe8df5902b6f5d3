#!/usr/bin/env python3
"""Runs a race program (tests/scripts/tsan_*_race.cpp) under the suppressions
the ThreadSanitizer run uses and passes only when the sanitizer reports each
of its races: the worker's write in each named function against the main
thread's read as the bytes are handed to GL or OpenAL. A suppression that
hides such a race, or a hand-over the sanitizer cannot see, fails the test.
Usage: tsan_race_test.py PROGRAM SUPPRESSIONS WRITER..."""
import os
import subprocess
import sys

SEPARATOR = "=================="


def race_reports(output):
    """The data race reports in a ThreadSanitizer run's output, each as its text."""
    return [block for block in output.split(SEPARATOR) if "WARNING: ThreadSanitizer: data race" in block]


def is_race_of(report, writer):
    """True for a race of the program: one side the worker's fill, the other the main thread."""
    return writer in report and " by main thread" in report


def main():
    if len(sys.argv) < 4:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    program, suppressions, writers = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not os.path.isfile(suppressions):
        print(f"no suppressions file {suppressions}", file=sys.stderr)
        return 1
    env = dict(os.environ)
    env["TSAN_OPTIONS"] = f"halt_on_error=0:exitcode=66:print_suppressions=1:suppressions={suppressions}"
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    run = subprocess.run([program], env=env, capture_output=True, text=True, timeout=900)
    output = run.stdout + run.stderr
    if "handed over" not in run.stdout:
        print(output)
        print(f"the program did not hand its bytes over (exit {run.returncode})", file=sys.stderr)
        return 1
    reports = race_reports(output)
    missed = [writer for writer in writers if not any(is_race_of(report, writer) for report in reports)]
    if missed:
        print(output)
        print(f"ThreadSanitizer did not report the race of {', '.join(missed)} under {suppressions}",
              file=sys.stderr)
        return 1
    print(f"ThreadSanitizer reported the races of {', '.join(writers)} under {suppressions}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
