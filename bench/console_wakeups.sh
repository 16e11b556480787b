#!/usr/bin/env bash
# How often the console wakes while no key comes: the context switches of the
# rpt1 process (voluntary and not, from /proc) over SECONDS (30 unless set) at
# the report menu, in the gas-log form and back at the menu after a screen
# report, under tmux at 80x25; each build given is measured the same way.
# Usage: console_wakeups.sh RPT1 [EARLIER_RPT1]
set -u
seconds=${SECONDS_IDLE:-30}
DEMO=$(readlink -f "$(dirname "$0")/../demo")
WORK=$(mktemp -d)
SOCKET=rpt1-wakeups-$$
T=(tmux -L "$SOCKET" -f /dev/null)
trap '"${T[@]}" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK"/
source "$(dirname "$0")/lib.sh"

wait_for() {
    local i
    for ((i = 0; i < 400; i++)); do
        "${T[@]}" capture-pane -t w -p 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "did not see: $1" >&2
    return 1
}
switches() {  # voluntary + involuntary context switches of the process
    awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "/proc/$1/status"
}
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$1/stat"; }
measure() {  # label pid
    local before after cpu0 cpu1
    before=$(switches "$2")
    cpu0=$(cpu_ms "$2")
    sleep "$seconds"
    after=$(switches "$2")
    cpu1=$(cpu_ms "$2")
    table "$(printf '%s %s: %d wake-ups in %d s (%.2f a second), %.0f ms of CPU' "$name" "$1" \
        $((after - before)) "$seconds" "$(awk -v n=$((after - before)) -v s="$seconds" 'BEGIN {print n / s}')" \
        "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN {print b - a}')")"
}

name=rpt1
for rpt1 in "$@"; do
    rpt1=$(readlink -f "$rpt1")
    echo "console wake-ups, $rpt1:"
    "${T[@]}" new-session -d -s w -x 80 -y 25 -c "$WORK" "$rpt1"
    wait_for "BEFORE CONTINUING" || continue
    pid=$(pgrep -P "$("${T[@]}" display -p -t w '#{pane_pid}')" | head -1)
    [ -n "$pid" ] || pid=$("${T[@]}" display -p -t w '#{pane_pid}')
    measure "at the report menu" "$pid"
    "${T[@]}" send-keys -t w F1
    wait_for "PRINT GAS-LOG" && measure "in the gas-log form" "$pid"
    "${T[@]}" send-keys -t w Enter
    wait_for "SCREEN (S)" && "${T[@]}" send-keys -t w S
    wait_for "AVERAGE MILES PER GALLON" && wait_for "REPORT MENU #1" &&
        measure "after a screen report" "$pid"
    "${T[@]}" kill-session -t w
    name=earlier
done
