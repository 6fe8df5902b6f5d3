#!/usr/bin/env python3
"""The thread rule's cost where it is off: a draw's check, compiled as the
game built to be played compiles it, calls nothing at all (the check is
inline and empty), while compiled with the checks on it calls out (the stop
on a wrong thread), which shows that the probe holds a check.
Usage: thread_rule_cost_test.py NM OFF_OBJECT ON_OBJECT"""
import subprocess
import sys


def called(nm, obj):
    """The names the object needs from elsewhere: what its code calls. The
    compiler's own runtime (a sanitizer's hooks, named with two underscores)
    is not the program's code."""
    out = subprocess.run([nm, "--undefined-only", "--demangle", obj], capture_output=True, text=True, check=True)
    names = [line.split(None, 1)[-1] for line in out.stdout.splitlines() if line.strip()]
    return [name for name in names if not name.startswith("__")]


def main():
    if len(sys.argv) != 4:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    nm, off, on = sys.argv[1:]
    status = 0
    off_calls = called(nm, off)
    if off_calls:
        print(f"with the checks off a draw's check still calls: {', '.join(off_calls)}", file=sys.stderr)
        status = 1
    on_calls = called(nm, on)
    if not any("fStopOnWrongThread" in name for name in on_calls):
        print(f"with the checks on the probe holds no check (it calls: {', '.join(on_calls) or 'nothing'})",
              file=sys.stderr)
        status = 1
    if status == 0:
        print("checks off: a draw's check calls nothing; checks on: it stops on a wrong thread")
    return status


if __name__ == "__main__":
    sys.exit(main())
