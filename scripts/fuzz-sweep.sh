#!/usr/bin/env bash
# The hostile-number sweep: every number of every seed in tests/fuzz/corpus,
# replaced in turn by each hostile value (nan, inf, -inf, 1e30, -1e30, 3e9,
# -3e9, 2147483648, 2147483647, -2147483648, -2147483649, a number of 80
# digits, 0, -1), runs once through its target in the fuzz build (the one
# scripts/fuzz-resources.sh makes: ASan and UBSan, float-to-int and signed
# overflow included, nothing recovered); the targets' inputs run in parallel
# batches. Which numbers are swept in text, PNG, ZIP and the players files is
# told in scripts/fuzz-sweep.py. Each fault is kept once (its smallest input,
# grouped by the kind of report and the top frames of our code) in
# build-fuzz/sweep/findings/<target>/ with its report beside it; the summary,
# per target, is build-fuzz/sweep/summary.md. With --to-corpus the kept inputs
# are copied into the committed corpus too (with the fix that makes them pass).
# Fails when any target has a fault.
# Usage: scripts/fuzz-sweep.sh [--to-corpus] [--jobs N] [--no-build] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-fuzz
options=(--jobs "${FUZZ_JOBS:-4}")
build=1
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --to-corpus) options+=(--to-corpus) ;;
    --jobs) options+=(--jobs "$2"); shift ;;
    --no-build) build=0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done

# shellcheck source=scripts/fuzz-common.sh
. scripts/fuzz-common.sh
if [ "$build" -eq 1 ]; then fuzz_build "$out"; fi
python3 scripts/fuzz-sweep.py --root "$root" --build "$out" --out "$out/sweep" "${options[@]}" ${targets[@]+"${targets[@]}"}
