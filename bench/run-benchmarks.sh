#!/usr/bin/env bash
# Builds the benchmarks in BUILD_DIR and runs them: start-up to the first
# frame against a plain Qt program (with every image plugin of Debian's Qt
# installed), the instructions one click costs under callgrind, resident
# memory over many clicks, the micro benchmarks, long pastes into the real
# box and into a plain Qt one, and a memo's lines read and added one by one
# and replaced after a long paste.
# Prints a report; fails only when something could not be run, never
# because of a figure.
#   RUNS (start-up runs per program, default 200), LIFE_RUNS (runs of each
#   under callgrind, default 9), CLICKS (clicks profiled per scenario,
#   default 20) and CPUS (the two processors the start-up runs on, default
#   the last two this script may use) may be set in the environment.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
runs=${RUNS:-200}
clicks=${CLICKS:-20}

source "$source_dir/scripts/deps.sh"
source "$source_dir/scripts/xvfb.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" libx11-dev xvfb fonts-dejavu-core

echo "Building in $build" >&2
# A new build folder is configured with the preset "bench"; an existing one
# (build/test, say) keeps its own configuration.
[ -f "$build/CMakeCache.txt" ] || (cd "$source_dir" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target rowmirror plain_qt_window click_cost startup_timer mirror_bench \
    paste_cost lines_cost >/dev/null
app=$build/src/app/rowmirror
bench=$build/bench

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

failed=0
report=$work/report
note_failure() {
    echo "  FAILED: $1 (see above)" >>"$report"
    failed=1
}

# 1. Start-up, on a private X server. Without a session bus the programs
# would each try to launch one, which only adds noise.
echo "Start-up: $runs runs of each program" >&2
echo "Start-up (Xvfb, no window manager)" >>"$report"
# The server, the timer and the programs share two processors, as the
# figures were first taken, so that what else the machine runs moves them
# less. A start-up lasts tens of milliseconds, so it takes many runs: two
# copies of one program differed by up to 2 % over 40 runs, by 0.3 % over
# 200.
cpus=${CPUS:-$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }' | tail -2 | paste -sd,)}
start_private_xvfb "$work"
[ -n "$xvfb_pid" ] && taskset -pc "$cpus" "$xvfb_pid" >/dev/null
echo "  on processors $cpus, with the X server" >>"$report"
startup() {
    [ -s "$work/display" ] &&
        DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
            taskset -c "$cpus" "$bench/startup_timer" "$@"
}
if startup --runs "$runs" --warmup 3 "$app" "$bench/plain_qt_window" >"$work/startup"; then
    sed 's/^/  /' "$work/startup" >>"$report"
else
    cat "$work/xvfb.log" >&2
    note_failure "start-up"
fi
# The program in German (Qt's translations loaded) beside it in English
# (none to load), each through the same wrapper, taking turns.
languages=()
for lang in C.UTF-8 de_DE.UTF-8; do
    printf '#!/bin/sh\nLANG=%s LC_ALL=%s exec "%s"\n' "$lang" "$lang" "$app" >"$work/rowmirror-$lang"
    chmod +x "$work/rowmirror-$lang"
    languages+=("$work/rowmirror-$lang")
done
echo "Start-up in English and in German" >>"$report"
if startup --runs "$runs" --warmup 3 "${languages[@]}" >"$work/startup-languages"; then
    sed 's/^/  /' "$work/startup-languages" >>"$report"
else
    note_failure "start-up in English and German"
fi
# The same once more under callgrind: instructions are not disturbed by
# whatever else the machine is doing. Qt starts as many threads for its
# pool as the scheduling of the moment calls for, tens of thousands of
# instructions each, so the figure is the median of a few runs taking turns.
life_runs=${LIFE_RUNS:-9}
life=()
for program in "$app" "$bench/plain_qt_window"; do
    name=$(basename "$program")
    printf '#!/bin/sh\nexec valgrind --tool=callgrind --callgrind-out-file=/dev/null "%s" 2>>"%s"\n' \
        "$program" "$work/$name.life.log" >"$work/$name"
    chmod +x "$work/$name"
    life+=("$work/$name")
done
if startup --runs "$life_runs" --warmup 0 "${life[@]}" >/dev/null; then
    # Each run's log begins with the program's command; forked children
    # follow without one.
    instructions() {
        awk -F'==' '/Command:/ { run[$2] = 1 } ($2 in run) && /I +refs:/ { gsub(/[^0-9]/, "", $3); print $3 }' \
            "$work/$1.life.log" | sort -n |
            awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
    }
    awk -v real="$(instructions rowmirror)" -v plain="$(instructions plain_qt_window)" -v runs="$life_runs" 'BEGIN {
        printf "  whole life under callgrind (start, first frame, close, exit; medians of %d runs taking turns): " \
            "rowmirror %.2f M, plain_qt_window %.2f M instructions, ratio %.4f\n", runs, real / 1e6, plain / 1e6,
            real / plain }' >>"$report"
else
    note_failure "start-up under callgrind"
fi

