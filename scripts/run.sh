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
fifo=$(mktemp -u) && mkfifo "$fifo"
# -noreset: the server would otherwise reset each time its last client
# leaves, between one xdotool call and the next.
# Its complaints about display numbers already taken are only shown if it
# fails to start.
xvfb_log=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset 4>"$fifo" 2>"$xvfb_log" &
xvfb=$!
runtime=$(mktemp -d) && export XDG_RUNTIME_DIR="$runtime"
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$runtime" "$xvfb_log"' EXIT
display=""
read -r display <"$fifo" || true
rm -f "$fifo"
if [ -z "$display" ]; then
    cat "$xvfb_log" >&2
    echo "The virtual display did not start." >&2
    exit 1
fi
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
xdotool mousemove --window "$window" 293 52 click 1
sleep 0.5
screenshot="$PWD/build/screenshot.png"
import -window root -crop 720x520+180+100 "$screenshot"
kill "$app"
wait "$app" 2>/dev/null || true
echo "Clicked Button1; screenshot saved to $screenshot"
