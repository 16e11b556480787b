#!/usr/bin/env bash
# Waiting at the menu costs next to no CPU: a generous bound only a busy loop breaks.
source "$(dirname "$0")/lib.sh"
demo_vehicle
start_rpt1
wait_for "REPORT MENU #1"
pid=$(rpt1_pid)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 3
after=$(ticks)
hz=$(getconf CLK_TCK)
percent=$(( (after - before) * 100 / (3 * hz) ))
echo "idle CPU at the menu: ${percent}%"
[ "$percent" -lt 25 ] || fail "rpt1 used ${percent}% of a core while idle"
echo "idle cpu: ok"
