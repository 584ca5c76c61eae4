#!/usr/bin/env bash
# timer-file check over the tool benchmark's files: the Windows build under Wine beside the
# Linux build, in the same run, Wine's start-up included. Prints the time of each and the ratio.
#   bench/tool-windows.sh [LINUX_BUILD [WINDOWS_BUILD]]   (build-dev and build-windows)
# LINUX_BUILD needs timer-file and tool_bench, WINDOWS_BUILD timer-file.exe (the windows-wine
# preset). TOOL_BENCH_FILES files (1,000 by default), checked 200 to a run on both sides, every
# run of a side three times; the fastest round of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=$(realpath "${1:-build-dev}")
windows=$(realpath "${2:-build-windows}")
wine_run=$PWD/cmake/wine-run.sh
folder=$(TOOL_BENCH_KEEP=1 TOOL_BENCH_FILES=${TOOL_BENCH_FILES:-1000} \
    "$linux/bench/tool_bench" --benchmark_filter='^$' 2>/dev/null | sed -n 's/^kept in //p')
[ -d "$folder" ] || { echo "tool_bench kept no files" >&2; exit 1; }
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mapfile -t names < <(ls | sort -n)

# Seconds that checking every file takes, 200 names to a run.
check_all() {
    local start end i
    start=$(date +%s.%N)
    for ((i = 0; i < ${#names[@]}; i += 200)); do
        "$@" check "${names[@]:i:200}" >/dev/null 2>&1 || true
    done
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

fastest() {
    local best= t
    for _ in 1 2 3; do
        t=$(check_all "$@")
        best=$(awk -v t="$t" -v b="${best:-$t}" 'BEGIN { print (t < b ? t : b) }')
    done
    echo "$best"
}

# Wine's prefix is made on the first start, which is not measured.
"$wine_run" "$windows/wine" "$windows/bin/timer-file.exe" --version >/dev/null
on_linux=$(fastest "$linux/src/tool/timer-file")
under_wine=$(fastest "$wine_run" "$windows/wine" "$windows/bin/timer-file.exe")
printf '%d files\nLinux:          %.3f s\nWindows (Wine): %.3f s\nratio:          x%.2f\n' \
    "${#names[@]}" "$on_linux" "$under_wine" "$(awk -v w="$under_wine" -v l="$on_linux" 'BEGIN { print w / l }')"
