#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWMIRROR_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
