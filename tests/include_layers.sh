#!/usr/bin/env bash
# The compiler enforces the layers: a file of each layer, compiled with the
# include path its library gets, builds with a header of its own layer and of
# the layers below, and does not build with a header of a layer above it.
set -u
CXX=${CXX:?the compiler}
INCLUDE=${INCLUDE:?the include folder of the build}
FLAGS=${FLAGS:-}
declare -A below=(
    [platform]=""
    [logfiles]="platform"
    [reports]="logfiles platform"
    [entry]="reports logfiles platform"
    [frame]="entry reports logfiles platform"
    [cli]="reports logfiles platform"
)
declare -A header=(
    [platform]="platform/failure.h" [logfiles]="logfiles/date_key.h" [reports]="reports/numeric_mask.h"
    [entry]="entry/field_editor.h" [frame]="frame/frame.h" [cli]="cli/csv.h"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for layer in "${!below[@]}"; do
    flags=(-std=c++20 -fsyntax-only -I "$INCLUDE/$layer")
    for lower in ${below[$layer]}; do flags+=(-I "$INCLUDE/$lower"); done
    for other in "${!header[@]}"; do
        printf '#include "%s"\n' "${header[$other]}" > "$work/probe.cpp"
        if [ "$other" = "$layer" ] || [[ " ${below[$layer]} " == *" $other "* ]]; then
            $CXX "${flags[@]}" $FLAGS "$work/probe.cpp" 2> "$work/err" ||
                { echo "$layer/ cannot include ${header[$other]}: $(head -3 "$work/err")"; status=1; }
        elif $CXX "${flags[@]}" $FLAGS "$work/probe.cpp" 2>/dev/null; then
            echo "$layer/ builds with ${header[$other]}, a layer above it"
            status=1
        fi
    done
done
[ $status = 0 ] && echo "include layers: ok"
exit $status
