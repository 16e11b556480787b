#!/usr/bin/env bash
# The parameter forms on the real terminal: F1 shows the gas-log form with the
# demo's defaults, Enter leads to the destination prompt, "P" then "n" back to
# the menu; F3 shows the maintenance form and Esc returns to the menu.
source "$(dirname "$0")/lib.sh"
demo_vehicle
start_rpt1
wait_for "REPORT MENU #1"
keys F1
wait_for "PRINT GAS-LOG"
screen=$(screen_text)
grep -qF "FROM: 01-05-25 TO: " <<<"$screen" || fail "FROM default not from record 2"
grep -qF "PAGE-LENGTH:  66" <<<"$screen" || fail "page length default"
grep -qF "PAID CODES:  A = CASH" <<<"$screen" || fail "paid codes block"
grep -qF "Esc   = RETURN TO REPORT MENU" <<<"$screen" || fail "key help"
keys Enter
wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
keys P
wait_for "IS PRINTER READY (Y/N):"
keys n
wait_for "REPORT MENU #1"
keys F3
wait_for "PRINT MAINT/ACCESS/MISC-LOG"
grep -qF "MAINT CODES:  G = OIL & LUBE" <<<"$(screen_text)" || fail "maintenance codes block"
grep -qF "Y = ALL" <<<"$(screen_text)" || fail "loans filter"
keys Escape
wait_for "REPORT MENU #1"
grep -qF "PRINT MAINT" <<<"$(screen_text)" && fail "the form's title stayed"
echo "forms: ok"
