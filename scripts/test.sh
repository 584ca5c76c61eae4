#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test: the normal
# build, the Debian package made from it, the whole project again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets over their corpus plus a short run each, and the
# whole project built for Windows (with Qt for Windows built from Debian's source, or taken from
# the cache), tested under Wine, and its installer installed, tried and uninstalled under Wine.
# Exits non-zero when any stage failed. Builds only in folders of its own: build/ is the run
# command's.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh test || exit 1

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
failed=()

# Builds the project into dir with the extra cmake options and runs ctest there.
build_and_test() {
    local dir=$1
    shift
    rm -rf "$dir"
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null &&
        cmake --build "$dir" -j"$jobs" &&
        (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300)
}

# Folders of its own: the build/ that the run command uses is left alone.
echo "=== build and tests"
build_and_test build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo || failed+=("tests")

echo "=== Debian package: made from that build, its dependencies, files and program"
bash scripts/check-package.sh build-test || failed+=("package")

echo "=== build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Set for the build too: test discovery runs the test programs while building.
(
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTE_SANITIZE=ON -DTE_BENCH=OFF
) || failed+=("sanitizer tests")

echo "=== fuzz targets: corpus replay and a short run each"
bash fuzz/ci.sh || failed+=("fuzzing")

echo "=== Windows: Qt, the editor and its tests built with MinGW-w64, tested under Wine; the installer"
bash scripts/test-windows.sh || failed+=("windows")

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all stages passed"
