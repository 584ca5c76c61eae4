#!/usr/bin/env bash
# The Windows stage of the test command, which also runs alone: builds what needs no Qt (the
# plain core, the file layer, timer-file and their tests) for 64-bit Windows with MinGW-w64,
# from scratch in build-windows, and runs the tests under Wine, headless, in a Wine prefix of
# that folder's own. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
rm -rf build-windows
cmake --preset windows-wine >/dev/null
cmake --build build-windows -j"$jobs"
(cd build-windows && ctest --output-on-failure -j"$jobs" --timeout 300)
