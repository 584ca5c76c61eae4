#!/usr/bin/env bash
# The editor under Wine beside the Linux build, in the same run, both on one virtual display
# (Xvfb): the start to the first paint of its window, as whole processes (startup-editor, Wine's
# own start included), beside a bare Qt window's (startup-bare); and the week view opened with a
# click on a dense program, measured in the process (startup-weekview). Prints the fastest of
# five runs of each and the ratios of Windows (Wine) to Linux.
#   bench/editor-windows.sh [LINUX_BUILD [WINDOWS_BUILD]]   (build-dev and build-windows)
# Builds the three programs in both build folders; the Windows one is made by
# scripts/test-windows.sh (or configured as it does).
set -euo pipefail
cd "$(dirname "$0")/.."
linux=$(realpath "${1:-build-dev}")
windows=$(realpath "${2:-build-windows}")
programs=(startup-editor startup-bare startup-weekview)
# Both on the display: xcb on Linux, Qt's windows platform under Wine.
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$linux" "$windows"
fi
cmake --build "$linux" --target "${programs[@]}" >/dev/null
cmake --build "$windows" --target "${programs[@]}" >/dev/null

export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
[ -e "$WINEPREFIX/.made" ] || { sh cmake/wine-prefix.sh "$WINEPREFIX" && touch "$WINEPREFIX/.made"; }
# A session started without a display would keep the windows off this one.
wineserver -w
work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT

# Seconds from the start of the command to its end.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
fastest() {
    local best= t
    for _ in 1 2 3 4 5; do
        t=$("$@")
        best=$(awk -v t="$t" -v b="${best:-$t}" 'BEGIN { print (t < b ? t : b) }')
    done
    echo "$best"
}
# The week view's milliseconds, as the program prints them.
weekview_ms() {
    "$@" | sed -n 's/^weekview_ms //p'
}
ratio() {
    awk -v w="$1" -v l="$2" 'BEGIN { printf "x%.2f", w / l }'
}

linux_dir=$linux/bench/startup
windows_dir=$windows/bin
# The first start under Wine fills its caches; it is not measured.
wine "$windows_dir/startup-bare.exe" >/dev/null 2>&1 || true
wineserver -w

editor_linux=$(fastest seconds "$linux_dir/startup-editor")
editor_wine=$(fastest seconds wine "$windows_dir/startup-editor.exe")
bare_linux=$(fastest seconds "$linux_dir/startup-bare")
bare_wine=$(fastest seconds wine "$windows_dir/startup-bare.exe")
week_linux=$(fastest weekview_ms "$linux_dir/startup-weekview" "$work/dense.mtf")
week_wine=$(fastest weekview_ms wine "$windows_dir/startup-weekview.exe" "$(winepath -w "$work/dense-wine.mtf" 2>/dev/null)")

printf '%-34s %10s %16s %8s\n' "" "Linux" "Windows (Wine)" "ratio"
printf '%-34s %9ss %15ss %8s\n' "start to first paint: editor" "$editor_linux" "$editor_wine" \
    "$(ratio "$editor_wine" "$editor_linux")"
printf '%-34s %9ss %15ss %8s\n' "start to first paint: bare window" "$bare_linux" "$bare_wine" \
    "$(ratio "$bare_wine" "$bare_linux")"
printf '%-34s %8sms %14sms %8s\n' "week view opened (dense program)" "$week_linux" "$week_wine" \
    "$(ratio "$week_wine" "$week_linux")"
printf '%-34s %10s %16s\n' "editor / bare window" "$(ratio "$editor_linux" "$bare_linux")" \
    "$(ratio "$editor_wine" "$bare_wine")"
