# shellcheck shell=bash
# Sourced by the fuzzing scripts (fuzz-resources.sh, fuzz-sweep.sh): builds the
# fuzz build and sets the sanitizers' options its programs run with.

# Builds every fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (nothing recovered) into $1, against the decoders
# built for fuzzing (scripts/fuzz-libraries.sh, into $1/libs).
fuzz_build() {
  local out=$1
  bash scripts/fuzz-libraries.sh "$out/libs"
  # Afresh each time, so the decoders are always the ones built for fuzzing.
  cmake --fresh -S . -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNONOGRAM_FUZZ=ON \
    -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF -DNONOGRAM_WERROR=OFF -DCMAKE_PREFIX_PATH="$out/libs" >/dev/null
  cmake --build "$out" -j "${FUZZ_JOBS:-4}" --target fuzz_targets
}

export ASAN_OPTIONS=detect_leaks=1
# The same third-party leaks as in the suite's sanitizer run are left out.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
