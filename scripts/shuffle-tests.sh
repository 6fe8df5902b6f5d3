#!/usr/bin/env bash
# Runs every test program of the build whole: once in its own order, then
# shuffled with each of several seeds. CTest starts a process per test case,
# so a case that leans on what an earlier case left behind (a singleton's
# state, a global, a file) passes there and fails here. Each failing run is
# named with the command that repeats it, and its failed checks are shown.
# Usage: scripts/shuffle-tests.sh [program...]   (default: every build/tests/test_*)
#   SEEDS  the shuffle seeds (default "1 2 3 4 5")
#   JOBS   programs run at once (default 3); sound programs always run alone,
#          after the rest, as CTest runs them
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${BUILD_DIR:-build}" && pwd)
export SEEDS=${SEEDS:-"1 2 3 4 5"}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export logs

if [ $# -eq 0 ]; then set -- "$build"/tests/test_*; fi
programs=()
# Test programs only: CTest leaves its own files beside them.
for program in "$@"; do
  if [ -f "$program" ] && [ -x "$program" ]; then programs+=("$program"); fi
done

# One program: whole in order, then once per seed; its tests run where CTest
# runs them, in build/tests.
run_program() {
  local program name seed
  program=$(realpath "$1")
  name=$(basename "$program")
  for seed in order $SEEDS; do
    local args=() log="$logs/$name.$seed.log"
    if [ "$seed" != order ]; then args=(--gtest_shuffle "--gtest_random_seed=$seed"); fi
    if (cd "$(dirname "$program")" && "$program" "${args[@]}") >"$log" 2>&1; then
      echo "$name ($seed): passed"
      rm -f "$log"
    else
      echo "$name ($seed): FAILED: cd $(dirname "$program") && $program ${args[*]}"
    fi
  done
}
export -f run_program

others=() sounds=()
for program in "${programs[@]}"; do
  case "$program" in
    *_sound) sounds+=("$program") ;;
    *) others+=("$program") ;;
  esac
done
if [ ${#others[@]} -gt 0 ]; then
  printf '%s\n' "${others[@]}" | xargs -P "${JOBS:-3}" -I{} bash -c 'run_program "$1"' _ {}
fi
for program in "${sounds[@]}"; do run_program "$program"; done

shopt -s nullglob
failed=("$logs"/*.log)
for log in "${failed[@]}"; do
  echo "==== $(basename "$log" .log)"
  # The checks that failed; a run that ended without a verdict shows its end.
  if grep -qE "Failure$|^\[  FAILED  \]" "$log"; then
    grep -E -A4 "Failure$|^\[  FAILED  \]" "$log" | head -60
  else
    tail -40 "$log"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "${#failed[@]} run(s) failed"
  exit 1
fi
echo "every program passed whole and shuffled"
