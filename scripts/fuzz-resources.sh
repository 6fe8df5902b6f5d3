#!/usr/bin/env bash
# Fuzzes the game's readers of outside data with libFuzzer (clang), each for a
# bounded time. Every tests/fuzz/*_fuzz.cpp is a target (built by the CMake
# target "fuzz_targets"); each starts from its committed corpus in
# tests/fuzz/corpus/<target>/ (seeds from our own data and every input that
# ever found a fault), which the normal test suite replays. What a run finds
# new is kept in build-fuzz/corpus/<target>/; inputs that crash or run slowly
# in build-fuzz/artifacts/. Any sanitizer report, undefined behaviour included,
# fails the run and is shown whole; each target's final coverage is printed.
# The picture and sound decoders (libspng, libogg, libvorbis) are built from
# Debian's sources with coverage and the sanitizers for this build alone
# (scripts/fuzz-libraries.sh, into build-fuzz/libs).
# Usage: scripts/fuzz-resources.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
# Absolute: the targets change their working directory.
out=$root/build-fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=scripts/fuzz-common.sh
. scripts/fuzz-common.sh
fuzz_build "$out"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export FUZZ_SCRATCH="$scratch"
failed=0
for name in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$name" corpus="$out/corpus/$name" log="$scratch/$name.log"
  mkdir -p "$corpus" "$out/artifacts"
  status=0
  # Inputs up to 4 KB, or as long as the longest seed (a sound's headers
  # alone take about 4 KB): a seed cut short would never reach its data.
  longest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$((${longest:-0} > 4096 ? longest : 4096))
  # Inputs that crash or run slowly are kept in build-fuzz/artifacts for a closer look.
  "$out/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name-" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
  # A report that did not stop the run fails it all the same.
  if [ "$status" -ne 0 ] || grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$log"; then
    cat "$log"
    echo "$name: FAULT FOUND (status $status, whole report above)"
    failed=1
    continue
  fi
  echo "$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 | sed -E 's/^#[0-9]+[[:space:]]+DONE[[:space:]]+//')"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing found faults"
  exit 1
fi
echo "fuzzing finished clean"
