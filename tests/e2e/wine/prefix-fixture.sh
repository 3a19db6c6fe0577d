#!/usr/bin/env bash
# The Wine prefix that the Windows programs' tests share, as a test fixture:
#   prefix-fixture.sh make PREFIX [FONTS]   a fresh prefix (make-prefix.sh),
#                                           with the fonts of FONTS if given
#   prefix-fixture.sh remove PREFIX         its wineserver stopped, the prefix gone
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 make|remove PREFIX [FONTS]" >&2; exit 2; }
prefix=$2
fonts=${3:-}
stop_server() {
    [ -d "$prefix" ] || return 0
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
}
# Tests given a prefix of their own (ROWMIRROR_WINEPREFIX, the installers'
# test's) leave this one unmade.
[ -z "${ROWMIRROR_WINEPREFIX:-}" ] || { echo "Using the Wine prefix $ROWMIRROR_WINEPREFIX"; exit 0; }
case $1 in
make)
    # What an interrupted run left behind goes first.
    stop_server
    rm -rf "$prefix"
    # Set-up needs no display, and must not open the tests' own.
    env -u DISPLAY bash "$(dirname "$0")/make-prefix.sh" "$prefix" ${fonts:+"$fonts"} >/dev/null
    echo "Made the Wine prefix $prefix"
    ;;
remove)
    stop_server
    rm -rf "$prefix"
    ;;
*)
    echo "usage: $0 make|remove PREFIX [FONTS]" >&2
    exit 2
    ;;
esac
