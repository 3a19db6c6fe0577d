#!/usr/bin/env bash
# The Windows programs' benchmarks, side by side with a plain Win32 window
# written in C (bench/PlainWin32Window.c, the same window and three controls
# made by hand): the size of the stripped executables, start-up to the first
# frame under Wine, and resident memory over many clicks under Wine. Builds
# what it needs: the Windows programs (scripts/build-windows.sh), the
# baseline, and the start-up timer in BUILD_DIR. Prints a report; fails only
# when something could not be run, never because of a figure.
#   RUNS (start-up runs per program, default 15) and CLICKS (the click
#   counts at which memory is read, default 10,1000,10000) may be set in
#   the environment.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
runs=${RUNS:-15}

source "$source_dir/scripts/deps.sh"
source "$source_dir/bench/private-xvfb.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINE_PACKAGES[@]}" \
    libxdamage-dev

echo "Building" >&2
bash "$source_dir/scripts/build-windows.sh" >/dev/null
tests=()
[ -f "$build/CMakeCache.txt" ] || tests=(-DROWMIRROR_TESTS=OFF)
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWMIRROR_GUI=ON -DROWMIRROR_BENCH=ON \
    "${tests[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target startup_timer >/dev/null

work=$(mktemp -d)
xvfb_pid=""
export WINEPREFIX=$work/prefix
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

declare -A exe
exe[rowmirror.win32]=$source_dir/build/win32/rowmirror.exe
exe[rowmirror.win64]=$source_dir/build/win64/rowmirror.exe
for arch in win32:i686 win64:x86_64; do
    exe[plain.${arch%%:*}]=$work/plain_win32_window.${arch%%:*}.exe
    "${arch##*:}-w64-mingw32-gcc" -std=c11 -O2 -Wall -Wextra -Werror -mwindows \
        -o "${exe[plain.${arch%%:*}]}" "$source_dir/bench/PlainWin32Window.c"
done
x86_64-w64-mingw32-gcc -std=c11 -O2 -o "$work/FormProbe.exe" "$source_dir/tests/e2e/wine/FormProbe.c" -lgdi32
report=$work/report
failed=0
note_failure() {
    echo "  FAILED: $1 (see above)" >>"$report"
    failed=1
}

# 1. Size: what a user downloads, without symbols.
{
    echo "Stripped executable size (bytes)"
    printf '  %-8s %12s %18s %8s\n' target rowmirror.exe plain_win32_window ratio
} >>"$report"
for arch in win32:i686 win64:x86_64; do
    target=${arch%%:*}
    for program in rowmirror plain; do
        "${arch##*:}-w64-mingw32-strip" -o "$work/$program.$target.stripped" "${exe[$program.$target]}"
    done
    real=$(stat -c %s "$work/rowmirror.$target.stripped")
    plain=$(stat -c %s "$work/plain.$target.stripped")
    awk -v t="$target" -v r="$real" -v p="$plain" 'BEGIN { printf "  %-8s %12d %18d %8.2f\n", t, r, p, r / p }' \
        >>"$report"
done

# A private X server and a Wine prefix for the rest.
echo "Making a Wine prefix" >&2
start_private_xvfb "$work"
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
env -u DISPLAY bash "$source_dir/tests/e2e/wine/make-prefix.sh" "$WINEPREFIX" >"$work/wine.env"
while IFS= read -r setting; do export "${setting?}"; done <"$work/wine.env"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
wine=/usr/lib/wine/wine64

# 2. Start-up under Wine, the 64-bit programs (the 32-bit ones cannot run
# here). The wineserver stays up between runs, as on a desktop where other
# programs run; the warm-ups start it.
echo "Start-up: $runs runs of each program under Wine" >&2
echo >>"$report"
echo "Start-up under Wine (64-bit programs; Xvfb, no window manager, Wine draws the frames)" >>"$report"
launchers=()
for program in rowmirror plain_win32_window; do
    key=rowmirror.win64
    [ $program = plain_win32_window ] && key=plain.win64
    printf '#!/bin/sh\nexec %s "%s"\n' "$wine" "${exe[$key]}" >"$work/$program"
    chmod +x "$work/$program"
    launchers+=("$work/$program")
done
if "$build/bench/startup_timer" --runs "$runs" --warmup 3 "${launchers[@]}" >"$work/startup"; then
    sed 's/^/  /' "$work/startup" >>"$report"
else
    note_failure "start-up"
fi

# 3. Resident memory of the running program after 10, 1,000 and 10,000
# clicks of Button1 in all. The form probe is the driver: it sends the
# button's click to the form, each handled before the next, and the time
# the last batch took gives the time a click takes. Under Wine a click costs
# tens to hundreds of milliseconds (the boxes are redrawn), so this is by
# far the slowest part; CLICKS=10,100,1000 makes it shorter.
IFS=, read -r -a counts <<<"${CLICKS:-10,1000,10000}"
rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }
memory() { # program-key
    "$wine" "${exe[$1]}" >/dev/null 2>&1 &
    local pid=$! window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid"; return 1; }
    sleep 1
    local line first="" last clicked=0 total
    line=$(printf '  %-20s %8d' "$1" "$(rss "$pid")")
    local started ms_per_click
    for total in "${counts[@]}"; do
        started=$(date +%s%N)
        "$wine" "$work/FormProbe.exe" click $((total - clicked)) >/dev/null || { kill "$pid"; return 1; }
        ms_per_click=$(( ($(date +%s%N) - started) / 1000000 / (total - clicked) ))
        clicked=$total
        sleep 0.5
        last=$(rss "$pid")
        [ -n "$first" ] || first=$last
        line+=$(printf ' %8d' "$last")
    done
    printf '%s %+12d %14d\n' "$line" $((last - first)) "$ms_per_click" >>"$report"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
echo "Memory: ${counts[-1]} clicks of each program under Wine" >&2
{
    echo
    echo "Resident memory under Wine (VmRSS of the program's process, KiB, 64-bit programs)"
    printf '  %-20s %8s' program before
    printf ' %8s' "${counts[@]}"
    printf ' %12s %14s\n' "growth ${counts[0]}..${counts[-1]}" "ms per click"
} >>"$report"
for key in rowmirror.win64 plain.win64; do
    memory "$key" || note_failure "memory, $key"
done

echo
cat "$report"
exit $failed
