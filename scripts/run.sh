#!/usr/bin/env bash
# Builds the program and starts it on the user's display. Without a display
# it runs it on a virtual one, clicks the button and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
program=build/release/src/app/rowmirror

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

ensure_packages "${DISPLAY_PACKAGES[@]}"
echo "No display here: running the program on a virtual one (Xvfb)."
source scripts/xvfb.sh
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
start_private_xvfb "$work" 1024x768x24
display=$(cat "$work/display")
if [ -z "$display" ]; then
    cat "$work/xvfb.log" >&2
    echo "The virtual display did not start." >&2
    exit 1
fi
mkdir -m 700 "$work/runtime" && export XDG_RUNTIME_DIR="$work/runtime"
export DISPLAY=":$display"

"$program" &
app=$!
window=""
# A busy machine may take a while; a program that ended will not show it.
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    if ! kill -0 "$app" 2>/dev/null; then
        status=0
        wait "$app" || status=$?
        echo "The program ended (status $status) before its window appeared." >&2
        exit 1
    fi
    sleep 0.1
done
[ -n "$window" ] || { echo "The window did not appear within 30 seconds." >&2; exit 1; }
sleep 0.5
read -r left top width height < <(main_form_rectangle Button1)
xdotool mousemove --window "$window" $((left + width / 2)) $((top + height / 2)) click 1
sleep 0.5
screenshot="$PWD/build/screenshot.png"
# The form with its frame and a margin round it.
read -r left top width height < <(main_form_rectangle Form1)
import -window root -crop $((width + 24))x$((height + 40))+$((left - 12))+$((top - 14)) "$screenshot"
kill "$app"
wait "$app" 2>/dev/null || true
echo "Clicked Button1; screenshot saved to $screenshot"
