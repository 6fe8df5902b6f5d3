#!/usr/bin/env python3
"""The game beside a bare window, binary against binary, in one run.

Runs build/bench/game_probe (the game, driven to a screen),
build/bench/bare_window (a bare SDL2 + OpenGL window that clears and presents)
and build/bench/floor_window (that window with an OpenAL context and one
screen-sized picture drawn every frame: the least such a game holds) as fresh
processes, the order turning each round, several rounds a figure, and prints
the medians side by side with their ratio, the goal and the previous run's
(GL draws a frame: the busiest frame of all the runs, the dense fill's among
them, and of the shop opened over the level, a trophy pop-up over the dense
fill and the pack list moving off to it). Each process's peak memory is its own high-water mark as the kernel
counts it when it has ended (wait4), judged in every round against the floor
run of that round. Mesa's shader cache is one folder of the run's own, warmed
once by both sides; the cold rows give each run an empty one. The display
(Xvfb or the offscreen driver) is whatever the environment names;
scripts/bench.sh sets it up. A run that fails is run again (three tries in
all); a row whose run failed every try says so and the table goes on, and the
script then exits 1.

Usage: bench-side-by-side.py BUILD_DIR [--pairs N]
"""
import argparse
import itertools
import os
import statistics
import subprocess
import sys
import tempfile
import time

# figure -> (what is judged, limit): "ratio" the game over its comparator at
# most, "game" the game's own figure at most, "least" the game's figure at least.
GOALS = {
    "first picture (ms), warm shader cache, against the floor's first picture": ("ratio", 1.10),
    "peak memory, title (MB), against the floor": ("ratio", 1.2),
    "peak memory, played 20x20 level (MB), against the floor": ("ratio", 1.25),
    "GL draws and copies a frame, 20x20 level idle": ("game", 20),
    "GL draws and copies a frame, 20x20 level filling": ("game", 20),
    "GL draws and copies a frame, 20x20 level dense fill": ("game", 20),
    "GL draws and copies a frame, shop opened and closed over the 20x20 level": ("game", 20),
    "GL draws and copies a frame, trophy pop-up over the dense fill": ("game", 20),
    "GL draws and copies a frame, pack list moving off to the dense fill": ("game", 20),
    "process CPU a frame, title idle (ms)": ("ratio", 1.0),
    "process CPU a frame, level list idle (ms)": ("ratio", 1.0),
    "process CPU a frame, 20x20 level idle (ms)": ("ratio", 1.0),
    "presented frames a second, 20x20 level filling": ("least", 59.5),
    "game seconds a wall second, 20x20 level filling": ("least", 0.995),
    "main-thread CPU a drawn frame, 20x20 level filling (ms)": ("game", 4.0),
}


# A run that fails is run again, afresh, this many times in all before its
# figures count as missing: a frame that comes late on a busy machine may
# make the driver miss a screen once, where a fault misses it every time.
TRIES = 3


class Failed:
    """A run that failed every try: what failed, in place of its figures."""

    def __init__(self, what):
        self.what = what


class Missing(Exception):
    """A figure that cannot be given because a run it needs failed."""


def run_once(program, mode, env):
    """One fresh process: its printed figures and its peak memory in MB, or
    None when it failed without printing any figure."""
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
        return None, proc.returncode
    figures["peak_mb"] = usage.ru_maxrss / 1024.0
    return figures, proc.returncode


def run(program, mode, env):
    """One fresh run that gave its figures, tried up to TRIES times; Failed
    when none did."""
    for _ in range(TRIES):
        figures, code = run_once(program, mode, env)
        if figures is not None:
            return figures
    return Failed(f"{os.path.basename(program)} {mode} failed {TRIES} times (exit {code})")


def rounds(programs, count, env):
    """`count` rounds of one fresh run of each (program, mode), the order
    turning each round; the runs of each program in a list. `env` is the
    environment, or a function giving a fresh one for each run."""
    runs = [[] for _ in programs]
    for i in range(count):
        for k in range(len(programs)):
            j = (i + k) % len(programs)
            runs[j].append(run(*programs[j], env() if callable(env) else env))
    return runs


def warmed_cache(probe, floor, env, cache_root):
    """Mesa keeps the shaders it has compiled in a cache folder, and a program
    that finds its shaders there starts sooner and takes less memory: every
    figure but the cold rows reads one folder of this run's own, warmed first
    by runs of each side. Mesa writes the folder from a thread of the lowest
    priority and drops what it has not written when the program ends, so on a
    busy machine the runs go on until one adds nothing (at most five)."""
    folder = os.path.join(cache_root, "warm")
    warm = dict(env, MESA_SHADER_CACHE_DIR=folder)

    def entries():
        return sum(len(files) for _, _, files in os.walk(folder))

    for _ in range(5):
        before = entries()
        for program, mode in ((probe, "first-frame"), (probe, "level"), (floor, "first-frame")):
            run(program, mode, warm)
        if entries() == before:
            break
    return warm


