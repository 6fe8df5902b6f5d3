#!/usr/bin/env python3
"""Instructions per quad that each renderer spends in its own code, and in
the whole frame.

Runs render_bench under callgrind for our renderer and for SDL_Renderer, each
drawing the same frames of one-pixel quads (so filling costs almost nothing).
Only the frame's calls are counted (begin, every quad's draw, end and present
for ours; clear, every copy and present for SDL's), and their instructions are
split by the object they ran in: the renderer's own code is the bench program
itself (our engine is linked into it) or libSDL2; the C library and the OpenGL
driver are shown apart, and the whole frame is the sum over every object. Each
side runs twice, drawing SETTLE frames before the timed one the first time
and SETTLE + MORE the second; the difference holds MORE frames that come
after the first few, so what only the first frames cost (the driver compiling
its shaders) is left out.

  python3 bench/render_own_cost.py build/bench/render_bench [quads]

Needs valgrind; sets SDL_VIDEODRIVER=offscreen and LP_NUM_THREADS=0 so the
software rasteriser runs on the calling thread.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

FRAME_CALLS = {
    "Our": ["MRV::MC_RENDERER::fBeginFrame()", "MRV::MC_MESH::fDraw()", "MRV::MC_RENDERER::fEndFrame()"],
    "Sdl": ["SDL_SetRenderDrawColor", "SDL_RenderClear", "SDL_RenderCopyF", "SDL_RenderPresent"],
}


def self_cost_by_object(path):
    """Sums the self cost of every function in a callgrind file by object."""
    names = {}
    totals = collections.Counter()
    current = "?"
    skip_next = False
    with open(path) as profile:
        for line in profile:
            named = re.match(r"c?ob=\((\d+)\)(?: (.*))?", line.strip())
            if named and named.group(2):
                names[named.group(1)] = named.group(2)
            if line.startswith("ob="):
                current = names.get(named.group(1), "?")
            elif line.startswith("calls="):
                skip_next = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    totals[current] += int(fields[1])
    return totals


SETTLE = 3
MORE = 4


def measure_frames(bench, side, quads, warm):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS="0", RENDER_BENCH_WARM_FRAMES=str(warm))
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
        command += ["--toggle-collect=" + name for name in FRAME_CALLS[side]]
        command += [bench, "--benchmark_filter=BM_%sRenderer/%d/0/" % (side, quads), "--benchmark_min_time=0.01"]
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self_cost_by_object(out)


def measure(bench, side, quads):
    """Instructions of one frame after the first, by object."""
    more = measure_frames(bench, side, quads, SETTLE + MORE)
    more.subtract(measure_frames(bench, side, quads, SETTLE))
    return collections.Counter({name: cost / MORE for name, cost in more.items()})


def main():
    bench = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench/render_bench")
    quads = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    own = {"Our": os.path.realpath(bench), "Sdl": None}
    per_quad, whole = {}, {}
    for side in ("Our", "Sdl"):
        totals = measure(bench, side, quads)
        if own[side] is None:
            own[side] = next((name for name in totals if "libSDL2" in name), "libSDL2")
        print("%s renderer, a frame of %d quads after the first few, instructions per quad by object:" % (side, quads))
        for name, cost in totals.most_common():
            if cost >= quads:
                print("  %10.1f  %s" % (cost / quads, name))
        per_quad[side] = totals[own[side]] / quads
        whole[side] = sum(totals.values()) / quads
        print("  own code: %.1f per quad; whole frame: %.1f per quad" % (per_quad[side], whole[side]))
    print("own cost per quad: ours %.1f, SDL_Renderer %.1f, ratio %.2f" %
          (per_quad["Our"], per_quad["Sdl"], per_quad["Our"] / per_quad["Sdl"]))
    print("whole frame per quad: ours %.1f, SDL_Renderer %.1f, ratio %.2f" %
          (whole["Our"], whole["Sdl"], whole["Our"] / whole["Sdl"]))


if __name__ == "__main__":
    main()
