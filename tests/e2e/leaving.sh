#!/usr/bin/env bash
# Ways out: a missing RPT.EXE, one that cannot run, Ctrl-C and Ctrl-\, an
# empty folder, a terminal that cannot show the screen, and the cursor on a
# fresh line below the screen where the terminal keeps the program's text.
source "$(dirname "$0")/lib.sh"

# A folder without VEHICLE.CTL is no log book: "File not found" at once on the
# given-back terminal, status 1, nothing created.
start_rpt1
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) in a folder without VEHICLE.CTL"
screen=$(screen_joined)
grep -qx "File not found" <<<"$screen" || fail "no failure text"
grep -qF "no VEHICLE.CTL in this folder: start rpt1 in the folder of the vehicle's log book" \
    <<<"$screen" || fail "no detail for the missing VEHICLE.CTL"
[ -z "$(ls -A "$WORK" | grep -v '^\.status$')" ] || fail "created $(ls -A "$WORK")"
"${TMUX_CMD[@]}" kill-session -t e2e

# A VEHICLE.CTL of NULs: the menu with a blank name; F1 says it names no vehicle.
head -c 256 /dev/zero > "$WORK/VEHICLE.CTL"
start_rpt1
wait_for "REPORT MENU #1"
grep -qF "DEFAULT FILE:          " <<<"$(screen_text)" || fail "name not blank"
keys F1
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) for a VEHICLE.CTL without a name"
grep -qF "VEHICLE.CTL names no vehicle (its file name is empty)" <<<"$(screen_text)" ||
    fail "no detail for a VEHICLE.CTL without a name"
[ "$(ls "$WORK")" = VEHICLE.CTL ] || fail "created $(ls "$WORK")"
"${TMUX_CMD[@]}" kill-session -t e2e

start_rpt1
wait_for "REPORT MENU #1"

# F10 without RPT.EXE: "File not found" on the given-back terminal, status 1.
keys F10
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) after File not found"
screen=$(screen_text)
grep -qF "File not found" <<<"$screen" || fail "no failure text"
grep -qF "no RPT.EXE in this folder" <<<"$screen" || fail "no detail for File not found"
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

# An RPT.EXE of the log book's own system: told apart by its first bytes.
start_rpt1
wait_for "REPORT MENU #1"
printf 'MZ\x90\x00' > "$WORK/RPT.EXE"
chmod +x "$WORK/RPT.EXE"
keys F10
wait_for_exit
grep -qF "RPT.EXE is a DOS program; it cannot be started here" <<<"$(screen_text)" ||
    fail "no detail for a DOS RPT.EXE"
rm "$WORK/RPT.EXE"
"${TMUX_CMD[@]}" kill-session -t e2e

# A terminal without cursor addressing, and one terminfo does not know: one
# clear line, status 2, nothing drawn.
for term in dumb no-such-terminal; do
    RPT1_PREFIX="env TERM=$term" start_rpt1
    wait_for_exit
    [ "$(exit_status)" = 2 ] || fail "status $(exit_status) for TERM=$term"
    screen=$(screen_joined)
    grep -qF "rpt1: this terminal (TERM=$term) cannot show a full screen; use an xterm-compatible terminal" \
        <<<"$screen" || fail "no message for TERM=$term"
    grep -qF "REPORT MENU" <<<"$screen" && fail "drew on TERM=$term"
    "${TMUX_CMD[@]}" kill-session -t e2e
done

# Without an alternate screen (vt100), the next program starts on a fresh line
# below the program's 25 rows, at column 1.
printf '#!/bin/sh\necho NEXT-PROGRAM\nsleep 5\n' > "$WORK/RPT.EXE"
chmod +x "$WORK/RPT.EXE"
RPT1_PREFIX="env TERM=vt100" start_rpt1 30
wait_for "REPORT MENU #1"
keys F10
wait_for "NEXT-PROGRAM"
[ "$(screen_text | grep -n NEXT-PROGRAM | cut -d: -f1)" = 26 ] || fail "not on the row below the screen"
screen_text | grep -q '^NEXT-PROGRAM$' || fail "not at column 1"
rm "$WORK/RPT.EXE"
"${TMUX_CMD[@]}" kill-session -t e2e

# Ctrl-\ ends like Ctrl-C, with 128 + SIGQUIT, the cursor on a fresh line.
RPT1_PREFIX="env TERM=vt100" RPT1_AFTER="echo AFTER-EXIT" start_rpt1 30
wait_for "REPORT MENU #1"
keys 'C-\'
wait_for_exit
[ "$(exit_status)" = 131 ] || fail "status $(exit_status) after Ctrl-\\"
wait_for AFTER-EXIT
# Two rows below row 24 of the program's screen, whatever tmux scrolled since.
screen=$(screen_text)
after=$(grep -n '^AFTER-EXIT$' <<<"$screen" | cut -d: -f1)
row24=$(grep -n 'THE APPROPRIATE FILE' <<<"$screen" | cut -d: -f1)
[ $((after - row24)) = 2 ] || fail "the shell does not go on on a fresh line after Ctrl-\\"
"${TMUX_CMD[@]}" kill-session -t e2e

# Ctrl-C ends with 128 + SIGINT and gives the terminal back.
start_rpt1
wait_for "REPORT MENU #1"
keys C-c
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "status $(exit_status) after Ctrl-C"
grep -qF "REPORT MENU" <<<"$(screen_text)" && fail "screen not given back after Ctrl-C"
echo "leaving: ok"
