#!/usr/bin/env bash
# Installs with apt-get whatever this Debian 12 machine lacks of
#   run:  what building and running the editor needs;
#   test: that and the tools of the test command: test and benchmark libraries, the fuzzing
#         compiler, the distribution's validators of the installed files, the packaging tools
#         with lintian, a private D-Bus bus with a mock of the disk service, a virtual X display
#         (the keys whose meaning depends on X11's key scheme), the iCalendar library that reads
#         the year plan's reminders back, the Windows cross compiler, Wine and NSIS (the default).
set -euo pipefail
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    fonts-wqy-microhei
)
test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    desktop-file-utils appstream libxml2-utils shared-mime-info groff-base
    dpkg-dev file lintian
    poppler-utils
    dbus-daemon python3-dbusmock
    libical-dev
)
# The Windows stage: MinGW-w64; dpkg-dev, which unpacks Qt's source package; Wine, which runs
# what it builds; nsis, which makes the installer; a virtual display (xvfb, with xauth for
# xvfb-run) where the installed editor starts, xdotool and x11-utils (xprop) that read its
# title; of what Wine recommends only the X extensions its display driver uses, not its fonts,
# sound and media libraries, which the editor under Wine does not need.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 wine nsis xvfb xauth xdotool x11-utils
    libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxcomposite1 libxinerama1)
case "${1:-test}" in
    run) packages=("${run_packages[@]}") lean=() ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") lean=("${windows_packages[@]}") ;;
    *)
        echo "usage: deps.sh [run|test]" >&2
        exit 2
        ;;
esac
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
updated=
# Installs those of the packages that are missing, with the options given before "--".
install_missing() {
    local options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "installing: ${missing[*]}"
    if [ -z "$updated" ]; then
        "${sudo_cmd[@]}" apt-get update -qq
        updated=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${options[@]}" \
        "${missing[@]}"
}
install_missing -- "${packages[@]}"
install_missing --no-install-recommends -- "${lean[@]}"
