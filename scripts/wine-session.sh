# Sourced by the Windows benchmark scripts, after scripts/xvfb.sh.
# start_wine_session DIR gives the caller a private X server and a fresh
# Wine prefix in DIR, and exports what programs run with in both (DISPLAY,
# WINEPREFIX and Wine's settings, XDG_RUNTIME_DIR). end_wine_session DIR
# ends the prefix's wineserver and the X server, if they were started, and
# removes DIR: the callers' exit trap.
start_wine_session() {
    local dir=$1
    wine_session_prefix=$dir/prefix
    export WINEPREFIX=$wine_session_prefix
    start_private_xvfb "$dir"
    [ -s "$dir/display" ] || { cat "$dir/xvfb.log" >&2; return 1; }
    export DISPLAY=:$(cat "$dir/display")
    env -u DISPLAY bash "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/wine/make-prefix.sh" "$WINEPREFIX" \
        >"$dir/wine.env"
    local setting
    while IFS= read -r setting; do export "${setting?}"; done <"$dir/wine.env"
    mkdir -m 700 "$dir/runtime"
    export XDG_RUNTIME_DIR=$dir/runtime
}

end_wine_session() {
    local dir=$1
    # Only the session's own wineserver: the caller may have a prefix of its own.
    if [ -n "${wine_session_prefix:-}" ]; then
        WINEPREFIX=$wine_session_prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
        WINEPREFIX=$wine_session_prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
        wine_session_prefix=""
    fi
    if [ -n "${xvfb_pid:-}" ]; then
        { kill "$xvfb_pid" && wait "$xvfb_pid"; } 2>/dev/null || true
        xvfb_pid=""
    fi
    rm -rf "$dir"
}
