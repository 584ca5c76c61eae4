#!/usr/bin/env bash
# Installs with apt-get whatever this Debian 12 machine lacks of
#   run:  what building and running the editor needs;
#   test: that and the tools of the test command: test and benchmark libraries, the fuzzing
#         compiler, the distribution's validators of the installed files, the packaging tools
#         with lintian, and a private D-Bus bus with a mock of the disk service (the default).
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
)
case "${1:-test}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: deps.sh [run|test]" >&2
        exit 2
        ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
