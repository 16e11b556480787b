#!/usr/bin/env bash
# A chart with nothing in its range, of a log book just started and of the
# demo after its last record: every kind says so in the plot, and no date
# axis is labelled by day 0 (1970) for want of dates.
source "$(dirname "$0")/lib.sh"
mkdir "$WORK/ford"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford/"
"$RPT1" new -C "$WORK/van" --name VAN --date 2026-12-01 --odometer 1250 > /dev/null || fail "new"
cd "$WORK" || fail "cd"
for kind in $(chart_kinds); do
    for run in "van" "ford --from 2030-01-01"; do
        "$RPT1" chart "$kind" -C $run -o "$kind.pdf" 2> err || fail "chart $kind -C $run: $(cat err)"
        text=$(pdftotext "$kind.pdf" -) || fail "$kind.pdf: pdftotext cannot read it"
        grep -qF "nothing to show in this range" <<<"$text" || fail "chart $kind -C $run does not say it is empty: $text"
        grep -q "^197" <<<"$text" && fail "chart $kind -C $run: its axis is labelled in the 1970s: $text"
    done
done
# Nothing in the range is said as such, not as a log without dates.
"$RPT1" summary -C ford --from 2030-01-01 | head -1 | grep -qF "FORD: no dated records in the range, by year" ||
    fail "summary of an empty range: $("$RPT1" summary -C ford --from 2030-01-01 | head -1)"
echo "empty charts: ok"
