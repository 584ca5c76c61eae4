#!/bin/sh
# Runs a Windows program under Wine without a display: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is made on first use, once however many programs start at the same time.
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
    flock "$WINEPREFIX/.lock" sh -c \
        '[ -e "$WINEPREFIX/.made" ] || { wineboot --init >/dev/null 2>&1 && touch "$WINEPREFIX/.made"; }'
fi
exec wine "$@"
