#!/bin/sh
# Runs a Windows program under Wine without a display: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is made on first use (by wine-prefix.sh, with a removable drive E:), once however
# many programs start at the same time.
set -eu
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
# Console programs need neither Mono nor Gecko, and offering to install them needs a display.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
if [ ! -e "$WINEPREFIX/.made" ]; then
    here=$(cd "$(dirname "$0")" && pwd)
    flock "$WINEPREFIX/.lock" sh -c \
        '[ -e "$WINEPREFIX/.made" ] || { "$1" "$WINEPREFIX" && touch "$WINEPREFIX/.made"; }' \
        sh "$here/wine-prefix.sh"
fi
exec wine "$@"
