#!/usr/bin/env bash
# The compiler enforces the layers: a file of each layer, compiled with the
# include path its library gets, builds with a header of its own layer and of
# the layers below (tests/layers.txt), and does not build with a header of a
# layer above it.
set -u
CXX=${CXX:?the compiler}
INCLUDE=${INCLUDE:?the include folder of the build}
FLAGS=${FLAGS:-}
table="$(dirname "$0")/layers.txt"
declare -A below=() header=()
while read -r part layer probe lower; do
    [[ -z $part || $part == \#* ]] && continue
    below[$layer]=${lower//-/}
    header[$layer]=$probe
done < "$table"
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
