#!/usr/bin/env bash
# Tests the release as its users get it (scripts/release.sh makes it here):
# - every file states its licence (reuse lint); the package's desktop
#   metadata, desktop entry and icons are what desktops read;
# - the Debian package is installed into this system, the installed program
#   passes the end-to-end checks of the Linux program, and removing the
#   package leaves none of its files;
# - the zips hold the programs that the installers install; both installers
#   install into a Wine prefix, the installed programs pass a smoke test
#   there (the tests labelled "windows-smoke"), a newer installer replaces
#   the older, and uninstalling leaves nothing behind;
# - a release signed with throwaway keys verifies, and a changed byte fails;
# - the same commit, cloned into another folder and released there, gives
#   the same bytes: the programs, the zips, the installers, the package's
#   files and control.
# Needs root (or sudo) for the package.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WINE_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
jobs=${JOBS:-$(nproc)}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

echo "== The release"
stage_started=$SECONDS
started=$SECONDS
bash scripts/release.sh
echo "The release command took $((SECONDS - started)) s"
version=$(<build/package/version.txt)
deb=rowmirror_${version}_amd64.deb
(cd dist && sha256sum --check --quiet SHA256SUMS)
[ ! -e dist/SHA256SUMS.asc ] || { echo "An unsigned release has a SHA256SUMS.asc" >&2; exit 1; }

# The test command's first stage has built all this; ctest reads the lists
# of tests from every test program, so all are built.
echo "== Build the tests"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"

