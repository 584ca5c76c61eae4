#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, replays the committed corpus (the timer
# files a second time on real files through the kernel) and fuzzes each target for a short
# while (FUZZ_SECONDS, 20 by default). Exits non-zero on any finding; the input that caused it
# is kept in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
build=build-fuzz
rm -rf "$build"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/artifacts" "$build/new-units"
status=0

# Runs one libFuzzer command quietly; shows its summary, or its tail when it failed.
run() {
    local what=$1 log="$build/last.log"
    shift
    if "$@" -timeout=10 -artifact_prefix="$build/artifacts/" >"$log" 2>&1; then
        echo "$what: $(grep -E '^Done [0-9]+ runs' "$log")"
    else
        echo "$what: FAILED"
        tail -n 40 "$log"
        status=1
    fi
}

for target in timerfile_fuzz text_fuzz tool_fuzz; do
    corpus=fuzz/corpus/$target
    run "$target corpus" "$build/$target" -runs=0 "$corpus"
    if [ "$target" = timerfile_fuzz ]; then
        run "$target corpus on real files" env TIMERFILE_FUZZ_KERNEL=1 "$build/$target" -runs=0 "$corpus"
    fi
    # New inputs go to a scratch folder, never into the committed corpus.
    mkdir -p "$build/new-units/$target"
    run "$target ${seconds}s" "$build/$target" -max_total_time="$seconds" \
        "$build/new-units/$target" "$corpus"
done
exit $status
