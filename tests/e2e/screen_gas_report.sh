#!/usr/bin/env bash
# The gas-log report on the real terminal: 16 detail rows, the footer, the
# pause, the second page with the totals. Apart from the maintenance report's
# script, so that the two reports' real pauses run side by side.
source "$(dirname "$0")/lib.sh"
"${MAKE_DEMO:?path of make_demo}" --short "$WORK"
start_rpt1
wait_for "REPORT MENU #1"
keys F1
wait_for "PRINT GAS-LOG"
keys Enter
wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
keys S
wait_for "PAID CODES:  A = CASH"
screen=$(screen_text)
[ "$(grep -c 'FILL ' <<<"$screen")" = 16 ] || fail "not 16 detail rows on the first page"
[ "$(sed -n 5p <<<"$screen" | cut -c60-65)" = "FILL 0" ] || fail "row 5 is not the first record"
[ "$(sed -n 20p <<<"$screen" | cut -c60-66)" = "FILL 15" ] || fail "row 20 is not the 16th record"
sed -n 21p <<<"$screen" | grep -q '^ - - - -' || fail "no footer on row 21"
grep -qE $'\e\\[96m(\e\\[[0-9;]*m)*MARVAL LEDGERCO' <<<"$(screen_escapes)" ||
    fail "title not light cyan"
wait_for "AVERAGE MILES PER GALLON =" 8
screen=$(screen_text)
[ "$(sed -n 5p <<<"$screen" | cut -c60-66)" = "FILL 16" ] || fail "the 17th record not on page 2"
grep -qF "MILES =   4960.0     GALLONS =    160.0     COST =    \$603.50" <<<"$screen" ||
    fail "totals line"
wait_for "REPORT MENU #1" 8
echo "screen gas report: ok"
