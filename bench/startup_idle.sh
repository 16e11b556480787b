#!/usr/bin/env bash
# Figures for the real binary at 80x25 under tmux: the time from start until
# the menu is drawn, and the CPU it uses while it waits at the menu.
set -u
RPT1=${1:-build/rpt1}
RPT1=$(readlink -f "$RPT1")
DEMO=$(readlink -f "$(dirname "$0")/../demo")
WORK=$(mktemp -d)
SOCKET=rpt1-bench-$$
T=(tmux -L "$SOCKET" -f /dev/null)
trap '"${T[@]}" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK"/

total=0
runs=10
for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    "${T[@]}" new-session -d -s b -x 80 -y 25 -c "$WORK" "$RPT1"
    until "${T[@]}" capture-pane -t b -p 2>/dev/null | grep -qF "BEFORE CONTINUING"; do sleep 0.002; done
    end=$(date +%s%N)
    total=$((total + (end - start) / 1000))
    [ "$run" -lt $((runs - 1)) ] && "${T[@]}" kill-session -t b
done
echo "start to menu drawn: $((total / runs / 1000)) ms (mean of $runs, tmux polling included)"

pid=$("${T[@]}" display -p -t b '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
echo "idle CPU at the menu: $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t * 100 / (5 * hz) }')% of one core over 5 s"
