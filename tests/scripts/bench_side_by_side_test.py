#!/usr/bin/env python3
"""The side-by-side table (scripts/bench-side-by-side.py) with made-up programs
in place of the game, the bare window and the floor: a run that fails now and
then is run again and counts, and a run that fails every try leaves its row
marked while the rest of the table is still printed and the script fails."""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "bench-side-by-side.py")

# Every figure any of the three programs prints, for any mode: the table
# takes what it needs of each.
FAKE_PROGRAM = r'''#!/bin/sh
# Fails every run of the game's modes named in FAKE_FAIL, or only the first
# FAKE_FAIL_TIMES runs of each, counted in the state folder.
mode=$1
case " $FAKE_FAIL " in
  *" $mode "*)
    if [ "$(basename "$0")" = game_probe ]; then
      count_file="$FAKE_STATE/$mode"
      count=$(cat "$count_file" 2>/dev/null || echo 0)
      echo $((count + 1)) > "$count_file"
      if [ "$count" -lt "${FAKE_FAIL_TIMES:-1000000}" ]; then
        echo "the screen was not reached" >&2
        exit 1
      fi
    fi ;;
esac
for key in first_frame_ms first_visible_ms title_input_ms idle_cpu_ms_per_frame idle_main_ms_per_frame \
    idle_presented_fps filling_cpu_ms_per_frame filling_main_ms_per_frame filling_presented_fps \
    filling_game_per_wall; do
  echo "$key 2.0"
done
for key in idle_draws_max filling_draws_max dense_draws_max shop_draws_max trophy_draws_max packs_draws_max; do
  echo "$key 12"
done
'''

SHOP_ROW = "GL draws and copies a frame, shop opened and closed over the 20x20 level"
TROPHY_ROW = "GL draws and copies a frame, trophy pop-up over the dense fill"
TITLE_ROW = "title takes input, a key pressed after the first frame (ms)"
LAST_ROW = "GL draws and copies a frame, pack list moving off to the dense fill"


def table(fail="", fail_times=None):
    """Runs the script on the made-up programs; its exit status, its output
    and how often each failing mode ran."""
    with tempfile.TemporaryDirectory(prefix="bench-side-by-side-test-") as root:
        bench = os.path.join(root, "bench")
        state = os.path.join(root, "state")
        os.makedirs(bench)
        os.makedirs(state)
        for name in ("game_probe", "bare_window", "floor_window"):
            path = os.path.join(bench, name)
            with open(path, "w") as f:
                f.write(FAKE_PROGRAM)
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        env = dict(os.environ, FAKE_STATE=state, FAKE_FAIL=fail)
        if fail_times is not None:
            env["FAKE_FAIL_TIMES"] = str(fail_times)
        run = subprocess.run([sys.executable, SCRIPT, root, "--pairs", "1"], env=env, capture_output=True,
                             text=True, timeout=600)
        runs = {}
        for mode in os.listdir(state):
            with open(os.path.join(state, mode)) as f:
                runs[mode] = int(f.read())
    return run.returncode, run.stdout + run.stderr, runs


def row_of(output, name):
    """The table's line for a figure, and the line after it."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(name):
            return line, lines[i + 1] if i + 1 < len(lines) else ""
    return None, None


class BenchSideBySideTest(unittest.TestCase):
    def test_a_run_that_fails_every_try_marks_its_row_and_the_table_goes_on(self):
        cases = [
            # (mode that fails, a row of its, a row printed after it, rows it leaves without a figure)
            ("shop", SHOP_ROW, TROPHY_ROW, 1),
            ("title", TITLE_ROW, LAST_ROW, 4),
        ]
        for mode, failed_row, later_row, without in cases:
            with self.subTest(mode=mode):
                status, output, runs = table(fail=mode)
                self.assertEqual(status, 1, output)
                line, note = row_of(output, failed_row)
                self.assertIsNotNone(line, output)
                self.assertIn("FAILED", line, output)
                self.assertIn(f"game_probe {mode} failed 3 times", note, output)
                later, _ = row_of(output, later_row)
                self.assertIsNotNone(later, output)
                self.assertNotIn("FAILED", later, output)
                self.assertIn(f"rows without a figure (a run failed every try): {without}", output)
                self.assertEqual(runs[mode], 3, "tried three times, once a round")

    def test_a_run_that_fails_once_is_run_again_and_counts(self):
        status, output, runs = table(fail="shop", fail_times=1)
        self.assertEqual(status, 0, output)
        line, _ = row_of(output, SHOP_ROW)
        self.assertIsNotNone(line, output)
        self.assertNotIn("FAILED", line, output)
        self.assertIn("12.00", line, output)
        self.assertEqual(runs["shop"], 2, "one failed run, one that counted")
        self.assertNotIn("rows without a figure", output)


if __name__ == "__main__":
    unittest.main()
