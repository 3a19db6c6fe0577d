#!/usr/bin/env bash
# Makes a release in dist/: the Debian package rowmirror_VERSION_amd64.deb,
# the Windows programs rowmirror-VERSION-win32.zip and -win64.zip, and their
# SHA256SUMS. The version is the one in the top project() of CMakeLists.txt.
#
# The same commit gives the same bytes wherever it is built: every date is
# the last commit's (SOURCE_DATE_EPOCH), no build folder's path reaches the
# programs, the Windows programs carry no link time, and archive members are
# sorted with fixed dates and modes. scripts/test-release.sh checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
jobs=${JOBS:-$(nproc)}

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# Tools that sort by locale or print local times would make other bytes elsewhere.
export LC_ALL=C TZ=UTC
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "Note: the work tree has changes not committed; this release is not the last commit's." >&2
fi

echo "== The Linux program and its Debian package"
# The preset "package": Debian's optimisation and hardening flags.
cmake --preset package >/dev/null
cmake --build --preset package -j"$jobs"
version=$(<build/package/version.txt)
[ -n "$version" ] || { echo "No version in build/package/version.txt" >&2; exit 1; }
rm -rf build/package/_CPack_Packages
cpack --preset package >/dev/null
deb=rowmirror_${version}_amd64.deb
[ -f "build/package/$deb" ] || { echo "cpack made no build/package/$deb" >&2; exit 1; }

echo "== The Windows programs"
bash scripts/build-windows.sh

echo "== dist/"
mkdir -p dist
rm -f dist/rowmirror_*.deb dist/rowmirror-*.zip dist/SHA256SUMS
cp "build/package/$deb" dist/
# The Windows programs are linked stripped (cmake/Windows.cmake).
for name in win32 win64; do
    stage=build/$name/release
    rm -rf "$stage" && mkdir -p "$stage"
    cp "build/$name/rowmirror.exe" "build/$name/README.txt" "$stage/"
    /usr/bin/python3 scripts/release-zip.py "dist/rowmirror-$version-$name.zip" "$stage" README.txt rowmirror.exe
done
(cd dist && sha256sum "$deb" "rowmirror-$version-win32.zip" "rowmirror-$version-win64.zip" >SHA256SUMS)

echo "== lintian"
# The package has no copyright file until the owner chooses a licence;
# every other error fails the release.
lintian_log=build/package/lintian.txt
lintian --tag-display-limit 0 "dist/$deb" >"$lintian_log" 2>&1 || true
cat "$lintian_log"
if grep -E '^E: ' "$lintian_log" | grep -vE ' (no-copyright-file|copyright-[a-z-]+)( |$)' >/dev/null; then
    echo "lintian reports errors in dist/$deb" >&2
    exit 1
fi

echo "== Release $version in dist/"
(cd dist && ls -l "$deb" "rowmirror-$version-win32.zip" "rowmirror-$version-win64.zip" SHA256SUMS)
