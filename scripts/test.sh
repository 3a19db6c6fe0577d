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
# The stages' JUnit reports, kept after the command (a failed one too) for
# CI to read.
logs=$PWD/build/reports
rm -rf "$logs"
mkdir -p "$logs"

echo "== Build and run every test"
# The configurations are presets in CMakePresets.json: `cmake --preset NAME`;
# this stage is the workflow "test", which writes build/reports/test.xml.
CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs cmake --workflow --preset test

# Both compilers: clang's AddressSanitizer catches a write through a pointer
# to a local that has gone out of scope, which GCC's misses at its defaults;
# each instruments code the other optimises differently.
for name in clang gcc; do
    echo "== In-process tests under AddressSanitizer and UndefinedBehaviorSanitizer ($name)"
    cmake --preset "sanitize-$name" >/dev/null
    cmake --build --preset "sanitize-$name" -j"$jobs"
    ctest --preset "sanitize-$name" -j"$jobs" --output-junit "$logs/sanitize-$name.xml"
done

echo "== Fuzzing the form reader for ${fuzz_seconds} s, the text compiler for $((fuzz_seconds / 2)) s, the icon decoder and the whole icon path for $((fuzz_seconds / 4)) s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
bash tests/fuzz/run-fuzz.sh build/fuzz "$fuzz_seconds" form_reader_fuzz
bash tests/fuzz/run-fuzz.sh build/fuzz "$((fuzz_seconds / 2))" form_text_fuzz
bash tests/fuzz/run-fuzz.sh build/fuzz "$((fuzz_seconds / 4))" icon_fuzz
bash tests/fuzz/run-fuzz.sh build/fuzz "$((fuzz_seconds / 4))" qt_icon_fuzz

# The stages below write their reports into this folder, each under a name
# of its own. (GoogleTest's GTEST_OUTPUT=xml:FOLDER/ is no way to do that:
# test programs started at once, as ctest -j starts them, pick the same free
# name, and their reports end up lost or interleaved into one bad file.)
export ROWMIRROR_TEST_REPORTS=$logs
bash scripts/test-windows.sh

# Last, as it installs into the system: the release, built from what the
# stages above built, tested as its users get it and built once more from a
# clean clone to compare bytes.
bash scripts/test-release.sh

# Any failure above stops the script, so reaching here means none; the
# count comes from the reports of ctest and GoogleTest. The two fuzz runs
# count as one test each, and so do the release's own checks (package
# removal, reproducibility). The Windows programs' tests (label "windows")
# run in the last two stages only.
read -r passed failed skipped < <(/usr/bin/python3 scripts/count-tests.py "$logs"/*.xml)
[ "$failed" -eq 0 ] || { echo "The reports count $failed failed tests" >&2; exit 1; }
echo "all stages: $((passed + 3)) passed, 0 failed, ${skipped} skipped"
