#!/usr/bin/env python3
"""Runs the upload race program (tests/scripts/tsan_upload_race.cpp) under the
suppressions the ThreadSanitizer run uses and passes only when the sanitizer
reports its race: the worker's write in fFillPixels against the main thread's
read inside the GL upload. A suppression that drops races with a stack through
the GL driver hides it, and the test fails.
Usage: tsan_upload_race_test.py PROGRAM SUPPRESSIONS"""
import os
import subprocess
import sys

SEPARATOR = "=================="


def race_reports(output):
    """The data race reports in a ThreadSanitizer run's output, each as its text."""
    return [block for block in output.split(SEPARATOR) if "WARNING: ThreadSanitizer: data race" in block]


def is_upload_race(report):
    """True for the program's race: one side the worker's fill, the other the main thread."""
    return "fFillPixels" in report and " by main thread" in report


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    program, suppressions = sys.argv[1], sys.argv[2]
    if not os.path.isfile(suppressions):
        print(f"no suppressions file {suppressions}", file=sys.stderr)
        return 1
    env = dict(os.environ)
    env["TSAN_OPTIONS"] = f"halt_on_error=0:exitcode=66:print_suppressions=1:suppressions={suppressions}"
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    run = subprocess.run([program], env=env, capture_output=True, text=True, timeout=900)
    output = run.stdout + run.stderr
    if "uploaded" not in run.stdout:
        print(output)
        print(f"the program did not upload its pixels (exit {run.returncode})", file=sys.stderr)
        return 1
    if not any(is_upload_race(report) for report in race_reports(output)):
        print(output)
        print(f"ThreadSanitizer did not report the upload race under {suppressions}", file=sys.stderr)
        return 1
    print(f"ThreadSanitizer reported the upload race under {suppressions}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
