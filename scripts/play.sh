#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# The game is built as players run it (no tests, no thread checks) in a
# folder of its own, build-play (BUILD_DIR sets another), so that it never
# reconfigures the test build's build/ the other way. The game runs in its
# build folder, where the build stages its "Resources".
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-play}
bash scripts/install-deps.sh
bash scripts/build.sh -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF
cd "$BUILD_DIR"
exec ./nonogram
