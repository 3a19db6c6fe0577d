#!/usr/bin/env bash
# Builds and runs every test: unit, framework, in-process GUI and end-to-end
# tests; the in-process ones again under AddressSanitizer and
# UndefinedBehaviorSanitizer (with LeakSanitizer); then a bounded fuzzing run
# of the form reader.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "== Build and run every test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWMIRROR_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== In-process tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DROWMIRROR_SANITIZE=ON -DROWMIRROR_BENCH=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -E '^e2e\.'

echo "== Fuzzing the form reader for ${fuzz_seconds} s"
cmake -S . -B build/fuzz -DROWMIRROR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$jobs"
bash tests/fuzz/run-fuzz.sh build/fuzz "$fuzz_seconds"
