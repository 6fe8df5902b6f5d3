#!/usr/bin/env python3
"""The game beside a bare window, binary against binary, in one run.

Runs build/bench/game_probe (the game, driven to a screen) and
build/bench/bare_window (a bare SDL2 + OpenGL window that clears and presents)
as fresh processes, alternating which goes first, several pairs a figure, and
prints the medians side by side with their ratio, the goal and the previous
run's ratio. Each process's peak memory is its own high-water mark as the
kernel counts it when it has ended (wait4). The display (Xvfb or the offscreen
driver) is whatever the environment names; scripts/bench.sh sets it up.

Usage: bench-side-by-side.py BUILD_DIR [--pairs N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

GOALS = {
    "peak memory, title (MB)": ("ratio", 1.5),
    "peak memory, played 20x20 level (MB)": ("ratio", 1.5),
    "GL draw calls a frame, 20x20 level idle": ("game", 20),
    "GL draw calls a frame, 20x20 level filling": ("game", 20),
    "first presented frame (ms)": ("ratio", 1.15),
    "process CPU a frame, title idle (ms)": ("ratio", 3.0),
    "process CPU a frame, level list idle (ms)": ("ratio", 3.0),
    "process CPU a frame, 20x20 level idle (ms)": ("ratio", 3.0),
}


def run(program, mode, env):
    """One fresh process: its printed figures and its peak memory in MB."""
    env = dict(env, BENCH_T0_NS=str(time.monotonic_ns()))
    proc = subprocess.Popen([program, mode], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2:
            figures[parts[0]] = float(parts[1])
    if proc.returncode != 0 and not figures:
        raise RuntimeError(f"{os.path.basename(program)} {mode} failed ({proc.returncode})")
    figures["peak_mb"] = usage.ru_maxrss / 1024.0
    return figures


def pairs(game, bare, count, env):
    """`count` pairs of (game, bare) runs, alternating which starts first."""
    games, bares = [], []
    for i in range(count):
        if i % 2 == 0:
            bares.append(run(*bare, env))
            games.append(run(*game, env))
        else:
            games.append(run(*game, env))
            bares.append(run(*bare, env))
    return games, bares


def median(runs, key):
    return statistics.median(r[key] for r in runs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--pairs", type=int, default=7)
    args = parser.parse_args()
    bench = os.path.join(os.path.abspath(args.build_dir), "bench")
    probe, window = os.path.join(bench, "game_probe"), os.path.join(bench, "bare_window")
    env = dict(os.environ)
    rows = []  # (figure, game, bare or None)

    games, bares = pairs((probe, "first-frame"), (window, "first-frame"), args.pairs + 2, env)
    rows.append(("first presented frame (ms)", median(games, "first_frame_ms"), median(bares, "first_frame_ms")))

    games, bares = pairs((probe, "title"), (window, "loop"), args.pairs, env)
    rows.append(("peak memory, title (MB)", median(games, "peak_mb"), median(bares, "peak_mb")))
    rows.append(("process CPU a frame, title idle (ms)", median(games, "idle_cpu_ms_per_frame"),
                 median(bares, "idle_cpu_ms_per_frame")))

    games, bares = pairs((probe, "levels"), (window, "loop"), args.pairs, env)
    rows.append(("process CPU a frame, level list idle (ms)", median(games, "idle_cpu_ms_per_frame"),
                 median(bares, "idle_cpu_ms_per_frame")))

    games, bares = pairs((probe, "level"), (window, "loop"), args.pairs, env)
    rows.append(("peak memory, played 20x20 level (MB)", median(games, "peak_mb"), median(bares, "peak_mb")))
    rows.append(("GL draw calls a frame, 20x20 level idle", median(games, "idle_draws_max"), None))
    rows.append(("GL draw calls a frame, 20x20 level filling", median(games, "filling_draws_max"), None))
    rows.append(("process CPU a frame, 20x20 level idle (ms)", median(games, "idle_cpu_ms_per_frame"),
                 median(bares, "idle_cpu_ms_per_frame")))
    rows.append(("process CPU a frame, 20x20 level filling (ms)", median(games, "filling_cpu_ms_per_frame"),
                 median(bares, "idle_cpu_ms_per_frame")))

    latest = os.path.join(bench, "side-by-side-latest.txt")
    previous = {}
    if os.path.exists(latest):
        with open(latest) as f:
            for line in f:
                name, value = line.rstrip("\n").rsplit("\t", 1)
                previous[name] = float(value)
        os.replace(latest, os.path.join(bench, "side-by-side-previous.txt"))

    width = max(len(r[0]) for r in rows)
    print(f"{'figure':<{width}}  {'game':>8}  {'bare':>8}  {'ratio':>6}  {'previous':>8}  {'goal':>8}  met")
    failed = 0
    with open(latest, "w") as out:
        for name, game, bare in rows:
            ratio = game / bare if bare else None
            kind, limit = GOALS.get(name, (None, None))
            judged = ratio if kind == "ratio" else game
            met = "" if kind is None else ("yes" if judged <= limit else "NO")
            failed += met == "NO"
            goal = "" if kind is None else (f"<={limit}x" if kind == "ratio" else f"<={limit}")
            shown = ratio if kind != "game" else game
            before = previous.get(name)
            out.write(f"{name}\t{shown}\n")
            print(f"{name:<{width}}  {game:>8.2f}  {'-' if bare is None else f'{bare:.2f}':>8}  "
                  f"{'-' if ratio is None else f'{ratio:.2f}x':>6}  "
                  f"{'-' if before is None else f'{before:.2f}':>8}  {goal:>8}  {met}")
    print(f"(previous: the last run's ratio, or its count for draw calls; {args.pairs} pairs a figure, "
          f"alternating, medians; draw calls: the median of each run's busiest frame)")
    print(f"goals not met: {failed}" if failed else "every goal met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
