#!/usr/bin/env bash
# Peak memory of summary, due and chart economy over fleets of 1, 10, 100 and
# 1000 vehicles of 1000 records each, and of summary over 50 vehicles of
# 32767 records, beside one vehicle's run (the ratio the fleet costs); each
# build given is measured the same way. The vehicles are hard links of one.
# Usage: fleet_memory.sh RPT1 MAKE_DEMO [EARLIER_RPT1]
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
MAKE_DEMO=$(readlink -f "${2:-build/src/make_demo}")
EARLIER=${3:+$(readlink -f "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
"$MAKE_DEMO" --records 1000 "$work/v0" >/dev/null
for ((i = 1; i < 1000; i++)); do cp -rl "$work/v0" "$work/v$i"; done
"$MAKE_DEMO" --records 32767 "$work/big0" >/dev/null
for ((i = 1; i < 50; i++)); do cp -rl "$work/big0" "$work/big$i"; done
folders() { local i; for ((i = 0; i < $2; i++)); do printf -- '-C %s ' "$work/$1$i"; done; }

name=rpt1
for binary in "$RPT1" ${EARLIER:+"$EARLIER"}; do
    echo "fleet peak memory, $binary:"
    for command in "summary -o $work/out.txt" "due" "chart economy -o $work/out.png"; do
        line="$name ${command%% *} -C, peak memory:"
        one=""
        for count in 1 10 100 1000; do
            kb=$(peak "$binary" $command $(folders v "$count"))
            [ -z "$one" ] && one=$kb
            line+=" $count: $kb kB"
            [ "$count" = 1000 ] && line+=" ($(awk -v a="$kb" -v b="$one" 'BEGIN {printf "%.2f", a / b}')x one vehicle)"
        done
        table "$line"
    done
    one=$(peak "$binary" summary -o "$work/out.txt" $(folders big 1))
    fifty=$(peak "$binary" summary -o "$work/out.txt" $(folders big 50))
    table "$name summary -C of 32767 records, peak memory: 1: $one kB 50: $fifty kB ($(awk -v a="$fifty" -v b="$one" 'BEGIN {printf "%.2f", a / b}')x)"
    name=earlier
done
