#!/usr/bin/env bash
# Tests the release's Windows installers in a Wine prefix made for the run:
#   test-installers.sh VERSION WIN32_DIR WIN64_DIR
# (scripts/test-release.sh runs it; WIN32_DIR and WIN64_DIR hold the zips'
# files). Both installers install quietly; each installs the zip's files,
# byte for byte, into Program Files, a Start menu shortcut with the program's
# icon and an entry in the list of installed programs; the installed
# programs pass a smoke test where they are (the tests labelled
# "windows-smoke"); a newer installer replaces the 64-bit one; and
# uninstalling both leaves nothing of theirs behind.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
[ $# -eq 3 ] || { echo "usage: $0 VERSION WIN32_DIR WIN64_DIR" >&2; exit 2; }
version=$1
declare -A unpacked=([win32]=$2 [win64]=$3)
declare -A title=([win32]="Row Mirror (32-bit)" [win64]="Row Mirror")
declare -A folder=([win32]="Program Files (x86)" [win64]="Program Files")
# The 32-bit product's entry is in the registry's 32-bit view.
declare -A view=([win32]=/reg:32 [win64]=/reg:64)
publisher="The rowmirror authors"

work=$(mktemp -d)
prefix=$work/prefix
server() { WINEPREFIX=$prefix /usr/lib/wine/wineserver "$@" 2>/dev/null || true; }
cleanup() {
    server -k
    server -w
    rm -rf "$work"
}
trap cleanup EXIT
env -u DISPLAY bash tests/e2e/wine/make-prefix.sh "$prefix" >/dev/null
# Windows Installer needs no display to install quietly. What Wine's own
# processes say (a service that faults as the session starts) goes to a
# log, shown when a step fails.
wine() {
    env -u DISPLAY WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" /usr/lib/wine/wine64 "$@" 2>>"$work/wine.log"
}
msiexec() {
    local path
    path=$(realpath "$2")
    wine msiexec "$1" "Z:${path//\//\\}" /qn ||
        { echo "msiexec $1 $2 failed with status $?" >&2; cat "$work/wine.log" >&2; exit 1; }
}
# The prefix as files and registry keys, once the server has written it out.
snapshot() {
    server -w
    (cd "$prefix" && find drive_c | sort) >"$work/$1.files"
    sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$prefix/system.reg" "$prefix/user.reg" | sort >"$work/$1.keys"
}
# The value lines of the entry in the list of installed programs named $2.
uninstall_entry() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s "${view[$1]}" | tr -d '\r' |
        awk -v name="$2" '/^HKEY/ { if (found) exit; block = "" } { block = block $0 "\n" }
                          $1 == "DisplayName" && match($0, /REG_SZ +/) && substr($0, RSTART + RLENGTH) == name { found = 1 }
                          END { if (found) printf "%s", block }'
}
value_of() { sed -nE "s/^ +$1 +REG_[A-Z_]+ +//p"; }

check_installed() {
    local name=$1 expected_version=$2
    local dir="$prefix/drive_c/${folder[$name]}/Row Mirror"
    [ "$(cd "$dir" && ls)" = "$(printf 'LICENSE.txt\nREADME.txt\nrowmirror.exe')" ] ||
        { echo "$name: the installer should put LICENSE.txt, README.txt and rowmirror.exe in $dir" >&2; exit 1; }
    for file in LICENSE.txt README.txt rowmirror.exe; do
        cmp "${unpacked[$name]}/$file" "$dir/$file" || { echo "$name: the installed $file is not the zip's" >&2; exit 1; }
    done

    # Wine keeps the machine's Start menu in the user's (Windows keeps it in
    # ProgramData); either is where a user finds the program.
    local links
    links=$(find "$prefix/drive_c" -path "*/Start Menu/Programs/${title[$name]}.lnk")
    [ "$(wc -l <<<"$links")" -eq 1 ] && [ -n "$links" ] ||
        { echo "$name: no shortcut \"${title[$name]}\" in the Start menu" >&2; exit 1; }
    local windows_dir="C:\\${folder[$name]}\\Row Mirror"
    strings -a "$links" | grep -F "$windows_dir\\rowmirror.exe" >/dev/null ||
        { echo "$name: the shortcut does not start $windows_dir\\rowmirror.exe" >&2; exit 1; }

    local entry code icon
    entry=$(uninstall_entry "$name" "${title[$name]}")
    [ -n "$entry" ] || { echo "$name: no \"${title[$name]}\" among the installed programs" >&2; exit 1; }
    [ "$(value_of DisplayVersion <<<"$entry")" = "$expected_version" ] &&
        [ "$(value_of Publisher <<<"$entry")" = "$publisher" ] ||
        { echo "$name: the entry of installed programs says otherwise:" >&2; echo "$entry" >&2; exit 1; }
    # The icon of the entry and of the shortcut: the program's, kept by
    # Windows Installer under the product code.
    code=$(head -n 1 <<<"$entry" | sed 's/.*\\//')
    icon="$prefix/drive_c/windows/Installer/$code/rowmirror.ico"
    cmp "$icon" "build/${name}/res/app.ico" || { echo "$name: the entry's icon is not the program's" >&2; exit 1; }
    strings -a -el "$links" | grep -F "C:\\windows\\Installer\\$code\\rowmirror.ico" >/dev/null ||
        { echo "$name: the shortcut shows another icon" >&2; exit 1; }
    echo "$name: installed into C:\\${folder[$name]}\\Row Mirror, with a shortcut and an entry $code, version $expected_version"
}

