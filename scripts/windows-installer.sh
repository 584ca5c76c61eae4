#!/usr/bin/env bash
# Makes the Windows installer timer-editor-<version>-win64.exe with CPack's NSIS generator and
# Debian's nsis:
#   bash scripts/windows-installer.sh          # Qt for Windows (built, or from the cache), the
#                                              # editor built in build-windows-release, and the
#                                              # installer there
#   bash scripts/windows-installer.sh BUILD    # the installer of a Windows build folder already
#                                              # built (the test command's build-windows)
# Prints the installer's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ge 1 ]; then
    build=$1
else
    bash scripts/deps.sh test
    qt=$(bash scripts/windows-qt.sh | tail -n1)
    build=build-windows-release
    rm -rf "$build"
    cmake -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" -DTE_TESTS=OFF -DTE_BENCH=OFF \
        >/dev/null
    cmake --build "$build" -j"$(nproc)"
fi
rm -f "$build"/timer-editor-*-win64.exe
(cd "$build" && cpack -G NSIS >/dev/null) || {
    echo "windows-installer.sh: cpack failed; see $build/_CPack_Packages/win64/NSIS/NSISOutput.log" >&2
    exit 1
}
installer=$(ls "$build"/timer-editor-*-win64.exe)
echo "$installer"
