#!/usr/bin/env python3
"""Configured a second time with nothing changed, as `scripts/play.sh` and
`scripts/test.sh` configure before each build, the build gives every step the
command the first configure gave it: a step whose command changes is run
again, and every step after it (the font tool built again drew the fonts, the
levels, the pictures and both archives again). The game is configured as
`scripts/play.sh` configures it, in a folder of the test's own; nothing is
built.
Usage: configure_settles_test.py CMAKE NINJA SOURCE"""
import subprocess
import sys
import tempfile
import unittest

CMAKE, NINJA, SOURCE = sys.argv[1:4] if len(sys.argv) >= 4 else ("cmake", "ninja", ".")
del sys.argv[1:4]

PLAY_OPTIONS = ["-G", "Ninja", f"-DCMAKE_MAKE_PROGRAM={NINJA}", "-DNONOGRAM_TESTS=OFF", "-DNONOGRAM_BENCH=OFF"]


class SecondConfigure(unittest.TestCase):
    maxDiff = None

    def configure_and_list(self, build):
        """Configures the folder; every command its build would run, in order."""
        subprocess.run([CMAKE, "-S", SOURCE, "-B", build, *PLAY_OPTIONS], check=True, capture_output=True)
        listed = subprocess.run([NINJA, "-C", build, "-t", "commands"], check=True, capture_output=True, text=True)
        return listed.stdout.splitlines()

    def test_gives_every_step_the_same_command(self):
        with tempfile.TemporaryDirectory() as build:
            first = self.configure_and_list(build)
            second = self.configure_and_list(build)
        changed = [command for command in second if command not in set(first)]
        self.assertEqual(changed, [], "the second configure changed these steps' commands")
        self.assertEqual(len(second), len(first))


if __name__ == "__main__":
    unittest.main()
