#!/usr/bin/env bash
# What a run that does not draw pays beside the reference build without the
# drawing (bench/reference-build): `rpt1 --version` and a text report of a tiny
# log (instructions under callgrind, and the median wall time of alternating
# runs), the peak memory of a text report of a 32767-record log, and the CPU
# time until the interactive menu is drawn (the process's own, from
# /proc/PID/schedstat). With a third binary (an earlier build), its figures too.
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
REFERENCE=$(readlink -f "${2:-build-nodrawing/rpt1}")
MAKE_DEMO=$(readlink -f "${3:-build/src/make_demo}")
EARLIER=${4:+$(readlink -f "$4")}
DEMO=$(readlink -f "$(dirname "$0")/../demo")
work=$(mktemp -d)
SOCKET=rpt1-startup-$$
T=(tmux -L "$SOCKET" -f /dev/null)
trap '"${T[@]}" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$work"/
mkdir "$work/big" && "$MAKE_DEMO" --records 32767 "$work/big" >/dev/null
source "$(dirname "$0")/lib.sh"
binaries=("$RPT1" "$REFERENCE" ${EARLIER:+"$EARLIER"})
names=("rpt1" "reference" ${EARLIER:+"earlier"})

instructions() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ {print $4}'; }
median_ms() {  # the median wall time of runs of each binary, alternating, then the median of the runs' rpt1 / reference: "ms ms ... ratio"
    local args=$1 runs=21 i b
    declare -A times=()
    local ratios=""
    for ((i = 0; i < runs; i++)); do
        local -a run=()
        for b in "${!binaries[@]}"; do
            local start end
            start=$(date +%s%N)
            (cd "$work" && "${binaries[b]}" $args >/dev/null 2>&1)
            end=$(date +%s%N)
            run[$b]=$(( (end - start) / 1000 ))
            times[$b]+="${run[$b]} "
        done
        ratios+="$(awk -v a="${run[0]}" -v b="${run[1]}" 'BEGIN {print a / b}') "
    done
    for b in "${!binaries[@]}"; do
        tr ' ' '\n' <<<"${times[$b]}" | grep . | sort -n | awk '{a[NR] = $1} END {printf "%.2f ", a[int((NR + 1) / 2)] / 1000}'
    done
    tr ' ' '\n' <<<"$ratios" | grep . | sort -g | awk '{a[NR] = $1} END {printf "%.2f", a[int((NR + 1) / 2)]}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

for args in "--version" "report gas --format text"; do
    read -r -a wall <<<"$(median_ms "$args")"
    for b in "${!binaries[@]}"; do
        count=$(cd "$work" && instructions "${binaries[b]}" $args)
        [ "$b" = 0 ] && ours=$count
        [ "$b" = 1 ] && reference=$count
        table "${names[b]} $args (demo): ${wall[b]} ms median wall, $count instructions"
    done
    table "  rpt1 / reference: ${wall[${#binaries[@]}]} wall (median of paired runs), $(ratio "$ours" "$reference") instructions"
done
# The text format beside the log book's own on the 32767-record log.
dos=$(instructions "$RPT1" report gas -C "$work/big" -o "$work/big/out.dos")
text=$(instructions "$RPT1" report gas --format text -C "$work/big" -o "$work/big/out.txt")
table "rpt1 report gas of 32767 records: dos $dos, --format text $text instructions: $(ratio "$text" "$dos")x"

for b in "${!binaries[@]}"; do
    peak=$( { /usr/bin/time -f %M "${binaries[b]}" report gas --format text -C "$work/big" -o "$work/big/out.txt"; } 2>&1 | tail -1)
    echo "${names[b]} report gas --format text (32767 records): peak memory $peak kB"
    [ "$b" = 0 ] && ours=$peak
    if [ "$b" = 1 ]; then echo "  rpt1 / reference: $(ratio "$ours" "$peak")"; fi
done

for b in "${!binaries[@]}"; do
    total=0
    for ((run = 0; run < 10; run++)); do
        "${T[@]}" new-session -d -s s -x 80 -y 25 -c "$work" "${binaries[b]}"
        until "${T[@]}" capture-pane -t s -p 2>/dev/null | grep -qF "REPORT MENU #1"; do sleep 0.005; done
        pid=$(pgrep -P "$("${T[@]}" display -p -t s '#{pane_pid}')" | head -1)
        [ -n "$pid" ] || pid=$("${T[@]}" display -p -t s '#{pane_pid}')
        total=$((total + $(cut -d' ' -f1 "/proc/$pid/schedstat")))
        "${T[@]}" kill-session -t s
    done
    cpu=$(awk -v t="$total" 'BEGIN {printf "%.2f", t / 10 / 1e6}')
    echo "${names[b]}: CPU until the menu is drawn: $cpu ms (mean of 10)"
    [ "$b" = 0 ] && ours=$cpu
    if [ "$b" = 1 ]; then echo "  rpt1 / reference: $(ratio "$ours" "$cpu")"; fi
done
