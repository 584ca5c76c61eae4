#!/usr/bin/env bash
# Formats every manual page in the folder as man does, with all of groff's warnings; prints
# them, so any output is a failure. The pages are installed compressed.
set -euo pipefail
pages=("$1"/*.1.gz)
[ -e "${pages[0]}" ] || { echo "no manual pages in $1"; exit 1; }
for page in "${pages[@]}"; do
    gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1 | sed "s|^|$(basename "$page"): |"
done
