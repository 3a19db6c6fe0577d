#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64: build/win32/rowmirror.exe
# (32-bit, PE32) and build/win64/rowmirror.exe (64-bit). The form compiler and
# the icon painter run on this machine, so they come from a host build first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

JOBS=${JOBS:-$(nproc)}
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build/host-tools -DROWMIRROR_TESTS=OFF -DROWMIRROR_BENCH=OFF \
    -DROWMIRROR_WERROR=ON "${LAUNCHER[@]}" >/dev/null
cmake --build build/host-tools --target formconv makeicon -j "$JOBS"

for target in win32:i686 win64:x86_64; do
    dir=build/${target%%:*}
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/${target##*:}-w64-mingw32.cmake \
        -DROWMIRROR_HOST_TOOLS="$PWD/build/host-tools" -DROWMIRROR_WERROR=ON -DROWMIRROR_REPRODUCIBLE=ON \
        "${LAUNCHER[@]}" >/dev/null
    cmake --build "$dir" --target rowmirror -j "$JOBS"
    echo "Built $dir/rowmirror.exe"
done
