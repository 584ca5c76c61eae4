#!/bin/sh
# The installed editor loads Qt's print support only with its print module, which lies where
# the editor looks for it: $2 (the module's folder relative to the programs' folder).
# $1: the install prefix; $3: the module's file name.
set -eu
editor="$1/bin/timer-editor"
module="$1/bin/$2/$3"
if ldd "$editor" | grep libQt6PrintSupport; then
    echo "timer-editor links Qt's print support"
    exit 1
fi
[ -f "$module" ] || { echo "no print module at $module"; exit 1; }
ldd "$module" | grep -q libQt6PrintSupport || { echo "the print module lacks print support"; exit 1; }
nm -D --defined-only "$module" | grep -q ' printWeekSheetInPreview$' || {
    echo "the print module does not offer its function"
    exit 1
}
