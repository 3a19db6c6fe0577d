#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64: build/win32/rowmirror.exe
# (32-bit, PE32) and build/win64/rowmirror.exe (64-bit). The form compiler and
# the icon painter run on this machine, so they come from a host build first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

JOBS=${JOBS:-$(nproc)}
# CMake takes the compiler launcher from the environment.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

# The presets host-tools, win32 and win64 in CMakePresets.json.
cmake --preset host-tools >/dev/null
cmake --build --preset host-tools -j "$JOBS"

for name in win32 win64; do
    cmake --preset "$name" >/dev/null
    cmake --build --preset "$name" -j "$JOBS"
    echo "Built build/$name/rowmirror.exe"
done
