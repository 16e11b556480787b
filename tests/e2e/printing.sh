#!/usr/bin/env bash
# Printing through the spooler: each report is one lp job with the report's
# bytes, handed over before the menu comes back.
source "$(dirname "$0")/lib.sh"
demo_vehicle
mkdir -p "$WORK/bin" "$WORK/jobs"
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
cat > "$WORK/jobs/job.\$\$"
echo "request id is fake-1 (1 file(s))"
SCRIPT
chmod +x "$WORK/bin/lp"

print_report() {
    keys "$1"
    wait_for "PAGE-LENGTH:"
    keys Enter
    wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
    keys p
    wait_for "IS PRINTER READY (Y/N):"
    keys Y
    wait_for "REPORT MENU #1"
}

start_rpt1
wait_for "REPORT MENU #1"
print_report F1
[ "$(ls "$WORK/jobs" | wc -l)" = 1 ] || fail "not one job for the gas-log report"
job=$(ls "$WORK/jobs"/*)
# 61 selected records at 50 a page: two pages of 66 lines, every line ended by CR LF.
[ "$(grep -c $'\r$' "$job")" = 132 ] || fail "gas-log job is not two 66-line pages"
grep -qF "  TOTALS:  01-05-25 TO 11-17-26" "$job" || fail "no totals in the job"
grep -qF "request id" <<<"$(screen_text)" && fail "lp's chatter reached the screen"
print_report F3
[ "$(ls "$WORK/jobs" | wc -l)" = 2 ] || fail "not one job for the maintenance report"
echo "printing: ok"
