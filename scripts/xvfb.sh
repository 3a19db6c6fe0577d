# Sourced by run.sh and the benchmark scripts. start_private_xvfb DIR
# [SCREEN] starts an X server of the caller's own (SCREEN as Xvfb's -screen
# 0 takes it, 1280x1024x24 by default) and waits until it is up: its display
# number is then in DIR/display (left empty when it failed, with its
# complaints in DIR/xvfb.log), and xvfb_pid names it for the caller's
# clean-up. -noreset: the server would otherwise reset each time its last
# client leaves, between one xdotool call and the next.
start_private_xvfb() {
    local dir=$1 screen=${2:-1280x1024x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
}

# main_form_rectangle NAME prints where the main form puts NAME (Form1, Button1,
# Memo1, Memo2) as "LEFT TOP WIDTH HEIGHT", from the geometry every test
# suite reads.
main_form_rectangle() {
    sed -nE "s/.*TRectangle $1\{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\}.*/\1 \2 \3 \4/p" \
        "$(dirname "${BASH_SOURCE[0]}")/../tests/support/Form1Geometry.h"
}
