#!/usr/bin/env bash
# The Windows stage of the test command, which also runs alone: Qt for Windows built from
# Debian's source (or taken from the cache, scripts/windows-qt.sh), the editor, timer-file and
# every test built for 64-bit Windows with MinGW-w64, from scratch in build-windows; the tests
# run under Wine on the offscreen platform, headless, in a prefix of that folder's own with a
# removable drive E:. Then the installer is made from that build and checked under Wine in a
# prefix of its own (scripts/check-windows-installer.sh). Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
stamp() { echo "--- $1 ($(date +%T))"; }

stamp "Qt for Windows"
qt=$(bash scripts/windows-qt.sh | tail -n1)
stamp "build"
rm -rf build-windows
cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$qt" -DTE_BENCH=OFF >/dev/null
cmake --build build-windows -j"$jobs"
stamp "tests under Wine"
# Now and then a program under Wine does not start (it ends at once without a word) or does
# not end after its last test has passed (its process waits on Wine's server): a test that
# fails is run again, up to twice, and the stage fails only when every run of it failed.
(cd build-windows && QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= \
    ctest --output-on-failure -j"$jobs" --timeout 120 --repeat until-pass:3)
stamp "installer"
installer=$(bash scripts/windows-installer.sh build-windows | tail -n1)
bash scripts/check-windows-installer.sh "$installer"
stamp "done"
