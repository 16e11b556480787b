#!/usr/bin/env bash
# The fleet's charts beside a log book just started: every kind keeps its
# shape, the vehicle with nothing to show is left out with a note, the date
# axis spans the vehicles that have records, and one vehicle left is drawn
# as its own chart.
source "$(dirname "$0")/lib.sh"
mkdir "$WORK/ford" "$WORK/ford2"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford/"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford2/"
"$RPT1" new -C "$WORK/van" --name VAN --date 2026-12-01 --odometer 1250 > /dev/null || fail "new"
cd "$WORK" || fail "cd"
for kind in $(chart_kinds); do
    for folders in "van ford ford2" "ford van ford2"; do
        "$RPT1" chart "$kind" -C $folders -o "$kind.pdf" 2> err || fail "chart $kind -C $folders: $(cat err)"
        [ "$(grep '^rpt1:' err)" = "rpt1: VAN: nothing to show in the range; left out of the chart" ] ||
            fail "chart $kind -C $folders says: $(cat err)"
        text=$(pdftotext "$kind.pdf" -) || fail "$kind.pdf: pdftotext cannot read it"
        grep -q "^2 vehicles: " <<<"$text" || fail "chart $kind -C $folders: no title of 2 vehicles: $text"
        grep -qF "FORD (ford2)" <<<"$text" || fail "chart $kind -C $folders: no legend for ford2"
        grep -qF "VAN" <<<"$text" && fail "chart $kind -C $folders: VAN is in the chart"
        grep -q "^197" <<<"$text" && fail "chart $kind -C $folders: its axis starts in the 1970s"
        grep -q "^2025" <<<"$text" || fail "chart $kind -C $folders: no 2025 on its axis: $text"
    done
    "$RPT1" chart "$kind" -C van ford -o one.pdf 2> err || fail "chart $kind -C van ford"
    grep -qF "VAN: nothing to show" err || fail "chart $kind -C van ford says: $(cat err)"
    pdftotext one.pdf - | grep -q "^FORD: " || fail "chart $kind -C van ford is not FORD's own chart"
done
# A price chart of several vehicles labels its axis in the currency, as one vehicle's does.
"$RPT1" chart price -C ford ford2 --currency EUR -o price.pdf || fail "chart price of two"
pdftotext price.pdf - | grep -q "^EUR3" || fail "the fleet's price axis has no currency"
echo "fleet charts: ok"
