#!/usr/bin/env bash
# Configures and builds the game, its data and its tests in BUILD_DIR (default: build).
# Extra arguments go to CMake's configure step; BUILD_JOBS sets the build's jobs
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}"
