#!/usr/bin/env bash
# The parts and their layers as the tree holds them: src/ holds one folder a
# part and each part its layers (tests/layers.txt), each said in the part's
# README; each layer may include its own headers and those of the layers below
# it, no include climbs out of its folder ("../"), only the ncurses backend sees curses, only the drawing
# module (drawing/module/) sees cairo and pango, its headers its own, and only
# the notice module sees curl.
set -u
src=${1:?path of src/}
table="$(dirname "$0")/layers.txt"
declare -A allowed=() part_of=()
while read -r part layer _ below; do
    [[ -z $part || $part == \#* ]] && continue
    allowed[$layer]="$layer ${below//-/}"
    part_of[$layer]=$part
done < "$table"
status=0
for folder in "$src"/*/; do
    part=$(basename "$folder")
    known=0
    for layer in "${!part_of[@]}"; do [ "${part_of[$layer]}" = "$part" ] && known=1; done
    [ $known = 1 ] || { echo "src/$part/ is no part of layers.txt"; status=1; }
done
for layer in "${!part_of[@]}"; do
    [ -d "$src/${part_of[$layer]}/$layer" ] ||
        { echo "layer $layer/ is not in its part's folder src/${part_of[$layer]}/"; status=1; }
    grep -qF -- "- \`$layer/\`" "$src/${part_of[$layer]}/README.md" 2>/dev/null ||
        { echo "src/${part_of[$layer]}/README.md does not say what $layer/ holds"; status=1; }
done
for folder in "$src"/*/*/; do
    layer=$(basename "$folder")
    where=${folder#$src/}
    where=${where%/}
    if [ -z "${allowed[$layer]+set}" ] || [ "${part_of[$layer]}/$layer" != "$where" ]; then
        echo "src/$where/ is in no layer of layers.txt"
        status=1
        continue
    fi
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "upward include in ${file#$src/}: $target/ from $layer/"
            status=1
        fi
    done < <(grep -H '#include "[a-z_]*/' "$folder"*.h "$folder"*.cpp "$folder"*/*.h "$folder"*/*.cpp 2>/dev/null)
done
while IFS= read -r line; do
    echo "a header of the drawing module included outside it: ${line#$src/}"
    status=1
done < <(grep -rn '#include "drawing/module/' "$src")
while IFS= read -r line; do
    echo "an include that climbs out of its folder: ${line#$src/}"
    status=1
done < <(grep -rnE '#include *[<"][^>"]*\.\./' "$src")
while IFS= read -r file; do
    [ "${file#$src/}" = console/terminal/ncurses_terminal.cpp ] && continue
    echo "curses outside the ncurses backend: ${file#$src/}"
    status=1
done < <(grep -rl '<n\?curses.h>' "$src")
while IFS= read -r file; do
    case "${file#$src/}" in logbook/drawing/module/*) continue ;; esac
    echo "cairo or pango outside the drawing module: ${file#$src/}"
    status=1
done < <(grep -rlE '#include <(cairo|pango)' "$src")
while IFS= read -r file; do
    [ "${file#$src/}" = commandline/notify/notify_module.cpp ] && continue
    echo "curl outside the notice module: ${file#$src/}"
    status=1
done < <(grep -rlE '#include <curl/' "$src")
[ $status = 0 ] && echo "layering: ok"
exit $status