work=$(mktemp -d)
installed=""
cleanup() {
    [ -z "$installed" ] || $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 rowmirror >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Licences"
reuse lint >"$work/reuse.txt" 2>&1 || { cat "$work/reuse.txt" >&2; echo "reuse lint fails" >&2; exit 1; }
tail -n 1 "$work/reuse.txt"

echo "== The desktop metadata in the package"
mkdir -p "$work/deb"
dpkg-deb --extract "dist/$deb" "$work/deb"
metainfo=$(find "$work/deb/usr/share/metainfo" -name '*.metainfo.xml')
[ "$(wc -l <<<"$metainfo")" -eq 1 ] || { echo "The package should hold one metainfo file: $metainfo" >&2; exit 1; }
# Errors and warnings fail; the pedantic findings are in the README.
appstreamcli validate --no-net --pedantic "$metainfo" | tee "$work/appstream.txt"
if grep -E '^[EW]: ' "$work/appstream.txt" >/dev/null; then
    echo "appstreamcli finds errors or warnings in $(basename "$metainfo")" >&2
    exit 1
fi
day=$(date -u -d "@$(git log -1 --format=%ct)" +%F)
grep -F "<release version=\"$version\" date=\"$day\"/>" "$metainfo" >/dev/null ||
    { echo "$(basename "$metainfo") names no release $version of $day" >&2; exit 1; }
desktop-file-validate "$work/deb/usr/share/applications/rowmirror.desktop"
for size in 16 22 24 32 48 64 128 256; do
    icon=$work/deb/usr/share/icons/hicolor/${size}x$size/apps/rowmirror.png
    file -b "$icon" | grep -F "PNG image data, $size x $size," >/dev/null ||
        { echo "No ${size}x$size icon in the package: $(file -b "$icon" 2>&1)" >&2; exit 1; }
done
echo "Desktop entry, metadata and icons of 16 to 256 pixels: as desktops read them"

echo "== The packaged program's hardening"
# Every defence of Debian's full hardening (hardening-check fails on a
# missing one). The linker marks a program as protected against
# control-flow attacks only when every object it links is marked, and the
# start files of Debian 12's C library are not; where they are not, each
# object of ours must be marked instead, so that the program is marked as
# soon as the C library's start files are.
hardening=()
for start in Scrt1.o crti.o crtn.o; do
    readelf --notes "$(c++ -print-file-name="$start")" | grep -F 'x86 feature: IBT, SHSTK' >/dev/null ||
        hardening=(--nocfprotection)
done
if [ ${#hardening[@]} -gt 0 ]; then
    unmarked=$(find build/package -name '*.o' | while read -r object; do
        readelf --notes "$object" | grep -F 'x86 feature: IBT, SHSTK' >/dev/null || echo "$object"
    done)
    [ -z "$unmarked" ] || { echo "Objects without control-flow protection:" >&2; echo "$unmarked" >&2; exit 1; }
    echo "Control-flow protection: every object of the program's has it; the C library's start files do not"
fi
hardening-check "${hardening[@]}" "$work/deb/usr/bin/rowmirror"

echo "== The Debian package, installed into this system"
dpkg-query -W -f='${Status}' rowmirror 2>/dev/null | grep -q 'install ok installed' &&
    echo "Note: rowmirror was installed already; the package from dist/ replaces it and is removed after."
packaged=$(dpkg-deb --fsys-tarfile "dist/$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p')
installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=300 "./dist/$deb" >/dev/null
program=$(dpkg -L rowmirror | grep -x '/usr/bin/rowmirror') ||
    { echo "The package puts no program at /usr/bin/rowmirror" >&2; exit 1; }
# Every end-to-end check of the Linux program (the label "linux"), each in a
# process of its own as in the test command's first stage; the few that
# start a program built for the test (a corrupt form) start the build's.
report=()
[ -z "${ROWMIRROR_TEST_REPORTS:-}" ] || report=(--output-junit "$ROWMIRROR_TEST_REPORTS/release-linux.xml")
ROWMIRROR_LINUX_EXE=$program ctest --preset linux -j"$jobs" "${report[@]}"

echo "== The Debian package, removed"
$sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 rowmirror >/dev/null
installed=""
if dpkg -L rowmirror >/dev/null 2>&1; then
    echo "dpkg still lists rowmirror after its removal:" >&2
    dpkg -L rowmirror >&2
    exit 1
fi
left=$(while read -r file; do [ ! -e "$file" ] || echo "$file"; done <<<"$packaged")
[ -z "$left" ] || { echo "Left after the package's removal:" >&2; echo "$left" >&2; exit 1; }
echo "Removed: none of its $(wc -l <<<"$packaged") files is left"

echo "== The zips, unpacked"
for name in win32 win64; do
    mkdir -p "$work/$name"
    unzip -q "dist/rowmirror-$version-$name.zip" -d "$work/$name"
    [ "$(cd "$work/$name" && ls)" = "$(printf 'LICENSE.txt\nREADME.txt\nrowmirror.exe')" ] ||
        { echo "rowmirror-$version-$name.zip should hold LICENSE.txt, README.txt and rowmirror.exe" >&2; exit 1; }
    # The version resource says the project's version in four parts; a
    # stripped program has no symbols left.
    four=$version
    while [ "$(tr -cd . <<<"$four" | wc -c)" -lt 3 ]; do four=$four.0; done
    # (grep reads to the end: with -q it would stop early and fail the pipe.)
    strings -el "$work/$name/rowmirror.exe" | grep -xF "$four" >/dev/null ||
        { echo "$name: no version $four in the version resource" >&2; exit 1; }
    if objdump -t "$work/$name/rowmirror.exe" | grep '^\[' >/dev/null; then
        echo "$name: rowmirror.exe is not stripped" >&2
        exit 1
    fi
    objdump -p "$work/$name/rowmirror.exe" | grep -E '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' >/dev/null ||
        { echo "$name: rowmirror.exe has a link time in its header" >&2; exit 1; }
done

echo "== The installers, under Wine"
bash scripts/test-installers.sh "$version" "$work/win32" "$work/win64"

echo "== The same release from a clean clone in another folder"
started=$SECONDS
clone=$work/clone
git clone -q --no-hardlinks . "$clone"
# Changes not yet committed go along, so that both builds have the same sources.
git diff HEAD --binary | git -C "$clone" apply --allow-empty
git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$clone"
if ! bash "$clone/scripts/release.sh" >"$work/clone-release.log" 2>&1; then
    cat "$work/clone-release.log" >&2
    echo "The release failed in the clean clone" >&2
    exit 1
fi
echo "The clean clone's release took $((SECONDS - started)) s"
differ=0
same() {
    local label=$1 ours=$2 theirs=$3
    if cmp -s "$ours" "$theirs"; then
        echo "same: $label"
    else
        echo "DIFFERENT: $label: $(cmp "$ours" "$theirs" 2>&1 | head -n1)" >&2
        differ=1
    fi
}
for name in win32 win64; do
    same "$name rowmirror.exe" "build/$name/release/rowmirror.exe" "$clone/build/$name/release/rowmirror.exe"
    same "rowmirror-$version-$name.zip" "dist/rowmirror-$version-$name.zip" "$clone/dist/rowmirror-$version-$name.zip"
    msi=rowmirror-$version-$name.msi
    same "$msi" "dist/$msi" "$clone/dist/$msi"
    # On a difference, which tables and streams.
    if ! cmp -s "dist/$msi" "$clone/dist/$msi"; then
        for side in ours:dist theirs:$clone/dist; do
            msidump --tables --streams --directory "$work/msi-${side%%:*}" "${side#*:}/$msi" >/dev/null
        done
        diff -r --brief "$work/msi-ours" "$work/msi-theirs" >&2 || true
    fi
done
for side in ours:dist theirs:$clone/dist; do
    unpacked=$work/${side%%:*}
    mkdir -p "$unpacked/files" "$unpacked/control"
    dpkg-deb --fsys-tarfile "${side#*:}/$deb" >"$unpacked/files.tar"
    dpkg-deb --ctrl-tarfile "${side#*:}/$deb" >"$unpacked/control.tar"
    tar -xf "$unpacked/files.tar" -C "$unpacked/files"
    tar -xf "$unpacked/control.tar" -C "$unpacked/control"
done
for part in files control; do
    same "$deb: $part.tar" "$work/ours/$part.tar" "$work/theirs/$part.tar"
    # On a difference, which member and where in it.
    if ! cmp -s "$work/ours/$part.tar" "$work/theirs/$part.tar"; then
        diff <(tar -tvf "$work/ours/$part.tar" --full-time) <(tar -tvf "$work/theirs/$part.tar" --full-time) >&2 || true
        (cd "$work/ours/$part" && find . -type f | sed "s|^\./||" | sort) | while read -r member; do
            same "$deb: $part $member" "$work/ours/$part/$member" "$work/theirs/$part/$member"
        done
    fi
done
same "$deb" "dist/$deb" "$clone/dist/$deb"
same SHA256SUMS dist/SHA256SUMS "$clone/dist/SHA256SUMS"
[ "$differ" -eq 0 ] || { echo "The two releases differ (above: which file, and the first differing byte)" >&2; exit 1; }

# Last, as it signs the programs in build/*/release/.
echo "== A signed release"
bash scripts/test-signing.sh "$version"
echo "Release $version: checked, installed, run, removed, installed and run under Wine, upgraded, removed," \
    "reproduced byte for byte, and signed and verified"
echo "The release stage took $((SECONDS - stage_started)) s"
