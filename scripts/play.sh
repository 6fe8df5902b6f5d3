#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# The game runs in the build folder, where the build stages its "Resources".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF
cd "${BUILD_DIR:-build}"
exec ./nonogram
