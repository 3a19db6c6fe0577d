#!/usr/bin/env bash
# Builds and runs every test: unit, framework, in-process GUI and end-to-end
# tests; the in-process ones again under AddressSanitizer (with use-after-scope
# and use-after-return detection), UndefinedBehaviorSanitizer and
# LeakSanitizer, built once by clang and once by GCC; bounded fuzzing runs of
# the form reader and the form text compiler; then the Windows programs (PE
# checks, and the 64-bit one end to end under Wine); last the release
# (scripts/test-release.sh), which installs the Debian package into this
# system and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "== Build and run every test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWMIRROR_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs" | tee "$logs/test.log"

# Both compilers: clang's AddressSanitizer catches a write through a pointer
# to a local that has gone out of scope, which GCC's misses at its defaults;
# each instruments code the other optimises differently.
for toolchain in "clang:$CLANG_CXX" "gcc:g++"; do
    name=${toolchain%%:*} compiler=${toolchain#*:}
    echo "== In-process tests under AddressSanitizer and UndefinedBehaviorSanitizer ($name)"
    cmake -S . -B "build/sanitize-$name" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Debug \
        -DROWMIRROR_SANITIZE=ON -DROWMIRROR_BENCH=OFF >/dev/null
    cmake --build "build/sanitize-$name" -j"$jobs"
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "build/sanitize-$name" --output-on-failure -j"$jobs" -E '^e2e\.' | tee "$logs/sanitize-$name.log"
done

echo "== Fuzzing the form reader for ${fuzz_seconds} s and the text compiler for $((fuzz_seconds / 2)) s"
cmake -S . -B build/fuzz -DROWMIRROR_FUZZ=ON -DCMAKE_CXX_COMPILER="$CLANG_CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$jobs"
bash tests/fuzz/run-fuzz.sh build/fuzz "$fuzz_seconds" form_reader_fuzz
bash tests/fuzz/run-fuzz.sh build/fuzz "$((fuzz_seconds / 2))" form_text_fuzz

bash scripts/test-windows.sh | tee "$logs/windows.log"

# Last, as it installs into the system: the release, built from what the
# stages above built, tested as its users get it and built once more from a
# clean clone to compare bytes.
bash scripts/test-release.sh | tee "$logs/release.log"

# Any failure above stops the script, so reaching here means none. The two
# fuzz runs count as one test each, and so do the release's own checks
# (package removal, reproducibility). The Windows programs' tests skip in
# the first stage, which has no Wine prefix, and run in the last two.
ran=$(
    {
        sed -nE 's/.* tests passed, 0 tests failed out of ([0-9]+).*/\1/p' "$logs"/test.log "$logs"/sanitize-*.log
        sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\.$/\1/p' "$logs/windows.log" "$logs/release.log"
    } | awk '{ total += $1 } END { print total + 3 }'
)
skipped=$(cat "$logs"/test.log "$logs"/sanitize-*.log | grep -cE '^[[:space:]]+[0-9]+ - .*\(Skipped\)$' || true)
echo "all stages: $((ran - skipped)) passed, 0 failed, ${skipped} skipped"