def first_pictures(probe, window, floor, count, warm, cache_root):
    """The first frames of the game, the bare window and the floor: with the
    warmed cache, and cold, every run from an empty folder of its own."""
    games, bares, floors = rounds([(probe, "first-frame"), (window, "first-frame"), (floor, "first-frame")],
                                  count, warm)
    fresh = itertools.count()

    def cold():
        return dict(warm, MESA_SHADER_CACHE_DIR=os.path.join(cache_root, f"cold-{next(fresh)}"))

    cold_games, cold_floors = rounds([(probe, "first-frame"), (floor, "first-frame")], count, cold)
    return [
        row("first presented frame (ms), blank",
            lambda: (median(games, "first_frame_ms"), median(bares, "first_frame_ms"))),
        row("first picture (ms), warm shader cache, against the floor's first picture",
            lambda: (median(games, "first_visible_ms"), median(floors, "first_frame_ms"))),
        row("first picture (ms), cold shader cache, against the floor's first picture",
            lambda: (median(cold_games, "first_visible_ms"), median(cold_floors, "first_frame_ms"))),
    ]


def figures_of(runs):
    """The runs' figures; Missing when one of them failed."""
    for r in runs:
        if isinstance(r, Failed):
            raise Missing(r.what)
    return runs


def median(runs, key):
    return statistics.median(r[key] for r in figures_of(runs))


# Peak memory is judged in every round, each game run against the floor run of
# its round, and must stay this many MB under the goal there.
MEMORY_ROOM_MB = 1.0


def row(name, figures):
    """A row of the table: the figure's name and what `figures` gives (the
    game's figure, its comparator's or None, and for peak memory each round's
    pair), or the run that failed when a run it needs failed."""
    try:
        return (name, *figures())
    except Missing as missing:
        return (name, Failed(str(missing)))


def memory_row(name, games, floors):
    """A peak-memory row: the medians, and each round's pair for the judgement."""
    return row(name, lambda: (median(games, "peak_mb"), median(floors, "peak_mb"),
                              [(g["peak_mb"], f["peak_mb"]) for g, f in zip(figures_of(games),
                                                                             figures_of(floors))]))


def judge_rounds(pairs, limit):
    """Whether every round met the ratio with the room to spare, and a note."""
    worst = max(game / floor for game, floor in pairs)
    room = min(limit * floor - game for game, floor in pairs)
    note = f"every round: at most {worst:.3f}x, at least {room:.2f} MB under the goal (needs {MEMORY_ROOM_MB} MB)"
    return worst <= limit and room >= MEMORY_ROOM_MB, note


