#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, replays the committed corpus (the timer
# files a second time on real files through the kernel) and fuzzes each target from that
# corpus with a fixed seed for a fixed number of runs, so that every machine runs the same
# inputs and a run that passes once passes everywhere. Each target's runs take about 20 seconds
# on a two-core machine. Exits non-zero on any finding; the input that caused it is kept in
# build-fuzz/artifacts. Longer random runs are a separate job (README, Fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
seed=1
declare -A runs=([timerfile_fuzz]=6000 [text_fuzz]=200000 [tool_fuzz]=2000 [names_fuzz]=100000
    [textform_fuzz]=1500 [import_fuzz]=20000)
# The fuzzer also mutates with values that the code compares, addresses among them: without
# address randomisation and in a fixed environment these are the same on every machine.
fixed=(env -i PATH=/usr/bin:/bin)
if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed=(setarch "$(uname -m)" -R "${fixed[@]}")
else
    echo "address randomisation cannot be turned off here: the runs may differ from other machines'"
fi
rm -rf "$build"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/artifacts" "$build/new-units"
status=0

# Runs one libFuzzer command quietly; shows its summary, or its tail when it failed.
run() {
    local what=$1 log="$build/last.log" started=$SECONDS
    shift
    if "$@" -timeout=10 -artifact_prefix="$build/artifacts/" >"$log" 2>&1; then
        echo "$what: $(grep -E '^Done [0-9]+ runs' "$log" | sed 's/ in [0-9]* second(s)//')" \
            "$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -n 1)" \
            "($((SECONDS - started)) s)"
    else
        echo "$what: FAILED"
        tail -n 40 "$log"
        status=1
    fi
}

for target in timerfile_fuzz text_fuzz tool_fuzz names_fuzz textform_fuzz import_fuzz; do
    corpus=fuzz/corpus/$target
    run "$target corpus" "$build/$target" -runs=0 "$corpus"
    if [ "$target" = timerfile_fuzz ]; then
        run "$target corpus on real files" env TIMERFILE_FUZZ_KERNEL=1 "$build/$target" -runs=0 "$corpus"
    fi
    # Every timer file of the corpus through its text and back, and from there mutated too.
    folders=("$corpus")
    if [ "$target" = textform_fuzz ]; then
        run "$target over the timer files" "$build/$target" -runs=0 fuzz/corpus/timerfile_fuzz
        folders+=(fuzz/corpus/timerfile_fuzz)
    fi
    # The seeds in a fixed order (a folder lists its files in an order of the file system's
    # own); no reloading of the output folder, which would depend on time. New inputs go to a
    # scratch folder, never into the committed corpus.
    seeds=$(find "${folders[@]}" -type f | LC_ALL=C sort | paste -sd,)
    mkdir -p "$build/new-units/$target"
    run "$target ${runs[$target]} runs, seed $seed" "${fixed[@]}" "$build/$target" -seed="$seed" \
        -runs="${runs[$target]}" -reload=0 -seed_inputs="$seeds" "$build/new-units/$target"
done
exit $status
