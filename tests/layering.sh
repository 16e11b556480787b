#!/usr/bin/env bash
# The layers' includes point down only: each folder of src/ may include its own
# headers and those of the layers below it, and only the ncurses backend sees curses.
set -u
src=${1:?path of src/}
declare -A allowed=(
    [platform]="platform"
    [logfiles]="logfiles platform"
    [reports]="reports logfiles platform"
    [entry]="entry reports logfiles platform"
    [frame]="frame entry reports logfiles platform"
    [cli]="cli reports logfiles platform"
)
status=0
for layer in "${!allowed[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "upward include in ${file#$src/}: $target/ from $layer/"
            status=1
        fi
    done < <(grep -H '#include "' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null)
done
while IFS= read -r file; do
    [ "${file#$src/}" = platform/ncurses_terminal.cpp ] && continue
    echo "curses outside the ncurses backend: ${file#$src/}"
    status=1
done < <(grep -rl '<n\?curses.h>' "$src")
[ $status = 0 ] && echo "layering: ok"
exit $status
