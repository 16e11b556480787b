#!/usr/bin/env bash
# The layers' includes point down only: each folder of src/ may include its own
# headers and those of the layers below it (tests/layers.txt), only the ncurses
# backend sees curses, and only the drawing sees cairo and pango.
set -u
src=${1:?path of src/}
table="$(dirname "$0")/layers.txt"
declare -A allowed=()
while read -r layer _ below; do
    [[ -z $layer || $layer == \#* ]] && continue
    allowed[$layer]="$layer ${below//-/}"
done < "$table"
status=0
for folder in "$src"/*/; do
    layer=$(basename "$folder")
    [ -n "${allowed[$layer]+set}" ] || { echo "src/$layer/ is in no layer of layers.txt"; status=1; continue; }
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "upward include in ${file#$src/}: $target/ from $layer/"
            status=1
        fi
    done < <(grep -H '#include "[a-z_]*/' "$folder"*.h "$folder"*.cpp 2>/dev/null)
done
while IFS= read -r file; do
    [ "${file#$src/}" = terminal/ncurses_terminal.cpp ] && continue
    echo "curses outside the ncurses backend: ${file#$src/}"
    status=1
done < <(grep -rl '<n\?curses.h>' "$src")
while IFS= read -r file; do
    case "${file#$src/}" in drawing/*) continue ;; esac
    echo "cairo or pango outside the drawing: ${file#$src/}"
    status=1
done < <(grep -rlE '#include <(cairo|pango)' "$src")
[ $status = 0 ] && echo "layering: ok"
exit $status
