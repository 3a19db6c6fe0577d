#!/usr/bin/env bash
# Builds the Windows programs (scripts/build-windows.sh) and tests them as
# a user's machine would see them: the PE checks of both executables, then
# both programs end to end under Wine on private X servers, in a Wine prefix
# made for this run and removed after it. The kernel runs no 32-bit code, so
# the 32-bit program runs on Wine's 32-bit loader under qemu-i386: several
# times slower, and `start` can't run it, so the show commands are checked
# on the 64-bit program only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WINE_PACKAGES[@]}"
ensure_locales "${WINE_LOCALES[@]}"
ensure_script_fonts build/script-fonts
jobs=${JOBS:-$(nproc)}

# The release test names the programs it unpacked from its zips; the
# tests' own Windows programs come from the build folders either way.
if [ -z "${ROWMIRROR_WIN32_EXE:-}${ROWMIRROR_WIN64_EXE:-}" ]; then
    echo "== Build the Windows programs"
    bash scripts/build-windows.sh
fi
# Test programs, next to each rowmirror.exe: the program with a form of its
# own (Memo1 no tab stop), and the backend's own tests, one GoogleTest
# program (tests/e2e/wine/); and those that only the 64-bit build runs: small
# programs of the backend's own, which the seam tests run (tests/e2e/seam/),
# the program with a hook that plays a move to a monitor of another
# resolution, a message queue that fails, and the long-line box's scripts'
# screenshots (in a prefix of their own, with the fonts that
# ensure_script_fonts fetched).
for dir in build/win32 build/win64; do
    cmake --build "$dir" --target rowmirror_tabstop win32_backend_tests -j"$jobs"
done
cmake --build build/win64 --target seam_program startup_failure rowmirror_resolution_change loop_failure \
    script_screens -j"$jobs" >/dev/null

# The same configuration as the test command's, so that after it nothing
# but the end-to-end tests needs building.
echo "== Build the end-to-end tests"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs" --target e2e_windows_tests

# The tests labelled "windows": the PE checks, and both programs under Wine
# in a prefix that a test fixture makes first and removes last. They share
# it, so they run one at a time; a missing program or prefix fails them.
echo "== PE checks, and both programs under Wine"
report=()
[ -z "${ROWMIRROR_TEST_REPORTS:-}" ] ||
    report=(--output-junit "$(mktemp -p "$ROWMIRROR_TEST_REPORTS" windows-XXXXXX.xml)")
ctest --preset windows "${report[@]}"
echo "Windows programs: all checks passed"
