#!/usr/bin/env bash
# rpt1 log on the real terminal: a record added, changed and removed in each
# log, the export of both logs after it, no wake-ups while no key comes,
# F10's status 0, the two-line RPT.EXE that brings the report menu's F10 back
# to the log book's screen, and a terminal too small, then Ctrl-C, as at the
# report menu.
source "$(dirname "$0")/lib.sh"
book="$WORK/book"
"$RPT1" new -C "$book" --name VAN --date 2025-12-01 --odometer 1000 > /dev/null &&
"$RPT1" add gas -C "$book" --date 12-10-25 --odometer 1300 --gallons 10 --cost 35.50 > /dev/null &&
"$RPT1" add maint -C "$book" --date 12-12-25 --odometer 1350 --description "OIL CHANGE" --cost 39.95 --tax 2.9 --code G > /dev/null ||
    fail "the log book to start from"

RPT1_DIR=$book RPT1_ARGS=log start_rpt1
wait_for "LOG BOOK"
wait_for "2 RECORDS"
grep -qF " 2 12-10-25     1300.0    10.0    Y    30.0    35.50     A" <<<"$(screen_text)" || fail "the fuel log's lines"
# Waiting for a key wakes it only when one comes, at the records as in a form.
pid=$(rpt1_pid)
idle() {
    local woke
    woke=$(wakeups "$pid" 2)
    [ "$woke" -le 2 ] || fail "rpt1 log woke $woke times in 2 s $1"
}
idle "at the records"

# The fuel log: a fill-up added, its cost changed, the one before it removed.
keys IC
wait_for "NEW RECORD"
idle "in the form"
keys 122025 1600 End 10 End 33 End End c CITY Enter
wait_for "record 3 added"
keys Enter
wait_for "CHANGE RECORD"
keys End End End 36 Enter
wait_for "record 3 changed"
keys Up DC
wait_for "REMOVE RECORD 2? (Y/N)"
keys y
wait_for "record 2 removed"
wait_for "2 RECORDS"

# The maintenance log: the same three changes.
keys F3
wait_for "MAINT/ACCESS/MISC-LOG  **"
keys IC
wait_for "NEW RECORD"
keys 121525 1400 End TIRES End 80 End 5 End End h Enter
wait_for "record 2 added"
keys Enter
wait_for "CHANGE RECORD"
keys End End End 90 Enter
wait_for "record 2 changed"
keys Home DC
wait_for "REMOVE RECORD 1? (Y/N)"
keys Y
wait_for "record 1 removed"
keys F10
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "F10 ended with status $(exit_status)"

expected="Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes,MissedFuelUp
2025-12-20,1000,0,0,TRUE,,A,CASH,OPENING READING,FALSE
2025-12-20,1600,10,36,TRUE,60,C,MASTERCARD,CITY,FALSE"
[ "$("$RPT1" export gas -C "$book" | tr -d '\r')" = "$expected" ] || fail "the fuel log: $("$RPT1" export gas -C "$book")"
expected="Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan
2025-12-15,1400,TIRES,90,5,95,A,CASH,H,TIRES,"
[ "$("$RPT1" export maint -C "$book" | tr -d '\r')" = "$expected" ] || fail "the maintenance log: $("$RPT1" export maint -C "$book")"
"$RPT1" check -C "$book" > "$WORK/out" || fail "check after the changes: $(cat "$WORK/out")"

# F5 starts the report menu; with the two-line RPT.EXE, its F10 comes back.
printf '#!/bin/sh\nexec rpt1 log\n' > "$book/RPT.EXE"
chmod +x "$book/RPT.EXE"
mkdir -p "$WORK/bin" && ln -s "$RPT1" "$WORK/bin/rpt1"
"${TMUX_CMD[@]}" kill-session -t e2e
RPT1_DIR=$book RPT1_ARGS=log start_rpt1
wait_for "LOG BOOK"
keys F5
wait_for "REPORT MENU #1"
keys F10
wait_for "LOG BOOK"
wait_for "Ins = NEW RECORD"
keys F10
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "F10 after the round trip ended with status $(exit_status)"

# Too small a terminal, then Ctrl-C: as at the report menu.
"${TMUX_CMD[@]}" kill-session -t e2e
RPT1_DIR=$book RPT1_ARGS=log start_rpt1 24
wait_for "at least 80 columns and 25 rows"
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 25
wait_for "Ins = NEW RECORD"
keys C-c
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "status $(exit_status) after Ctrl-C"
echo "log_book: ok"
