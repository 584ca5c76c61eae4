#!/bin/sh
# The installed timer-file finds its installed PDF helper and writes the week sheet as PDF,
# without a display and whatever platform the environment names; it links no Qt itself.
# $1: the install prefix.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One timer in program 1: track 1 on Monday at 08:00, zones 1 to 6.
python3 - "$work/tltiming.mtf" <<'PY'
import sys
data = bytearray(81921)
record = bytearray(64)
record[0] = 1                       # number
record[1] = 0x08                    # 08:00:00
record[7] = 1                       # track 1
record[27] = 0x01                   # Monday
record[28] = 0x07                   # devices
record[31] = 1                      # memory tracks
record[32] = 0x3F                   # zones 1..6
data[0:64] = record
data[81920] = 1                     # run program
open(sys.argv[1], "wb").write(data)
PY
if ldd "$1/bin/timer-file" | grep libQt6; then
    echo "timer-file links Qt"
    exit 1
fi
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland \
    "$1/bin/timer-file" export "$work/tltiming.mtf" --pdf "$work/week.pdf"
head -c 5 "$work/week.pdf" | grep -qx '%PDF-' || { echo "no PDF written"; exit 1; }
