#!/usr/bin/env bash
# A long paste into the left box of the 64-bit Windows program under Wine,
# beside the same paste into the plain Win32 window's box (an EDIT with the
# same styles, bench/PlainWin32Window.c): seconds from Ctrl+V until the box
# answers with all of the text, through the clipboard as a user pastes; then
# the milliseconds a key typed at the end of that line takes until the box
# has taken and drawn it (median of 9 keys, sent and timed by the form probe
# inside Wine).
# Shapes as in bench/PasteCost.cpp: one line without spaces, and one line of
# 7-letter words; and the same in scripts that are shaped and drawn with
# fallback fonts: Arabic words, and Chinese without spaces. The plain EDIT lays a long line out in time that grows
# with the square of its length, so it gets smaller sizes and a time limit.
# Medians of RUNS (default 3) runs, the programs alternating. The answer is
# read with the form probe, which takes 0.1-0.3 s to start under Wine: that
# is the resolution. Fails only when something could not be run.
#   RUNS, LIMIT (seconds, default 60), CASES (lines "shape chars program...")
#   and NO_BUILD=1 (use the programs as built) may be set in the environment;
#   BASELINE (another build's rowmirror.exe, an older commit's, say) adds
#   the program "baseline" to every case, run alternating with the others.
# Measured (Wine 8, 64-bit, median of 3, on a shared two-core machine):
# rowmirror 0.75 s for 1 MB without spaces and 0.71 s for 4 MB of words, a
# key into those lines 6 ms and 49 ms; since a key wraps again only the rows
# it changes, about 4 ms a key at 1, 4 and 16 MB alike (against 9, 25 and
# 90 ms for the build before, with BASELINE, on a 15-core machine); the plain EDIT 5.4 s for 20 KB
# without spaces and over 60 s for 100 KB of either shape. CANDIDATES=1
# adds the other boxes measured alone: the EDIT with a word-break procedure
# of its own 1.8 s for 20 KB and over 60 s for 100 KB; the rich edit
# control 0.7 s for 20 KB but 0.2 s a key, over 60 s for 100 KB without
# spaces and 46 s for 100 KB of CSV. With the long-line box's rows shaped
# by Uniscribe (on a 15-core machine, median of 3, alternating with the
# build before, whose figures are in brackets): 0.10 s (0.09) for 1 MB
# without spaces, 0.18 s (0.18) for 4 MB of words, 0.10 s (0.09) for 1 MB of
# Arabic words, 0.10 s (0.09) for 1 MB of Chinese; a key into those lines
# 8.3 ms (9.3), 20.5 ms (25.8), 8.9 ms (9.6) and 8.7 ms (9.1).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-3}
limit=${LIMIT:-60}

source "$source_dir/scripts/deps.sh"
source "$source_dir/scripts/xvfb.sh"
source "$source_dir/scripts/wine-session.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINE_PACKAGES[@]}"

echo "Building" >&2
[ -n "${NO_BUILD:-}" ] || bash "$source_dir/scripts/build-windows.sh" >/dev/null

work=$(mktemp -d)
trap 'end_wine_session "$work"' EXIT

declare -A exe
exe[rowmirror]=$source_dir/build/win64/rowmirror.exe
exe[plain_edit]=$work/plain_win32_window.exe
columns=(rowmirror plain_edit)
if [ -n "${BASELINE:-}" ]; then
    exe[baseline]=$BASELINE
    columns=(rowmirror baseline plain_edit)
fi
x86_64-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -Werror -mwindows -o "${exe[plain_edit]}" \
    "$source_dir/bench/PlainWin32Window.c"
x86_64-w64-mingw32-gcc -std=c11 -O2 -o "$work/FormProbe.exe" "$source_dir/tests/e2e/wine/FormProbe.c" -lgdi32
[ -z "${CANDIDATES:-}" ] || x86_64-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -Werror -mwindows \
    -o "$work/EditCandidates.exe" "$source_dir/bench/EditCandidates.c"

echo "Making a Wine prefix" >&2
start_wine_session "$work"
wine=/usr/lib/wine/wine64
"$wine" wineboot -u >/dev/null 2>&1 || true

