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
jobs=${JOBS:-$(nproc)}

# The release test passes the programs unpacked from its zips instead; the
# test programs that the build puts next to its own are then left out.
win32=${ROWMIRROR_WIN32_EXE:-$PWD/build/win32/rowmirror.exe}
win64=${ROWMIRROR_WIN64_EXE:-$PWD/build/win64/rowmirror.exe}
leave_out=""
seam64="" startup_failure64=""
if [ -z "${ROWMIRROR_WIN32_EXE:-}${ROWMIRROR_WIN64_EXE:-}" ]; then
    echo "== Build the Windows programs"
    bash scripts/build-windows.sh
    # Test programs, next to each rowmirror.exe: the program with a form of
    # its own (Memo1 no tab stop), and the backend's native controls
    # outliving their window; and small programs of the backend's own,
    # which the seam tests run (tests/e2e/seam/).
    for dir in build/win32 build/win64; do
        cmake --build "$dir" --target rowmirror_tabstop orphan_controls memo_long_lines -j"$jobs"
    done
    # And the program with a hook that plays a move to a monitor of another
    # resolution (tests/e2e/wine/ResolutionChange.cpp).
    cmake --build build/win64 --target seam_program startup_failure rowmirror_resolution_change -j"$jobs" >/dev/null
    seam64=$PWD/build/win64/tests/seam_program.exe
    startup_failure64=$PWD/build/win64/tests/startup_failure.exe
else
    leave_out="-*TTabStopTest*:*TOrphanControlsTest*:*TMemoLongLinesTest*:*FollowsAMoveToAMonitor*"
fi
for exe in "$win32" "$win64" $seam64 $startup_failure64; do
    [ -f "$exe" ] || { echo "$exe was not built" >&2; exit 1; }
done

# The same configuration as the test command's, so that after it nothing
# but the end-to-end tests needs building.
echo "== Build the end-to-end tests"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs" --target e2e_tests

# The release test passes the prefix it installed the programs into; it
# is left in place.
work=$(mktemp -d)
prefix=${ROWMIRROR_WINEPREFIX:-$work/prefix}
cleanup() {
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${ROWMIRROR_WINEPREFIX:-}" ]; then
    echo "== Make a Wine prefix"
    env -u DISPLAY bash tests/e2e/wine/make-prefix.sh "$prefix" >/dev/null
fi

echo "== PE checks, and both programs under Wine"
# The test command gathers reports; this script runs twice in it.
report=()
[ -z "${ROWMIRROR_TEST_REPORTS:-}" ] ||
    report=(--gtest_output="xml:$(mktemp -p "$ROWMIRROR_TEST_REPORTS" windows-XXXXXX.xml)")
# One test at a time: the tests share the prefix and its wineserver.
ROWMIRROR_WINEPREFIX=$prefix ROWMIRROR_WIN32_EXE=$win32 ROWMIRROR_WIN64_EXE=$win64 \
    ROWMIRROR_WIN64_SEAM_EXE=$seam64 ROWMIRROR_WIN64_STARTUP_FAILURE_EXE=$startup_failure64 \
    build/test/tests/e2e/e2e_tests \
    --gtest_filter="*TPeCheckTest*:*/Win64:*/Win32:*TCorruptWindowsFormTest*:*TStartStateTest*:TWindowsProgramTest.*:TWindowsStartupFailureTest.*:TWindowsPlacementTest.*:*TLongLineMemoTest*:TLongLineMessageTest.*:TWindowsScreenTest.*:*TWindowsWorkAreaTest*${leave_out}" \
    --gtest_brief=1 "${report[@]}"
echo "Windows programs: all checks passed"
