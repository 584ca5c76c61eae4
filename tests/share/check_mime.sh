#!/usr/bin/env bash
# Builds the MIME database of an install tree's data folder with the distribution's tool and
# checks that the timer file type made it in: the tool reports nothing, the type is matched by
# the .mtf extension, and it has its English and Chinese comments.
set -euo pipefail
data=$1
type=application/x-timer-schedule
# The tool notes a folder outside the search path; the tree's own folder is not.
out=$(XDG_DATA_DIRS=$data update-mime-database "$data/mime" 2>&1)
if [ -n "$out" ]; then
    echo "$out"
    exit 1
fi
# Case-insensitive: sticks formatted FAT may show the name as TLTIMING.MTF.
globs=$(grep -F ":$type:" "$data/mime/globs2" || true)
if [ "$globs" != "50:$type:*.mtf" ]; then
    echo "$type should be matched by *.mtf, whatever its case; globs2 has:"
    echo "$globs"
    exit 1
fi
for lang in "not(@xml:lang)" "@xml:lang='zh_CN'"; do
    comment=$(xmllint --xpath "string(/*/*[local-name()='comment'][$lang])" "$data/mime/$type.xml")
    [ -n "$comment" ] || { echo "$type has no comment with $lang"; exit 1; }
done
