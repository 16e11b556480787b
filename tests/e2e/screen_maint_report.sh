#!/usr/bin/env bash
# The maintenance report on the real terminal: 13 entries a page, the footer
# and the legend's lines in their rows, the totals, back to the menu.
source "$(dirname "$0")/lib.sh"
"${MAKE_DEMO:?path of make_demo}" --short "$WORK"
start_rpt1
wait_for "REPORT MENU #1"
keys F3
wait_for "PRINT MAINT/ACCESS/MISC-LOG"
keys Enter
wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
keys s
wait_for "LOAN:   * = Paid Off"
screen=$(screen_text)
[ "$(grep -c 'SERVICE ' <<<"$screen")" = 13 ] || fail "not 13 entries on the maintenance page"
sed -n 18p <<<"$screen" | grep -q '^ - - - -' || fail "no footer on row 18"
sed -n 21p <<<"$screen" | grep -q '^ MAINT:  G = ' || fail "legend line 3 not on row 21"
sed -n 22p <<<"$screen" | grep -q '^         K = ' || fail "legend line 4 not on row 22"
wait_for "TOTALS:     COST =" 8
wait_for "REPORT MENU #1" 8
echo "screen maint report: ok"
