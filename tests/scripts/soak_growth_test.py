#!/usr/bin/env python3
"""The soak run's memory judgement (scripts/soak-growth.py) on made-up logs of the
shapes real runs show: a sanitizer's warm-up climb, a flat or noisy heap, a slow
leak, a climb that levels off, a run too short to judge, and old logs without the
heap column."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "soak-growth.py")


def log_of(samples, heap=True):
    """A driver log with one line per (seconds, heap MB, rss MB)."""
    lines = ["soak: seed 7 for 1800 s"]
    for i, (seconds, heap_mb, rss_mb) in enumerate(samples):
        label = "start" if i == 0 else "at"
        line = f"soak: {label} {seconds} s rss {int(rss_mb * 1024)} kB peak {int(rss_mb * 1024)} kB"
        if heap:
            line += f" heap {int(heap_mb * 1024)} kB"
        lines.append(line + " frames 10 actions 5 shown Title")
    return "\n".join(lines) + "\n"


def judge(text, *options):
    with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as log:
        log.write(text)
    try:
        run = subprocess.run([sys.executable, SCRIPT, log.name, *options], capture_output=True, text=True)
    finally:
        os.unlink(log.name)
    return run.returncode, run.stdout


def every_30_s(minutes, heap_at, rss_at=lambda t: 300.0):
    return [(t, heap_at(t), rss_at(t)) for t in range(0, minutes * 60 + 1, 30)]


class SoakGrowthTest(unittest.TestCase):
    def test_a_sanitizer_warm_up_then_a_flat_heap_passes(self):
        # Resident size 337 -> 870 MB in five minutes, then a little more; the heap flat.
        samples = every_30_s(30, lambda t: 120.0 + (t % 90) / 60.0,
                             lambda t: 337 + min(t, 300) * 1.77 + max(0, t - 300) * 0.065)
        status, said = judge(log_of(samples))
        self.assertEqual(status, 0, said)

    def test_a_slow_steady_leak_after_the_warm_up_fails(self):
        samples = every_30_s(30, lambda t: 120.0 + t / 60.0 * 0.5)  # half a MB a minute
        status, said = judge(log_of(samples))
        self.assertEqual(status, 1, said)
        self.assertIn("STEADY RISE", said)

    def test_noise_without_a_trend_passes(self):
        swings = [0, 9, -7, 4, 11, -3, 6, -9, 2, 8, -5, 10]
        samples = every_30_s(30, lambda t: 150.0 + swings[(t // 30) % len(swings)])
        status, said = judge(log_of(samples))
        self.assertEqual(status, 0, said)

    def test_a_climb_that_levels_off_within_the_warm_up_passes(self):
        samples = every_30_s(30, lambda t: 100.0 + min(t, 240) / 4.0)
        status, said = judge(log_of(samples))
        self.assertEqual(status, 0, said)

    def test_a_rise_within_the_allowance_passes(self):
        samples = every_30_s(30, lambda t: 120.0 + t / 1800.0 * 3.0)  # 3 MB in the whole run
        status, said = judge(log_of(samples))
        self.assertEqual(status, 0, said)
        status, said = judge(log_of(samples), "--max-rise-mb", "1")
        self.assertEqual(status, 1, said)

    def test_a_run_too_short_to_judge_says_so_and_passes(self):
        status, said = judge(log_of(every_30_s(2, lambda t: 100.0 + t)))
        self.assertEqual(status, 0, said)
        self.assertIn("too few samples", said)

    def test_a_log_without_the_heap_is_judged_by_the_resident_size(self):
        samples = every_30_s(30, lambda t: 0.0, lambda t: 150.0 + t / 60.0)
        status, said = judge(log_of(samples, heap=False))
        self.assertEqual(status, 1, said)

    def test_a_missing_log_is_an_error(self):
        run = subprocess.run([sys.executable, SCRIPT, "/nonexistent/soak.log"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)


if __name__ == "__main__":
    unittest.main()
