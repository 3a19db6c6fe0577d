#!/usr/bin/env bash
# The Windows programs' benchmarks, side by side with a plain Win32 window
# written in C (bench/PlainWin32Window.c, the same window and three controls
# made by hand): the size of the stripped executables, start-up to the first
# frame under Wine, the time and CPU a click takes under Wine, and resident
# memory over many clicks under Wine. The baseline is built bare, with
# rowmirror's manifest (version 6 of the common controls, DPI awareness),
# which alone costs start-up time, and for start-up also with the manifest
# and rowmirror's icon, whose loading and conversion for X cost it too;
# rowmirror is held against the one with the manifest, and the figures
# against the others are printed with it. Builds what it needs: the Windows programs
# (scripts/build-windows.sh), the baselines, and the start-up timer in
# BUILD_DIR. Prints a report; fails only when something could not be run,
# never because of a figure.
#   RUNS (start-up runs per program, default 15), TURNS and TURN_CLICKS (the
#   click timing: turns per program, default 7, of that many clicks, default
#   100) and CLICKS (the click counts at which memory is read, default
#   10,1000,10000) may be set in the environment; STARTUP_ONLY=1 stops after
#   size, start-up and the Lines benchmark, which take a minute where the
#   rest takes twenty.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
runs=${RUNS:-15}

source "$source_dir/scripts/deps.sh"
source "$source_dir/scripts/xvfb.sh"
source "$source_dir/scripts/wine-session.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINE_PACKAGES[@]}" \
    libxdamage-dev

