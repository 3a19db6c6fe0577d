#!/usr/bin/env bash
# Makes a release in dist/ (or ROWMIRROR_DIST): the Debian package
# rowmirror_VERSION_amd64.deb, the Windows programs rowmirror-VERSION-win32.zip
# and -win64.zip, their installers rowmirror-VERSION-win32.msi and -win64.msi,
# and SHA256SUMS.
# The version is the one in the top project() of CMakeLists.txt.
#
# Signing, when keys are given in the environment (none is ever stored):
#   ROWMIRROR_SIGN_PKCS12         a PKCS#12 file with a code-signing key and
#   ROWMIRROR_SIGN_PASSWORD       its password: the programs and the
#                                 installers get Authenticode signatures;
#   ROWMIRROR_SIGN_TIMESTAMP_URL  a time-stamping server for them (optional);
#   ROWMIRROR_GPG_KEY             an OpenPGP key of the keyring (GNUPGHOME),
#   ROWMIRROR_GPG_PASSPHRASE      and its passphrase if it has one: SHA256SUMS
#                                 gets the detached signature SHA256SUMS.asc.
# Without them the release is unsigned, and says so.
#
# The same commit gives the same bytes wherever it is built: every date is
# the last commit's (SOURCE_DATE_EPOCH), no build folder's path reaches the
# programs, the Windows programs carry no link time, archive members are
# sorted with fixed dates and modes, and the installers carry the release's
# date and a package code made from their own bytes (scripts/release-msi.py).
# scripts/test-release.sh checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
jobs=${JOBS:-$(nproc)}
source scripts/release-sign.sh
take_signing_keys
# The release test signs one with throwaway keys in a folder of its own.
dist=${ROWMIRROR_DIST:-dist}

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# Tools that sort by locale or print local times would make other bytes
# elsewhere, and a stricter umask other modes in the package.
export LC_ALL=C TZ=UTC
umask 022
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

echo "== $dist/"
mkdir -p "$dist"
rm -f "$dist"/rowmirror_*.deb "$dist"/rowmirror-*.zip "$dist"/rowmirror-*.msi "$dist"/SHA256SUMS*
cp "build/package/$deb" "$dist/"
homepage=$(sed -nE 's/^ROWMIRROR_HOMEPAGE:STRING=(.*)$/\1/p' build/package/CMakeCache.txt)
# The Windows programs are linked stripped (cmake/Windows.cmake), and signed
# here when there is a key, before they go into the zips and installers.
for name in win32 win64; do
    stage=build/$name/release
    rm -rf "$stage" && mkdir -p "$stage"
    cp "build/$name/rowmirror.exe" "build/$name/README.txt" "build/$name/LICENSE.txt" "$stage/"
    sign_authenticode "$stage/rowmirror.exe"
    /usr/bin/python3 scripts/release-zip.py "$dist/rowmirror-$version-$name.zip" "$stage" \
        LICENSE.txt README.txt rowmirror.exe
    /usr/bin/python3 scripts/release-msi.py "$dist/rowmirror-$version-$name.msi" "$version" "${name#win}" \
        "$stage" "build/$name/res/app.ico" "$homepage"
    sign_authenticode "$dist/rowmirror-$version-$name.msi"
done
artefacts=("$deb")
for name in win32 win64; do
    artefacts+=("rowmirror-$version-$name.zip" "rowmirror-$version-$name.msi")
done
(cd "$dist" && sha256sum "${artefacts[@]}" >SHA256SUMS)
sign_checksums "$dist/SHA256SUMS"

echo "== lintian"
# No error and no warning; informational and pedantic findings are shown.
lintian_log=build/package/lintian.txt
lintian --tag-display-limit 0 --pedantic --display-info "$dist/$deb" >"$lintian_log" 2>&1 || true
cat "$lintian_log"
if grep -E '^[EW]: ' "$lintian_log" >/dev/null; then
    echo "lintian reports errors or warnings in $dist/$deb" >&2
    exit 1
fi

echo "== Release $version in $dist/"
(cd "$dist" && ls -l "${artefacts[@]}" SHA256SUMS*)
say_how_signed
