#!/usr/bin/env bash
# Runs the suite under a sanitizer: "asan" (AddressSanitizer with leak detection, and
# UBSan) or "tsan" (ThreadSanitizer). Leaks inside third-party libraries are listed,
# each with its owner, in scripts/lsan.supp; every other finding fails the test.
# Each test case may take 20 minutes (CMake sets the longer limit under a
# sanitizer). SANITIZE_JOBS sets how many jobs build and test (default: BUILD_JOBS,
# as for the other builds, else all cores).
# Usage: scripts/sanitize.sh asan|tsan [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
kind=${1:?usage: sanitize.sh asan|tsan}
shift
case "$kind" in
  asan) flag=-DNONOGRAM_ASAN=ON ;;
  tsan) flag=-DNONOGRAM_TSAN=ON ;;
  *) echo "unknown sanitizer: $kind" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
jobs=${SANITIZE_JOBS:-${BUILD_JOBS:-$(nproc)}}
BUILD_DIR=build-$kind BUILD_JOBS=$jobs bash scripts/build.sh $flag -DNONOGRAM_BENCH=OFF
cd build-$kind
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
if [ "$kind" = tsan ]; then
  # Mesa's llvmpipe (seen in 22.3) can free a fence while one of its rasterizer
  # threads still holds the fence's mutex: that thread counts the fence under
  # the lock, then wakes waiters and only then unlocks (lp_fence_signal); the
  # thread that draws reads the count without the lock when a GL call starts a
  # new scene, finds the older scene done and destroys the fence in between.
  # ThreadSanitizer reports it under our GL calls, as a race on the mutex or as
  # the destroy of a locked mutex. Drawing on the calling thread, the driver
  # has no threads to race with, and tsan.supp needs no suppression that would
  # also hide races of ours through a GL call.
  export LP_NUM_THREADS=0
fi
if [ "$kind" = asan ]; then
  # EGL opens Mesa's software driver and closes it again when SDL shuts its
  # video down. What the driver still keeps in its own globals then looks
  # leaked, with stacks that end in the unmapped driver (built without frame
  # pointers), so no suppression can name it. A driver loaded with the process
  # stays mapped to the end, its globals stay roots, and whatever it really
  # leaks is named by scripts/lsan.supp. The driver comes before the sanitizer
  # runtime in the load order, which is harmless as it defines no allocator.
  driver=$(ls /usr/lib/*/dri/swrast_dri.so /usr/lib*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
  if [ -n "$driver" ]; then
    export LD_PRELOAD="$driver${LD_PRELOAD:+ $LD_PRELOAD}"
    ASAN_OPTIONS+=:verify_asan_link_order=0
  fi
fi
ctest --output-on-failure -j "$jobs" --timeout 1200 "$@"
