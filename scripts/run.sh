#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DROWMIRROR_TESTS=OFF -DROWMIRROR_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
echo "The table and its mirror are built; the window comes in the next step."