# 2. One click under callgrind; the handler is where the click reaches the
# program's own code.
echo "Click cost: $clicks clicks per scenario under callgrind" >&2
{
    echo
    echo "Click cost (callgrind, thousands of instructions per click, mean of $clicks after 3 warm-ups)"
    echo "  changing: the boxes show their first lines before each click; repeat: they already show the table"
    echo "  handler: the click's own code, inclusive (the framework's dispatch, or the plain handler);"
    echo "  Qt text calls: setPlainText/toPlainText inside it; ours = handler - Qt text calls;"
    echo "  ours exclusive: instructions in the executable's own code; Qt+rest = total - ours"
    printf '  %-8s %-16s %7s %9s %15s %11s %14s %9s\n' scenario program total handler "Qt text calls" \
        "ours incl." "ours exclusive" "Qt+rest"
} >>"$report"
profile() { # scenario program handler-function click_cost-flags...
    local scenario=$1 program=$2 handler=$3 out="$work/callgrind.$1.$2"
    shift 3
    valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no --callgrind-out-file="$out" \
        "$bench/click_cost" "$@" cost "$clicks" 2>"$out.log" || { cat "$out.log" >&2; return 1; }
    {
        callgrind_annotate --auto=no --inclusive=yes --threshold=100 "$out" | sed 's/^/I /'
        callgrind_annotate --auto=no --threshold=100 "$out" | sed 's/^/S /'
    } | awk -v k="$clicks" -v scenario="$scenario" -v program="$program" -v handler=":$handler(" \
        -v exe="[$bench/click_cost]" '
        function count(line) { split(line, f, " "); gsub(",", "", f[2]); return f[2] / k / 1000 }
        /^I .*PROGRAM TOTALS/ { total = count($0) }
        /^I / && index($0, handler) && !hand { hand = count($0) }
        /^I .*:(QPlainTextEdit::setPlainText|QTextDocument::toPlainText)\(/ { qt += count($0) }
        /^S / && index($0, exe) { own += count($0) }
        END {
            if (!total || !hand) exit 1
            printf "  %-8s %-16s %7.0f %9.0f %15.0f %11.1f %14.1f %9.0f\n", scenario, program, total, hand, qt,
                hand - qt, own, total - (hand - qt)
        }' >>"$report"
}
for scenario in changing repeat; do
    flag=""
    [ $scenario = changing ] && flag=--changing
    profile $scenario rowmirror TEventHub::Dispatch $flag || note_failure "click cost, $scenario, rowmirror"
    profile $scenario plain_qt_window TPlainForm::Button1Click --plain $flag ||
        note_failure "click cost, $scenario, plain"
done

# 3. Resident memory over many clicks.
echo "Memory: 10,000 clicks per scenario" >&2
{
    echo
    echo "Resident memory (VmRSS, KiB; offscreen)"
    printf '  %-8s %-16s %8s %8s %8s %8s %12s\n' scenario program before 10 1000 10000 "growth 10..10000"
} >>"$report"
for scenario in changing repeat; do
    for program in rowmirror plain_qt_window; do
        flags=()
        [ $scenario = changing ] && flags+=(--changing)
        [ $program = plain_qt_window ] && flags+=(--plain)
        if "$bench/click_cost" "${flags[@]}" memory >"$work/memory"; then
            awk -v scenario=$scenario -v program=$program '
                $1 == "rss_kib_before" { before = $2 }
                $1 == "rss_kib_after" { after[$2] = $3 }
                END { printf "  %-8s %-16s %8d %8d %8d %8d %+12d\n", scenario, program, before, after[10],
                      after[1000], after[10000], after[10000] - after[10] }' "$work/memory" >>"$report"
        else
            note_failure "memory, $scenario, $program"
        fi
    done
done

# 4. The micro benchmarks.
echo "Micro benchmarks" >&2
{
    echo
    echo "Micro benchmarks (mirror_bench)"
} >>"$report"
if "$bench/mirror_bench" >"$work/micro" 2>&1; then
    grep '^BM_' "$work/micro" | sed 's/^/  /' >>"$report"
else
    cat "$work/micro" >&2
    note_failure "mirror_bench"
fi

# 5. Long pastes, through the clipboard, until laid out and painted.
echo "Long pastes" >&2
{
    echo
    echo "Paste into the left box until laid out and painted (paste_cost, offscreen; wall ms, CPU ms)"
    echo "  plain_qt gets one line without spaces only at 200 KB: it takes time in the square of the length"
} >>"$report"
if QT_QPA_PLATFORM=offscreen "$bench/paste_cost" >"$work/paste" 2>&1; then
    awk '/^Paste\// { split($1, n, "/"); printf "  %-10s %-15s %8d  %9.0f %9.0f\n", n[2], n[3], n[4], $2, $4 }' \
        "$work/paste" >>"$report"
else
    cat "$work/paste" >&2
    note_failure "paste_cost"
fi

# 6. A memo's lines: read one by one, added one by one, and replaced by a
# click after a long paste (bench/LinesCost.cpp).
echo "Lines" >&2
{
    echo
    echo "A memo's lines (lines_cost, offscreen; medians, ms): a handler reading each of 10,000 lines beside one"
    echo "  reading the text (15 turns); lines added outside handlers (15 turns); a click listing 16 lines after"
    echo "  16 MB of short lines were pasted, beside the same into a plain Qt box holding them too (5 turns)"
} >>"$report"
if QT_QPA_PLATFORM=offscreen "$bench/lines_cost" 15 >"$work/lines" 2>&1; then
    awk '{ v[$1] = $2 } END {
        printf "  each line %.2f, text once %.2f, ratio %.2f (goal: <= 2)\n", v["each_line_ms"], v["text_ms"], v["ratio"]
        printf "  1,000 adds %.2f, 3,000 adds %.2f, ratio %.2f (goal: <= 3.5)\n", v["add_1000_ms"], v["add_3000_ms"], v["add_ratio"]
        printf "  a click after a 16 MB paste %.2f, the plain box'"'"'s %.2f, ratio %.2f (goal: <= 1.2)\n",
            v["click_after_paste_ms"], v["plain_click_after_paste_ms"], v["click_ratio"] }' "$work/lines" >>"$report"
else
    cat "$work/lines" >&2
    note_failure "lines_cost"
fi

echo
cat "$report"
exit $failed
