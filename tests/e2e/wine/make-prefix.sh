#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows programs' tests and benchmarks:
#   make-prefix.sh PREFIX [FONTS]
# and prints the environment to run programs in it (for `eval`, or for
# `env`). A frameless window needs no window manager: Wine draws the frame
# itself, so the X window is the outer rectangle. fonts-wine's files go into
# the prefix because Debian's Wine does not look for them where they are.
# Wine's 32-bit DLLs go into syswow64 for the 32-bit program: set-up runs
# under wine64, which cannot run the 32-bit half of it, so syswow64 may come
# out short (Wine 8 here leaves out conhost.exe and the 16-bit modules; a
# missing kernel32.dll stops a 32-bit program before its first line).
# The font files in the folder FONTS, when given, go into the prefix too,
# where Wine finds them and no other prefix or program does, with the font
# substitutes that FONTS/substitutes lists ("Name=Face", one a line).
# The wineserver is stopped before the script returns.
set -euo pipefail
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 PREFIX [FONTS]" >&2; exit 2; }
prefix=$1
extra_fonts=${2:-}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
fonts=/usr/share/wine/fonts
dlls32=/usr/lib/i386-linux-gnu/wine/i386-windows
for tool in "$wine" "$wineserver"; do
    [ -x "$tool" ] || { echo "$0: $tool is missing (Debian package wine64)" >&2; exit 1; }
done
# Without it wine64 now and then ends at start, its heap over an address Wine needs.
[ -x "$wine-preloader" ] || { echo "$0: $wine-preloader is missing (Debian package wine64-preloader)" >&2; exit 1; }
[ -d "$fonts" ] || { echo "$0: $fonts is missing (Debian package fonts-wine)" >&2; exit 1; }
[ -d "$dlls32" ] || { echo "$0: $dlls32 is missing (Debian package wine32:i386)" >&2; exit 1; }
[ -z "$extra_fonts" ] || [ -n "$(ls -A "$extra_fonts" 2>/dev/null)" ] ||
    { echo "$0: no fonts in $extra_fonts (scripts/deps.sh: ensure_script_fonts)" >&2; exit 1; }
[ ! -e "$prefix" ] || [ -z "$(ls -A "$prefix")" ] || { echo "$0: $prefix exists and is not empty" >&2; exit 1; }
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=-all
# Without these, set-up asks to install .NET and HTML support and waits.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Set-up opens no window, but Wine wants a display to be there at all;
# no display is needed when the caller has none.
[ -n "${DISPLAY:-}" ] || unset DISPLAY

stop_server() { "$wineserver" -k 2>/dev/null || true; "$wineserver" -w 2>/dev/null || true; }
trap stop_server EXIT

"$wine" wineboot -i >"$prefix/wineboot.log" 2>&1 || { cat "$prefix/wineboot.log" >&2; exit 1; }
"$wineserver" -w
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
cp "$fonts"/* "$prefix/drive_c/windows/Fonts/"
if [ -n "$extra_fonts" ]; then
    find "$extra_fonts" -maxdepth 1 \( -name '*.ttf' -o -name '*.ttc' -o -name '*.otf' \) \
        -exec cp {} "$prefix/drive_c/windows/Fonts/" \;
    substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    while IFS='=' read -r name face; do
        [ -n "$name" ] || continue
        "$wine" reg add "$substitutes" /v "$name" /t REG_SZ /d "$face" /f >/dev/null 2>&1
    done <"$extra_fonts/substitutes"
fi
# Whatever set-up did put there stays: the same files.
cp -rn "$dlls32"/* "$prefix/drive_c/windows/syswow64/"
stop_server
trap - EXIT

printf 'WINEPREFIX=%s\nWINEARCH=win64\nWINEDEBUG=-all\nWINEDLLOVERRIDES=%s\n' "$prefix" "$WINEDLLOVERRIDES"