make_text() { # shape size file
    python3 - "$@" <<'PY'
import sys
shape, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
unit = {"no_spaces": "x" * 8, "words": "xxxxxxx ",
        "arabic_words": "\u0645\u0631\u062d\u0628\u0627\u0643\u0645 ",
        "cjk": "\u4f60\u597d\u4e16\u754c\u65e5\u672c\u8a9e\u6587"}[shape]
open(path, "w", encoding="utf-8").write((unit * (size // 8 + 1))[:size])
PY
}

# Seconds from Ctrl+V until the left box holds SIZE characters, or
# ">LIMIT" when it does not within the limit, into $work/result (not
# through $(...), whose subshell would run the clean-up on its way out).
paste_once() { # program shape size
    local text=$work/text.$2.$3
    [ -f "$text" ] || make_text "$2" "$3" "$text"
    "$wine" "${exe[$1]}" >/dev/null 2>&1 &
    local pid=$! window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid"; return 1; }
    # Mapped is not yet ready for keys.
    sleep 1
    xclip -i -selection clipboard "$text"
    # Into the left box, low down, clear of the frame Wine draws.
    xdotool mousemove --sync --window "$window" 108 420 click 1
    xdotool key ctrl+a
    local started answered=""
    started=$(date +%s%N)
    xdotool key ctrl+v
    while [ $(( ($(date +%s%N) - started) / 1000000000 )) -lt "$limit" ]; do
        if "$wine" "$work/FormProbe.exe" 2>/dev/null | awk -v n="$3" '{ sub(/\r$/, "") } $1 == "control" && $8 == n { f = 1 } END { exit !f }'
        then
            answered=$(( ($(date +%s%N) - started) / 1000000 ))
            break
        fi
    done
    local key="-"
    if [ -n "$answered" ]; then
        key=$("$wine" "$work/FormProbe.exe" type 9 2>/dev/null | awk '{ sub(/\r$/, "") } $1 == "key" { print $2 }')
    fi
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -n "$answered" ]; then
        awk -v ms="$answered" 'BEGIN { printf "%.2f\n", ms / 1000 }' >"$work/result"
    else
        echo ">$limit" >"$work/result"
    fi
    echo "${key:--}" >"$work/key"
}

median() { # values...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

report=$work/report
{
    echo "Paste into the left box under Wine, seconds until it answers (median of $runs; 64-bit)"
    echo "and milliseconds a key typed at the end of the line takes (median of 9 keys, median of the runs)"
    printf '  %-12s %9s' shape chars
    printf ' %12s' "${columns[@]}"
    printf ' %12s' "${columns[@]/#/key_}"
    echo
} >"$report"
# shape size programs; CASES (lines of the same) may replace them.
cases=(
    "no_spaces 20000 rowmirror plain_edit"
    "no_spaces 100000 rowmirror plain_edit"
    "no_spaces 1000000 rowmirror"
    "words 100000 rowmirror plain_edit"
    "words 1000000 rowmirror"
    "words 4000000 rowmirror"
    "arabic_words 1000000 rowmirror"
    "cjk 1000000 rowmirror"
)
[ -n "${CASES:-}" ] && mapfile -t cases <<<"$CASES"
for entry in "${cases[@]}"; do
    read -r shape size rest <<<"$entry"
    read -r -a programs <<<"$rest"
    [ -z "${BASELINE:-}" ] || programs+=(baseline)
    declare -A times=() keys=()
    for _ in $(seq "$runs"); do
        for program in "${programs[@]}"; do
            # A run past the limit is not repeated.
            [[ ${times[$program]:-} == *">"* ]] && continue
            echo "  $program, $shape, $size chars" >&2
            paste_once "$program" "$shape" "$size" || { echo "$program did not start" >&2; exit 1; }
            times[$program]+=" $(cat "$work/result")"
            keys[$program]+=" $(cat "$work/key")"
        done
    done
    row=$(printf '  %-12s %9d' "$shape" "$size")
    for program in "${columns[@]}"; do
        if [ -z "${times[$program]:-}" ]; then
            row+=$(printf ' %12s' "-")
        elif [[ ${times[$program]} == *">"* ]]; then
            row+=$(printf ' %12s' ">$limit")
        else
            # shellcheck disable=SC2086
            row+=$(printf ' %12s' "$(median ${times[$program]})")
        fi
    done
    for program in "${columns[@]}"; do
        # shellcheck disable=SC2086
        values=$(printf '%s\n' ${keys[$program]:-} | grep -v '^-$' || true)
        if [ -z "$values" ]; then
            row+=$(printf ' %12s' "-")
        else
            # shellcheck disable=SC2086
            row+=$(printf ' %12s' "$(median $values)")
        fi
    done
    echo "$row" >>"$report"
    unset times keys
done

# CANDIDATES=1: the other boxes the memo could use, alone, once each
# (bench/EditCandidates.c); a run past the limit shows as ">LIMIT".
if [ -n "${CANDIDATES:-}" ]; then
    {
        echo
        echo "Other boxes for a long line, alone (one run each; 64-bit): seconds to take the line, ms a key takes"
        printf '  %-12s %-10s %9s %10s %8s %12s %12s\n' box shape chars seconds rows key_at_end key_at_start
    } >>"$report"
    for entry in "edit no_spaces 20000" "edit_breaks no_spaces 20000" "richedit no_spaces 20000" \
        "edit_breaks no_spaces 100000" "richedit no_spaces 100000" "richedit csv 100000" "edit words 100000"; do
        read -r box shape size <<<"$entry"
        echo "  $box, $shape, $size chars" >&2
        timeout "$limit" "$wine" "$work/EditCandidates.exe" "$box" "$shape" "$size" >"$work/candidate" 2>/dev/null || true
        /usr/lib/wine/wineserver -k 2>/dev/null || true
        /usr/lib/wine/wineserver -w 2>/dev/null || true
        fact() { awk -v k="$1" '{ sub(/\r$/, "") } $1 == k { print $2 }' "$work/candidate"; }
        seconds=$(fact paste_seconds)
        printf '  %-12s %-10s %9d %10s %8s %12s %12s\n' "$box" "$shape" "$size" "${seconds:->$limit}" \
            "$(fact rows)" "$(fact key_at_end_ms)" "$(fact key_at_start_ms)" >>"$report"
    done
fi

echo
cat "$report"