snapshot before
for name in win32 win64; do
    msiexec /i "dist/rowmirror-$version-$name.msi"
done
for name in win32 win64; do
    check_installed "$name" "$version"
done

# What the end-to-end checks leave in the prefix (a registry key a check
# emptied, say) is theirs, not the installers': set apart below.
snapshot installed
server -k
server -w
# The installed programs are the bytes the Windows stage tested (checked
# above), so here they get the smoke test: started from Program Files, they
# show their icon, list the table on every click, take typing and Tab, and
# close.
report=()
[ -z "${ROWMIRROR_TEST_REPORTS:-}" ] ||
    report=(--output-junit "$(mktemp -p "$ROWMIRROR_TEST_REPORTS" windows-installed-XXXXXX.xml)")
ROWMIRROR_WINEPREFIX=$prefix \
    ROWMIRROR_WIN32_EXE="$prefix/drive_c/${folder[win32]}/Row Mirror/rowmirror.exe" \
    ROWMIRROR_WIN64_EXE="$prefix/drive_c/${folder[win64]}/Row Mirror/rowmirror.exe" \
    ctest --preset windows-smoke "${report[@]}"
snapshot checked
comm -13 "$work/installed.files" "$work/checked.files" >"$work/checks.files"
comm -13 "$work/installed.keys" "$work/checked.keys" >"$work/checks.keys"

# A later version of the same program: its own product code, the same
# upgrade code.
IFS=. read -r major minor patch _ <<<"$version"
newer=$major.${minor:-0}.$((${patch:-0} + 1))
homepage=$(sed -nE 's/^ROWMIRROR_HOMEPAGE:STRING=(.*)$/\1/p' build/package/CMakeCache.txt)
/usr/bin/python3 scripts/release-msi.py "$work/newer.msi" "$newer" 64 build/win64/release build/win64/res/app.ico \
    "$homepage"
old_code=$(uninstall_entry win64 "${title[win64]}" | head -n 1 | sed 's/.*\\//')
msiexec /i "$work/newer.msi"
check_installed win64 "$newer"
entries=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:64 | tr -d '\r' |
    grep -cxE " +DisplayName +REG_SZ +${title[win64]}" || true)
[ "$entries" -eq 1 ] || { echo "After the upgrade, $entries entries \"${title[win64]}\"" >&2; exit 1; }
[ ! -e "$prefix/drive_c/windows/Installer/$old_code" ] ||
    { echo "The upgrade left the older version's $old_code" >&2; exit 1; }
echo "win64: $newer replaced $version"

msiexec /x "$work/newer.msi"
msiexec /x "dist/rowmirror-$version-win32.msi"
snapshot after
# Windows Installer keeps its own folder and its lists of products once it
# has been used; they are empty again. Nothing else may be new.
left=$(
    comm -13 "$work/before.files" "$work/after.files" | grep -vxF 'drive_c/windows/Installer' |
        grep -vxF -f "$work/checks.files"
    comm -13 "$work/before.keys" "$work/after.keys" |
        grep -vE '\\\\Installer\\\\(Features|Products|UpgradeCodes|UserData\\\\S-1-5-18\\\\(Components|Products))\]$' |
        grep -vxF -f "$work/checks.keys"
    grep -il 'row mirror\|rowmirror' "$prefix/system.reg" "$prefix/user.reg"
    find "$prefix/drive_c/windows/Installer" -mindepth 1 2>/dev/null
) || true
left=$(grep -v '^[[:space:]]*$' <<<"$left" || true)
if [ -n "$left" ]; then
    echo "Left after uninstalling:" >&2
    echo "$left" >&2
    exit 1
fi
echo "Uninstalled: no file, shortcut or registry key of theirs is left"