def busiest(runs, key):
    """The busiest frame of all the runs: one frame over the budget is one too many."""
    return max(r[key] for r in figures_of(runs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--pairs", type=int, default=7, help="rounds a figure")
    args = parser.parse_args()
    bench = os.path.join(os.path.abspath(args.build_dir), "bench")
    probe, window, floor = (os.path.join(bench, name) for name in ("game_probe", "bare_window", "floor_window"))
    rows = []  # (figure, game, comparator or None[, each round's (game, floor) peak memory])
    with tempfile.TemporaryDirectory(prefix="nonogram-shader-cache-") as cache_root:
        env = warmed_cache(probe, floor, dict(os.environ), cache_root)
        rows += first_pictures(probe, window, floor, args.pairs + 2, env, cache_root)
        rows += loops(probe, window, floor, args.pairs, env)
    # A row a failed run left without its figure fails the whole run, once
    # the table is out.
    return 1 if report(bench, rows, args.pairs) else 0


def loops(probe, window, floor, pairs, env):
    """The rows of the screens reached and the frames measured on them."""
    rows = []
    games, bares, floors = rounds([(probe, "title"), (window, "loop"), (floor, "loop")], pairs, env)
    rows.append(row("title takes input, a key pressed after the first frame (ms)",
                    lambda: (median(games, "title_input_ms"), None)))
    rows.append(row("peak memory, title (MB), against the bare window",
                    lambda: (median(games, "peak_mb"), median(bares, "peak_mb"))))
    rows.append(memory_row("peak memory, title (MB), against the floor", games, floors))
    rows.append(row("process CPU a frame, title idle (ms)",
                    lambda: (median(games, "idle_cpu_ms_per_frame"), median(bares, "idle_cpu_ms_per_frame"))))
    rows.append(row("process CPU a frame, floor idle (ms)",
                    lambda: (median(floors, "idle_cpu_ms_per_frame"), median(bares, "idle_cpu_ms_per_frame"))))

    levels, bares = rounds([(probe, "levels"), (window, "loop")], pairs, env)
    rows.append(row("process CPU a frame, level list idle (ms)",
                    lambda: (median(levels, "idle_cpu_ms_per_frame"), median(bares, "idle_cpu_ms_per_frame"))))

    games, bares, floors = rounds([(probe, "level"), (window, "loop"), (floor, "loop")], pairs, env)
    rows.append(memory_row("peak memory, played 20x20 level (MB), against the floor", games, floors))
    rows.append(row("GL draws and copies a frame, 20x20 level idle", lambda: (busiest(games, "idle_draws_max"), None)))
    rows.append(row("GL draws and copies a frame, 20x20 level filling",
                    lambda: (busiest(games, "filling_draws_max"), None)))
    rows.append(row("process CPU a frame, 20x20 level idle (ms)",
                    lambda: (median(games, "idle_cpu_ms_per_frame"), median(bares, "idle_cpu_ms_per_frame"))))
    rows.append(row("process CPU a frame, 20x20 level filling (ms)",
                    lambda: (median(games, "filling_cpu_ms_per_frame"), median(bares, "idle_cpu_ms_per_frame"))))
    rows.append(row("main-thread CPU a drawn frame, 20x20 level filling (ms)",
                    lambda: (median(games, "filling_main_ms_per_frame"), median(bares, "idle_main_ms_per_frame"))))
    rows.append(row("presented frames a second, 20x20 level filling",
                    lambda: (median(games, "filling_presented_fps"), median(bares, "idle_presented_fps"))))
    rows.append(row("game seconds a wall second, 20x20 level filling",
                    lambda: (median(games, "filling_game_per_wall"), None)))

    (denses,) = rounds([(probe, "dense")], pairs, env)
    rows.append(row("GL draws and copies a frame, 20x20 level dense fill",
                    lambda: (busiest(denses, "dense_draws_max"), None)))

    # What covers or opens the level: its busiest frame in every run.
    shops, trophies, packs = rounds([(probe, "shop"), (probe, "trophy"), (probe, "packs")], pairs, env)
    rows.append(row("GL draws and copies a frame, shop opened and closed over the 20x20 level",
                    lambda: (busiest(shops, "shop_draws_max"), None)))
    rows.append(row("GL draws and copies a frame, trophy pop-up over the dense fill",
                    lambda: (busiest(trophies, "trophy_draws_max"), None)))
    rows.append(row("GL draws and copies a frame, pack list moving off to the dense fill",
                    lambda: (busiest(packs, "packs_draws_max"), None)))
    return rows


def report(bench, rows, pairs):
    """Prints the table with each goal and the previous run's figures, and keeps
    this run's for the next."""
    latest = os.path.join(bench, "side-by-side-latest.txt")
    previous = {}
    if os.path.exists(latest):
        with open(latest) as f:
            for line in f:
                name, value = line.rstrip("\n").rsplit("\t", 1)
                previous[name] = float(value)
        os.replace(latest, os.path.join(bench, "side-by-side-previous.txt"))

    width = max(len(r[0]) for r in rows)
    print(f"{'figure':<{width}}  {'game':>8}  {'against':>8}  {'ratio':>6}  {'previous':>8}  {'goal':>8}  met")
    unmet = 0
    failed = 0
    with open(latest, "w") as out:
        for name, *figures in rows:
            if isinstance(figures[0], Failed):
                failed += 1
                print(f"{name:<{width}}  {'FAILED':>8}")
                print(f"    {figures[0].what}")
                continue
            shown, met = report_row(name, *figures, before=previous.get(name), width=width)
            unmet += met == "NO"
            out.write(f"{name}\t{shown}\n")
    print(f"(against: the bare window's figure, or the floor's where the row says so; previous: the last run's "
          f"ratio, or the game's figure where it is judged alone; {pairs} rounds a figure, the order turning, "
          f"medians; draws: the busiest frame of all the runs, every draw and copy counted; shader cache: "
          f"one folder warmed once by both sides, cold rows from an empty folder each run)")
    print(f"goals not met: {unmet}" if unmet else "every goal met")
    if failed:
        print(f"rows without a figure (a run failed every try): {failed}")
    return failed


def report_row(name, game, against, *each_round, before, width):
    """Prints one row with its goal; the figure kept for the next run, and
    whether the goal was met ("yes", "NO", or "" when the row has none)."""
    ratio = game / against if against else None
    kind, limit = GOALS.get(name, (None, None))
    judged = ratio if kind == "ratio" else game
    ok = kind is None or (judged >= limit if kind == "least" else judged <= limit)
    note = None
    if each_round and kind is not None:
        rounds_ok, note = judge_rounds(each_round[0], limit)
        ok = ok and rounds_ok
    met = "" if kind is None else ("yes" if ok else "NO")
    goal = {"ratio": f"<={limit}x", "game": f"<={limit}", "least": f">={limit}"}.get(kind, "")
    print(f"{name:<{width}}  {game:>8.2f}  {'-' if against is None else f'{against:.2f}':>8}  "
          f"{'-' if ratio is None else f'{ratio:.2f}x':>6}  "
          f"{'-' if before is None else f'{before:.2f}':>8}  {goal:>8}  {met}")
    if note:
        print(f"    {note}")
    return (ratio if kind == "ratio" or (kind is None and ratio is not None) else game), met


if __name__ == "__main__":
    sys.exit(main())
