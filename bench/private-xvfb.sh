# Sourced by the benchmark scripts. start_private_xvfb DIR starts an X server
# of the benchmarks' own and waits until it is up: its display number is then
# in DIR/display (left empty when it failed, with its complaints in
# DIR/xvfb.log), and xvfb_pid names it for the caller's clean-up.
start_private_xvfb() {
    local dir=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
}