echo "Building" >&2
bash "$source_dir/scripts/build-windows.sh" >/dev/null
cmake --build "$source_dir/build/win64" -j"$(nproc)" --target lines_cost >/dev/null
# A new build folder is configured with the preset "bench"; an existing one
# (build/test, say) keeps its own configuration.
[ -f "$build/CMakeCache.txt" ] || (cd "$source_dir" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target startup_timer >/dev/null

work=$(mktemp -d)
trap 'end_wine_session "$work"' EXIT

declare -A exe
exe[rowmirror.win32]=$source_dir/build/win32/rowmirror.exe
exe[rowmirror.win64]=$source_dir/build/win64/rowmirror.exe
# rowmirror's manifest and icon, as res/rowmirror-windows.rc embeds them.
printf '1 24 "%s"\n' "$source_dir/res/rowmirror.manifest" >"$work/manifest.rc"
{ cat "$work/manifest.rc"; printf 'MAINICON ICON "%s"\n' "$source_dir/build/win64/res/app.ico"; } >"$work/icon.rc"
for arch in win32:i686 win64:x86_64; do
    target=${arch%%:*} triplet=${arch##*:}-w64-mingw32
    "$triplet-windres" -O coff -o "$work/manifest.$target.o" "$work/manifest.rc"
    exe[plain.$target]=$work/plain_win32_window.$target.exe
    exe[plain_manifest.$target]=$work/plain_with_manifest.$target.exe
    "$triplet-gcc" -std=c11 -O2 -Wall -Wextra -Werror -mwindows \
        -o "${exe[plain.$target]}" "$source_dir/bench/PlainWin32Window.c"
    "$triplet-gcc" -std=c11 -O2 -Wall -Wextra -Werror -mwindows \
        -o "${exe[plain_manifest.$target]}" "$source_dir/bench/PlainWin32Window.c" "$work/manifest.$target.o"
done
# For start-up, which runs the 64-bit programs only.
x86_64-w64-mingw32-windres -O coff -o "$work/icon.win64.o" "$work/icon.rc"
exe[plain_icon.win64]=$work/plain_with_manifest_and_icon.win64.exe
x86_64-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -Werror -mwindows -DPLAIN_WITH_ICON \
    -o "${exe[plain_icon.win64]}" "$source_dir/bench/PlainWin32Window.c" "$work/icon.win64.o"
x86_64-w64-mingw32-gcc -std=c11 -O2 -o "$work/FormProbe.exe" "$source_dir/tests/e2e/wine/FormProbe.c" -lgdi32
report=$work/report
failed=0
note_failure() {
    echo "  FAILED: $1 (see above)" >>"$report"
    failed=1
}

# 1. Size: what a user downloads, without symbols, stack protector included.
# The goals: 245,000 bytes for the 32-bit program, 210,000 for the 64-bit one.
declare -A size_goal=([win32]=245000 [win64]=210000)
{
    echo "Stripped executable size (bytes)"
    printf '  %-8s %12s %18s %8s %10s\n' target rowmirror.exe plain_win32_window ratio goal
} >>"$report"
for arch in win32:i686 win64:x86_64; do
    target=${arch%%:*}
    for program in rowmirror plain; do
        "${arch##*:}-w64-mingw32-strip" -o "$work/$program.$target.stripped" "${exe[$program.$target]}"
    done
    real=$(stat -c %s "$work/rowmirror.$target.stripped")
    plain=$(stat -c %s "$work/plain.$target.stripped")
    awk -v t="$target" -v r="$real" -v p="$plain" -v g="${size_goal[$target]}" \
        'BEGIN { printf "  %-8s %12d %18d %8.2f %10s\n", t, r, p, r / p, (r <= g ? "<= " : "> ") g }' >>"$report"
done

# A private X server and a Wine prefix for the rest.
echo "Making a Wine prefix" >&2
start_wine_session "$work"
wine=/usr/lib/wine/wine64

# 2. Start-up under Wine, the 64-bit programs (the 32-bit ones cannot run
# here). The wineserver stays up between runs, as on a desktop where other
# programs run; the warm-ups start it.
echo "Start-up: $runs runs of each program under Wine" >&2
echo >>"$report"
echo "Start-up under Wine (64-bit programs; Xvfb, no window manager, Wine draws the frames)" >>"$report"
echo "  goal: rowmirror <= 1.05 x the plain program with the same manifest (plain_with_manifest)" >>"$report"
launchers=()
for program in rowmirror:rowmirror.win64 plain_with_manifest:plain_manifest.win64 \
    plain_with_manifest_and_icon:plain_icon.win64 plain_win32_window:plain.win64; do
    printf '#!/bin/sh\nexec %s "%s"\n' "$wine" "${exe[${program##*:}]}" >"$work/${program%%:*}"
    chmod +x "$work/${program%%:*}"
    launchers+=("$work/${program%%:*}")
done
if "$build/bench/startup_timer" --runs "$runs" --warmup 3 "${launchers[@]}" >"$work/startup"; then
    sed 's/^/  /' "$work/startup" >>"$report"
else
    note_failure "start-up"
fi
# 2b. A memo's lines on the Win32 backend (bench/LinesCost.cpp): a handler
# reading each of 10,000 lines one by one, beside one reading its text once;
# lines added one by one; a click after a long paste, beside a plain EDIT.
echo "Lines: read, added and replaced after a paste under Wine" >&2
{
    echo
    echo "A memo's lines (lines_cost, 64-bit, Wine; medians, ms): a handler reading each of 10,000 lines beside one"
    echo "  reading the text (15 turns); lines added outside handlers (15 turns); a click listing 16 lines after"
    echo "  16 MB of short lines were pasted, beside the same into a plain EDIT holding them too (5 turns)"
} >>"$report"
if "$wine" "$source_dir/build/win64/lines_cost.exe" 15 >"$work/lines" 2>&1; then
    awk '{ v[$1] = $2 } END {
        printf "  each line %.2f, text once %.2f, ratio %.2f (goal: <= 2)\n", v["each_line_ms"], v["text_ms"], v["ratio"]
        printf "  1,000 adds %.2f, 3,000 adds %.2f, ratio %.2f (goal: <= 3.5)\n", v["add_1000_ms"], v["add_3000_ms"], v["add_ratio"]
        printf "  a click after a 16 MB paste %.2f, the plain box'"'"'s %.2f, ratio %.2f (goal: <= 1.2)\n",
            v["click_after_paste_ms"], v["plain_click_after_paste_ms"], v["click_ratio"] }' "$work/lines" >>"$report"
else
    cat "$work/lines" >&2
    note_failure "lines"
fi

if [ -n "${STARTUP_ONLY:-}" ]; then
    echo
    cat "$report"
    exit $failed
fi

# Starts a 64-bit program under Wine and waits for its window "Form1" to be
# up; prints the process id. The process is the program itself. Its standard
# error goes to STDERR-FILE, or nowhere.
start_program() { # program-key [stderr-file]
    "$wine" "${exe[$1]}" >/dev/null 2>"${2:-/dev/null}" &
    local pid=$! window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid"; wait "$pid" 2>/dev/null; return 1; }
    echo "$pid"
}
stop_program() { # pid
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    # The window is gone before the next program looks for "Form1".
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
}
# The CPU time all threads of a process have run, in nanoseconds (%d would
# stop at 2^31 in mawk: the servers run for longer than that).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
# The same for a process and its children: the X server runs as a child of
# the shell that xvfb_pid names, since the script's traps keep that shell
# from becoming Xvfb itself.
tree_cpu_ns() {
    local pid total=0
    for pid in "$1" $(pgrep -P "$1" 2>/dev/null || true); do
        total=$((total + $(cpu_ns "$pid")))
    done
    echo "$total"
}
# The session's own wineserver: the one whose prefix is ours.
wineserver_pid() {
    local proc
    for proc in /proc/[0-9]*; do
        [[ $(readlink "$proc/exe" 2>/dev/null) == */wineserver* ]] || continue
        tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "${proc#/proc/}"; return; }
    done
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# 3. A click under Wine: the programs take turns, each turn a fresh start,
# a few clicks to warm up, then TURN_CLICKS clicks timed from outside (the
# form probe sends each click and waits for it to be handled) and the
# program's own CPU time over them. Medians over the turns. A click that
# lists what the boxes already show changes nothing, and rowmirror then
# leaves the boxes alone where the plain program sets their text again; so
# the click that counts is one that changes the text: the probe empties both
# boxes before each click, and the time and CPU of emptying them alone is
# measured too and taken off.
turns=${TURNS:-7}
turn_clicks=${TURN_CLICKS:-100}
click_programs=(rowmirror.win64 plain_manifest.win64 plain.win64)
echo "Click: $turns turns of $turn_clicks clicks of each program under Wine" >&2
declare -A click_ms click_cpu click_x click_wine repeat_ms repeat_cpu
# Runs the probe with ARGS... against the program PID; prints the wall time
# it took and the CPU time the program, the X server and the wineserver
# spent meanwhile, in nanoseconds. The probe's own share of the servers' work
# is the same for every program.
timed_probe() { # pid args...
    local pid=$1 server started stopped cpu_before cpu_after x_before x_after wine_before wine_after
    shift
    server=$(wineserver_pid)
    [ -n "$server" ] || { echo "no wineserver for $WINEPREFIX" >&2; return 1; }
    cpu_before=$(cpu_ns "$pid") x_before=$(tree_cpu_ns "$xvfb_pid") wine_before=$(cpu_ns "$server")
    started=$(date +%s%N)
    "$wine" "$work/FormProbe.exe" "$@" >/dev/null || return 1
    stopped=$(date +%s%N)
    cpu_after=$(cpu_ns "$pid") x_after=$(tree_cpu_ns "$xvfb_pid") wine_after=$(cpu_ns "$server")
    echo $((stopped - started)) $((cpu_after - cpu_before)) $((x_after - x_before)) $((wine_after - wine_before))
}
per_click() { awk -v t="$1" -v n="$turn_clicks" 'BEGIN { printf "%.3f", t / 1e6 / n }'; }
click_turn() { # program-key
    local pid changing emptying repeating
    pid=$(start_program "$1") || return 1
    sleep 0.5
    "$wine" "$work/FormProbe.exe" click 10 changing >/dev/null || { stop_program "$pid"; return 1; }
    changing=$(timed_probe "$pid" click "$turn_clicks" changing) \
        && emptying=$(timed_probe "$pid" empty "$turn_clicks") \
        && repeating=$(timed_probe "$pid" click "$turn_clicks") || { stop_program "$pid"; return 1; }
    stop_program "$pid"
    read -r changing_ns changing_cpu changing_x changing_wine <<<"$changing"
    read -r emptying_ns emptying_cpu emptying_x emptying_wine <<<"$emptying"
    read -r repeating_ns repeating_cpu _ _ <<<"$repeating"
    click_ms[$1]+=" $(per_click $((changing_ns - emptying_ns)))"
    click_cpu[$1]+=" $(per_click $((changing_cpu - emptying_cpu)))"
    click_x[$1]+=" $(per_click $((changing_x - emptying_x)))"
    click_wine[$1]+=" $(per_click $((changing_wine - emptying_wine)))"
    repeat_ms[$1]+=" $(per_click "$repeating_ns")"
    repeat_cpu[$1]+=" $(per_click "$repeating_cpu")"
}
click_failed=0
for _ in $(seq "$turns"); do
    for key in "${click_programs[@]}"; do
        click_turn "$key" || click_failed=1
    done
done
{
    echo
    echo "A click under Wine (64-bit programs; $turns turns of $turn_clicks clicks, taking turns; medians)"
    echo "  changing: each click changes the boxes' text (emptying them beforehand taken off);"
    echo "  repeat: each click lists what the boxes already show; X CPU, wineserver CPU: what the X server"
    echo "  and the wineserver spent per changing click (the probe's own share is the same for all)"
    printf '  %-24s %12s %16s %12s %16s %9s %15s\n' program "ms per click" "CPU ms per click" "repeat ms" \
        "repeat CPU ms" "X CPU ms" "wineserver CPU"
} >>"$report"
medians() { tr ' ' '\n' <<<"$1" | grep . | median; }
if [ $click_failed = 0 ]; then
    declare -A click_median_ms click_median_cpu
    for key in "${click_programs[@]}"; do
        click_median_ms[$key]=$(medians "${click_ms[$key]}")
        click_median_cpu[$key]=$(medians "${click_cpu[$key]}")
        printf '  %-24s %12.2f %16.2f %12.2f %16.2f %9.2f %15.2f\n' "$key" "${click_median_ms[$key]}" \
            "${click_median_cpu[$key]}" "$(medians "${repeat_ms[$key]}")" "$(medians "${repeat_cpu[$key]}")" \
            "$(medians "${click_x[$key]}")" "$(medians "${click_wine[$key]}")" >>"$report"
    done
    for base in plain_manifest.win64 plain.win64; do
        awk -v b="$base" -v m="${click_median_ms[rowmirror.win64]}" -v mb="${click_median_ms[$base]}" \
            -v c="${click_median_cpu[rowmirror.win64]}" -v cb="${click_median_cpu[$base]}" \
            'BEGIN { printf "  median ratio rowmirror / %s: click %.3f, CPU %.3f\n", b, m / mb, c / cb }' >>"$report"
    done
    echo "  goal: click <= 1.10 x the plain program" >>"$report"
else
    note_failure "click"
fi

# 3b. The same click counted rather than timed: the requests the program
# sends the wineserver over TURN_CLICKS changing clicks, emptying the boxes
# taken off as above. The count does not depend on how busy the machine is,
# so it shows a cost of ours that the CPU figures cannot tell from noise (a
# window property, say, is a request where a window's user data is read in
# the process). The wineserver writes the trace: once a client asks for it,
# it traces every client for the rest of its life, to its own standard error.
# So each count has a wineserver of its own, started by the program under
# trace, and ended with it; the program's requests are those of its threads.
echo "Click: wineserver requests of each program under Wine" >&2
end_wineserver() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
}
# The program's own requests in the trace: those of the threads whose
# process runs as unix process PID.
program_requests() { # trace pid
    awk -v pid="$2" '
        match($0, /^[0-9a-f]+: init_(first_)?thread\( unix_pid=[0-9]+,/) {
            split(substr($0, RSTART, RLENGTH), f, /[:=,]/)
            if (f[3] == pid) ours[substr($0, 1, index($0, ":") - 1)] = 1
        }
        /^[0-9a-f]+: [a-z_]+\( / && (substr($0, 1, index($0, ":") - 1) in ours) { n++ }
        END { print n + 0 }' "$1"
}
# Prints the program's request count over each probe run given as ARGS
# (the probe's arguments joined by commas), one line per run.
count_requests() { # program-key probe-args...
    local key=$1 trace=$work/trace pid args before
    shift
    end_wineserver
    pid=$(WINEDEBUG=+server start_program "$key" "$trace") || { end_wineserver; return 1; }
    "$wine" "$work/FormProbe.exe" click 10 changing >/dev/null || { stop_program "$pid"; end_wineserver; return 1; }
    for args in "$@"; do
        sleep 0.5
        before=$(program_requests "$trace" "$pid")
        # shellcheck disable=SC2086 # the probe's arguments, split at the commas
        "$wine" "$work/FormProbe.exe" ${args//,/ } >/dev/null || { stop_program "$pid"; end_wineserver; return 1; }
        sleep 0.5
        echo $(($(program_requests "$trace" "$pid") - before))
    done
    stop_program "$pid"
    # The next part runs with a wineserver that traces nothing.
    end_wineserver
}
{
    echo
    echo "Wineserver requests per changing click (64-bit programs; $turn_clicks clicks, emptying taken off;"
    echo "  the program's own requests, from the wineserver's trace)"
} >>"$report"
for key in "${click_programs[@]}"; do
    if counts=$(count_requests "$key" "click,$turn_clicks,changing" "empty,$turn_clicks"); then
        read -r -d '' changing emptying <<<"$counts" || true
        awk -v k="$key" -v c="$changing" -v e="$emptying" -v n="$turn_clicks" \
            'BEGIN { printf "  %-24s %8.1f\n", k, (c - e) / n }' >>"$report"
    else
        note_failure "requests, $key"
    fi
done

# 4. Resident memory of the running program after 10, 1,000 and 10,000
# clicks of Button1 in all. The form probe is the driver: it empties the
# boxes and sends the button's click to the form, each handled before the
# next, so every click changes the text; the time the last batch took gives
# the time a click takes, emptying included. Under Wine a click costs
# tens to hundreds of milliseconds (the boxes are redrawn), so this is by
# far the slowest part; CLICKS=10,100,1000 makes it shorter.
IFS=, read -r -a counts <<<"${CLICKS:-10,1000,10000}"
rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }
memory() { # program-key
    local pid
    pid=$(start_program "$1") || return 1
    sleep 1
    local line first="" last clicked=0 total
    line=$(printf '  %-20s %8d' "$1" "$(rss "$pid")")
    local started ms_per_click
    for total in "${counts[@]}"; do
        started=$(date +%s%N)
        "$wine" "$work/FormProbe.exe" click $((total - clicked)) changing >/dev/null || { stop_program "$pid"; return 1; }
        ms_per_click=$(( ($(date +%s%N) - started) / 1000000 / (total - clicked) ))
        clicked=$total
        sleep 0.5
        last=$(rss "$pid")
        [ -n "$first" ] || first=$last
        line+=$(printf ' %8d' "$last")
    done
    printf '%s %+12d %14d\n' "$line" $((last - first)) "$ms_per_click" >>"$report"
    stop_program "$pid"
}
# Characters posted to the left box faster than it takes them, as another
# program may post them: milliseconds until the box holds them all (the form
# probe's "post"), median of three. The line grows past what the EDIT wraps
# in reasonable time (4,096 characters), so the own box takes them; the
# plain EDIT is left out: 20,000 took it over 15 minutes. Measured: 1.1 s
# for 20,000 and 4.5 s for 100,000 (a check posted behind them, as before,
# left 20,000 to the EDIT: over 15 minutes).
flood=${FLOOD:-100000}
echo "Posted characters: $flood into rowmirror's left box" >&2
flood_times=()
for _ in 1 2 3; do
    pid=$(start_program rowmirror.win64) || { note_failure "posted characters"; break; }
    flood_times+=("$("$wine" "$work/FormProbe.exe" post "$flood" | tr -d '\r' | awk '{ print $2 }')")
    stop_program "$pid"
done
if [ ${#flood_times[@]} -eq 3 ]; then
    {
        echo
        echo "Posted characters under Wine ($flood WM_CHAR to rowmirror's left box, 64-bit)"
        echo "  median $(printf '%s\n' "${flood_times[@]}" | sort -n | sed -n 2p) ms (runs: ${flood_times[*]})"
    } >>"$report"
fi

echo "Memory: ${counts[-1]} clicks of each program under Wine" >&2
{
    echo
    echo "Resident memory under Wine (VmRSS of the program's process, KiB, 64-bit programs)"
    printf '  %-20s %8s' program before
    printf ' %8s' "${counts[@]}"
    printf ' %12s %14s\n' "growth ${counts[0]}..${counts[-1]}" "ms per click"
} >>"$report"
for key in rowmirror.win64 plain_manifest.win64; do
    memory "$key" || note_failure "memory, $key"
done
echo "  goal: flat from ${counts[0]} to ${counts[-1]} clicks" >>"$report"

echo
cat "$report"
exit $failed
