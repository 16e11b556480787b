#!/usr/bin/env bash
# Peak memory of the real rpt1 process (VmHWM) after a whole file report of the
# gas log and of the maintenance log, for a small and a 32767-record vehicle.
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
MAKE_DEMO=$(readlink -f "${2:-build/src/make_demo}")
SOCKET=rpt1-memory-$$
T=(tmux -L "$SOCKET" -f /dev/null)
trap '"${T[@]}" kill-server 2>/dev/null' EXIT

screen() { "${T[@]}" capture-pane -t m -p; }
wait_for() { until screen | grep -qF "$1"; do sleep 0.02; done; }

for records in 100 32767; do
    work=$(mktemp -d)
    "$MAKE_DEMO" --records "$records" "$work"
    "${T[@]}" new-session -d -s m -x 80 -y 25 -c "$work" "$RPT1"
    pid=$("${T[@]}" display -p -t m '#{pane_pid}')
    wait_for "REPORT MENU #1"
    for report in F1 F3; do
        "${T[@]}" send-keys -t m "$report"
        wait_for "PAGE-LENGTH:"
        "${T[@]}" send-keys -t m Enter
        wait_for "OR FILE (F):"
        "${T[@]}" send-keys -t m F
        sleep 0.2
        wait_for "REPORT MENU #1"
    done
    echo "$records records: peak memory $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status"), REPORT.GAS $(stat -c %s "$work/REPORT.GAS") bytes, REPORT.MNT $(stat -c %s "$work/REPORT.MNT") bytes"
    "${T[@]}" kill-session -t m
    rm -rf "$work"
done

# The command line: peak memory (maximum resident set) of each subcommand.
for records in 100 32767; do
    work=$(mktemp -d)
    "$MAKE_DEMO" --records "$records" "$work" >/dev/null
    for command in "report gas" "report maint" "export gas" "export maint"; do
        peak=$( { /usr/bin/time -f %M "$RPT1" $command -C "$work" -o "$work/out" >/dev/null; } 2>&1 | tail -1)
        echo "$records records: rpt1 $command: peak memory $peak kB"
    done
    rm -rf "$work"
done
