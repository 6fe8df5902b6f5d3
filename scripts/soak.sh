#!/usr/bin/env bash
# The soak run: the real game, built with AddressSanitizer and UBSan, played by
# random clicks, drags and keys over every screen for a while (30 minutes unless
# told otherwise), headless. Reports crashes, sanitizer errors and the memory
# over time, and judges the memory after a warm-up (scripts/soak-growth.py): a
# steady rise of the game's heap is a finding. The full output stays in
# <build>/soak/. Not part of the test command.
# Usage: scripts/soak.sh [--minutes N | --seconds N] [--seed N] [--report-every S]
#                        [--warmup S] [--max-rise-mb MB] [--build-dir DIR] [--no-build]
# The status is 0 only for a run that ended on time with no finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=1800
seed=""
report=30
build_dir=build-asan
build=1
warmup=300
max_rise=4
usage() { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) seconds=$(( $2 * 60 )); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --report-every) report=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --max-rise-mb) max_rise=$2; shift 2 ;;
    --build-dir) build_dir=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

if [ "$build" = 1 ]; then
  cmake -S . -B "$build_dir" -G Ninja -DNONOGRAM_ASAN=ON -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF >/dev/null
  cmake --build "$build_dir" -j "${SOAK_JOBS:-3}" --target nonogram_soak data_game
fi
cd "$build_dir"
[ -x ./nonogram_soak ] || { echo "soak: no nonogram_soak in $build_dir" >&2; exit 2; }

mkdir -p soak
log=$PWD/soak/soak-$(date -u +%Y%m%d-%H%M%S).log
user_data=$(mktemp -d)
trap 'rm -rf "$user_data"' EXIT
export XDG_DATA_HOME=$user_data
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

args=(--seconds "$seconds" --report-every "$report")
[ -n "$seed" ] && args+=(--seed "$seed")
echo "soak: $seconds s in $PWD, log $log"
status=0
# A hung game is a finding too: it gets ten minutes past its time.
timeout --signal=KILL $(( seconds + 600 )) ./nonogram_soak "${args[@]}" >"$log" 2>&1 || status=$?
grep '^soak: ' "$log" || true

echo
echo "== soak report =="
grep -m1 '^soak: seed' "$log" || echo "no seed line: the driver did not start"
echo "memory (seconds, RSS MB, peak MB, heap MB):"
awk '$1 == "soak:" && ($2 == "start" || $2 == "at" || $2 == "end") {
       printf "  %6d s  %8.1f  %8.1f  %8.1f\n", $3, $6 / 1024, $9 / 1024, $12 / 1024 }' "$log"
awk '$1 == "soak:" && ($2 == "start" || $2 == "end") { rss[$2] = $6 }
     END { if ("start" in rss && "end" in rss)
             printf "rss start %.1f MB, end %.1f MB, change %+.1f MB\n",
                    rss["start"] / 1024, rss["end"] / 1024, (rss["end"] - rss["start"]) / 1024 }' "$log"
findings=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$log" || true)
if [ "$findings" != 0 ]; then
  echo "sanitizer findings: $findings lines, first:"
  grep -m5 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY:' "$log"
fi
growth=0
python3 "$root/scripts/soak-growth.py" "$log" --warmup "$warmup" --max-rise-mb "$max_rise" || growth=$?
if [ "$status" = 137 ]; then echo "the game hung: killed after its time"; fi
if [ "$status" -gt 128 ] && [ "$status" != 137 ]; then echo "the game crashed: signal $(( status - 128 ))"; fi
if [ "$status" = 0 ] && [ "$findings" = 0 ] && [ "$growth" = 0 ] && grep -q '^soak: done' "$log"; then
  echo "result: clean"
  exit 0
fi
echo "result: FAULT (status $status); see $log"
exit 1
