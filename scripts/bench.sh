#!/usr/bin/env bash
# Runs the game beside a bare SDL2 + OpenGL window of ours and beside the
# floor (that window with an OpenAL context and one screen-sized picture drawn
# every frame), binary against binary (each exec'd afresh, the order turning,
# medians of several rounds, Mesa's shader cache warmed once for both sides):
# the first frame, the first picture against the floor's (also from a cold
# shader cache), the title taking input, peak memory (in every round), GL draws
# and copies (the busiest frame of all the runs, also of a dense fill of the
# 20x20 level, of the shop opened and closed over it, of a trophy pop-up over
# its dense fill and of the pack list moving off to it), CPU a frame idle and
# while filling the 20x20 level (with presented frames a second and game time
# a wall second), each with its comparator's figure, the ratio, its goal and
# the previous run's; then the in-process benchmarks (the screens' frames, the
# frame loop), every figure beside the previous run's. Under Xvfb when
# installed, else on SDL's offscreen driver. It measures the game as players
# build it (scripts/play.sh: no tests, so no thread checks), in a folder of
# its own (build-bench, beside the test build's build/ and the player's
# build-play/), with the benchmarks. Figures stay in <build>/bench/
# (*-latest.txt, *-previous.txt). Not part of the test command.
# Usage: scripts/bench.sh [--build-dir DIR] [--no-build] [--pairs ROUNDS] [benchmark programs...]
#   (default programs: game_screens_bench frame_loop_bench; "none" runs only the table)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-bench
build=1
pairs=7
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --pairs) pairs=$2; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) programs+=("$1"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=(game_screens_bench frame_loop_bench)
[ "${programs[*]}" = none ] && programs=()

if [ "$build" = 1 ]; then
  cmake -S . -B "$build_dir" -G Ninja -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=ON >/dev/null
  cmake --build "$build_dir" -j "${BENCH_JOBS:-3}" --target game_probe bare_window floor_window "${programs[@]}" data_game
fi
out=$PWD/$build_dir/bench
mkdir -p "$out"
export ALSOFT_DRIVERS=null NONOGRAM_HEADLESS=1

# A display of its own under Xvfb, which draws and presents as a desktop's X
# server does; the offscreen driver keeps every frame in memory differently.
xvfb_pid=
if command -v Xvfb >/dev/null; then
  display=$((90 + $$ % 100))
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display" SDL_VIDEODRIVER=x11
  echo "display: Xvfb :$display (Mesa's software driver)"
else
  export SDL_VIDEODRIVER=offscreen
  echo "display: Xvfb is not installed (apt-get install xvfb): measuring on SDL's offscreen driver instead"
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

status=0
echo "== the game beside a bare window"
python3 scripts/bench-side-by-side.py "$build_dir" --pairs "$pairs" || status=1
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ ${#programs[@]} -gt 0 ] || exit $status

for program in "${programs[@]}"; do
  echo "== $program"
  (cd "$build_dir" && "./bench/$program" --benchmark_format=json --benchmark_out="$out/$program.json" \
      --benchmark_out_format=json >/dev/null) || { echo "$program failed" >&2; status=1; }
done

[ -f "$out/figures-latest.txt" ] && mv "$out/figures-latest.txt" "$out/figures-previous.txt"
python3 - "$out" "${programs[@]}" <<'PY'
import json, os, sys
out, programs = sys.argv[1], sys.argv[2:]
plain = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
         "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
         "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}
figures = []
for program in programs:
    path = os.path.join(out, program + ".json")
    if not os.path.exists(path):
        continue
    with open(path) as f:
        report = json.load(f)
    for bench in report.get("benchmarks", []):
        name = bench["name"].split("/")[0]
        if bench.get("error_occurred"):
            print(f"{name}: ERROR {bench.get('error_message', '')}")
            continue
        for key, value in sorted(bench.items()):
            if key not in plain and isinstance(value, (int, float)):
                figures.append((f"{name}.{key}", float(value)))
with open(os.path.join(out, "figures-latest.txt"), "w") as f:
    for key, value in figures:
        f.write(f"{key} {value:.6g}\n")
previous = {}
try:
    with open(os.path.join(out, "figures-previous.txt")) as f:
        for line in f:
            key, value = line.split()
            previous[key] = float(value)
except FileNotFoundError:
    pass
width = max([len(k) for k, _ in figures] + [6])
print(f"\n{'figure':<{width}}  {'previous':>10}  {'now':>10}  {'change':>8}")
for key, value in figures:
    before = previous.get(key)
    if before is None:
        print(f"{key:<{width}}  {'-':>10}  {value:>10.4g}  {'':>8}")
    else:
        change = f"{(value - before) / before * 100:+.1f}%" if before else ""
        print(f"{key:<{width}}  {before:>10.4g}  {value:>10.4g}  {change:>8}")
print(f"\nfigures: {os.path.join(out, 'figures-latest.txt')}")
PY
exit $status
