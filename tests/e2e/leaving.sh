#!/usr/bin/env bash
# Ways out: a missing RPT.EXE, Ctrl-C, an empty folder.
source "$(dirname "$0")/lib.sh"

# An empty folder: the menu with a blank name, and a 256-byte VEHICLE.CTL.
start_rpt1
wait_for "REPORT MENU #1"
[ "$(stat -c %s "$WORK/VEHICLE.CTL")" = 256 ] || fail "VEHICLE.CTL is not one record"
grep -qF "DEFAULT FILE:          " <<<"$(screen_text)" || fail "name not blank"

# F10 without RPT.EXE: "File not found" on the given-back terminal, status 1.
keys F10
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) after File not found"
screen=$(screen_text)
grep -qF "File not found" <<<"$screen" || fail "no failure text"
grep -qF "REPORT MENU" <<<"$screen" && fail "the program's screen was not given back"
"${TMUX_CMD[@]}" kill-session -t e2e

# An RPT.EXE that cannot be run: its failure text, status 1.
start_rpt1
wait_for "REPORT MENU #1"
printf 'not a program' > "$WORK/RPT.EXE"
chmod -x "$WORK/RPT.EXE"
keys F10
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) for an RPT.EXE that cannot run"
grep -qF "Device I/O Error" <<<"$(screen_text)" || fail "no failure text for RPT.EXE"
rm "$WORK/RPT.EXE"
"${TMUX_CMD[@]}" kill-session -t e2e

# Ctrl-C ends with 128 + SIGINT and gives the terminal back.
start_rpt1
wait_for "REPORT MENU #1"
keys C-c
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "status $(exit_status) after Ctrl-C"
grep -qF "REPORT MENU" <<<"$(screen_text)" && fail "screen not given back after Ctrl-C"
echo "leaving: ok"
