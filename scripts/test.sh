#!/usr/bin/env bash
# Builds and runs every test: unit, framework, in-process GUI and end-to-end
# tests; the in-process ones again under AddressSanitizer (with use-after-scope
# and use-after-return detection), UndefinedBehaviorSanitizer and
# LeakSanitizer, built once by clang and once by GCC; bounded fuzzing runs of
# the form reader, the form text compiler and the icon decoder; then the
# Windows programs (PE checks, and both the 32-bit and the 64-bit one end to
# end under Wine); last the release (scripts/test-release.sh), which installs
# the Debian package into this system and removes it.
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
fuzz_runs=0
for run in "form_reader_fuzz $fuzz_seconds" "form_text_fuzz $((fuzz_seconds / 2))" "icon_fuzz $((fuzz_seconds / 4))" \
    "qt_icon_fuzz $((fuzz_seconds / 4))"; do
    read -r target seconds <<<"$run"
    bash tests/fuzz/run-fuzz.sh build/fuzz "$seconds" "$target"
    fuzz_runs=$((fuzz_runs + 1))
done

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

# Any failure above stops the script, so reaching here means none. Every
# report is ctest's, whose root element holds its own summary (tests,
# failures, disabled, skipped); the Windows programs' tests (label "windows")
# run in their own stage, and their smoke test (label "windows-smoke") on the
# installed programs in the release's. The fuzz runs and the release's checks of
# its own (package removal, zips, reproducibility, signing) are no ctest
# tests, so they are named beside the count, not added to it.
report_sum() {
    awk -v name="$1" '
        FNR == 1 { head = 1 }
        head && /^[[:space:]]*>/ { head = 0 }
        head && match($0, "^[[:space:]]*" name "=\"[0-9]+\"") { split($0, part, "\""); sum += part[2] }
        END { print sum + 0 }' "$logs"/*.xml
}
failed=$(report_sum failures)
skipped=$(($(report_sum disabled) + $(report_sum skipped)))
passed=$(($(report_sum tests) - failed - skipped))
echo "all stages: $passed tests passed, $failed failed, $skipped skipped;" \
    "$fuzz_runs fuzz runs without a finding; the release's own checks passed"
