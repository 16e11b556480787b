#!/usr/bin/env bash
# Printing through the spooler: each report is one lp job with a title, handed
# over before the menu comes back: by default the report's PDF, with
# RPT1_PRINTER_FORMAT=text the report's text; a job cut short by a signal is
# cancelled, never handed over half.
source "$(dirname "$0")/lib.sh"
demo_vehicle
mkdir -p "$WORK/bin" "$WORK/jobs"
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
printf '%s|' "\$@" >> "$WORK/titles"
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

RPT1_PREFIX="RPT1_PRINTER_FORMAT=text" start_rpt1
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
[ "$(cat "$WORK/titles")" = "-t|GAS-LOG FORD|-t|MAINT/ACCESS/MISC-LOG FORD|" ] ||
    fail "job titles: $(cat "$WORK/titles")"
"${TMUX_CMD[@]}" kill-session -t e2e

# By default the job is the report's PDF: one report page on each sheet.
rm -rf "$WORK/jobs" "$WORK/titles" && mkdir "$WORK/jobs"
RPT1_PREFIX="PAPERSIZE=a4" start_rpt1
wait_for "REPORT MENU #1"
print_report F3
job=$(ls "$WORK/jobs"/*)
[ "$(head -c 5 "$job")" = "%PDF-" ] || fail "the default job is no PDF"
info=$(pdfinfo "$job") || fail "pdfinfo cannot read the job"
grep -q "^Pages: *1$" <<<"$info" || fail "the maintenance PDF is not one page: $info"
grep -q "^Title: *MAINT/ACCESS/MISC-LOG FORD$" <<<"$info" || fail "the PDF's title: $info"
grep -q "^Page size: *595.* x 841.* pts (A4)" <<<"$info" || fail "not on A4 paper: $info"
pdftotext -layout "$job" - | tr -s " " | grep -qF "TOTALS: COST = \$7,198.35" || fail "no totals in the PDF's text"
[ "$(cat "$WORK/titles")" = "-t|MAINT/ACCESS/MISC-LOG FORD|" ] || fail "PDF job title: $(cat "$WORK/titles")"
"${TMUX_CMD[@]}" kill-session -t e2e

# A spooler that takes nothing yet, a report larger than a pipe holds, and
# SIGTERM while rpt1 waits to write: lp is ended, the job never completes.
rm -rf "$WORK/jobs" && mkdir "$WORK/jobs"
mkdir "$WORK/big" && "$MAKE_DEMO" --records 3000 "$WORK/big" >/dev/null
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
echo \$\$ > "$WORK/lp.pid"
sleep 20
cat > "$WORK/jobs/job"
echo completed > "$WORK/jobs/completed"
SCRIPT
chmod +x "$WORK/bin/lp"
RPT1_DIR="$WORK/big" start_rpt1
wait_for "REPORT MENU #1"
print_start() { keys F1; wait_for "PAGE-LENGTH:"; keys Enter; wait_for "OR FILE (F):"; keys p; wait_for "(Y/N):"; keys Y; }
print_start
wait_for "* PRINTING GAS-LOG REPORT - PLEASE WAIT *"
for ((i = 0; i < 100; i++)); do [ -s "$WORK/lp.pid" ] && break; sleep 0.05; done
kill -TERM "$(rpt1_pid)"
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "status $(exit_status) after SIGTERM"
lp_pid=$(cat "$WORK/lp.pid")
for ((i = 0; i < 40; i++)); do kill -0 "$lp_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$lp_pid" 2>/dev/null && fail "lp still runs after the program ended"
[ -e "$WORK/jobs/completed" ] && fail "a cut-short job was handed over"
echo "printing: ok"
