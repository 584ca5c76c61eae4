#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTE_TESTS=OFF -DTE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target timer-editor
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Start the editor from a desktop session, or under a virtual one:" >&2
    echo "  apt-get install xvfb && xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
exec build/src/app/timer-editor
