#!/usr/bin/env bash
# The history booklet read back with pdftotext -bbox: every page on the paper
# as it stands, a foot with the vehicle and the page's number on all but the
# cover, the summary's tables each whole on one page where it fits one and its
# heading repeated where it goes on, the figures right-aligned; the cover's
# odometer and total cost; the note on how the figures are counted. A report
# PDF outside the booklet has no foot.
source "$(dirname "$0")/lib.sh"
demo_vehicle
check_pages="$(dirname "$0")/booklet_pages.py"

# The page of each outline entry, one "PAGE NAME" a line.
outline() {
    pdftohtml -xml -stdout -i -q "$1" | sed -n '/<outline>/,/<\/outline>/p' |
        grep -o '<item page="[0-9]*">[^<]*' | sed 's/<item page="//; s/">/ /'
}

"$RPT1" history -C "$WORK" --paper a4 -o "$WORK/history.pdf" || fail "history"
sizes=$(pdfinfo -f 1 -l 9 "$WORK/history.pdf" | grep -c "^Page *[0-9] size: *595.276 x 841.89 pts")
[ "$sizes" = 9 ] || fail "not every page is A4 upright: $(pdfinfo -f 1 -l 9 "$WORK/history.pdf" | grep size)"
pdftotext -bbox "$WORK/history.pdf" "$WORK/history.html"
totals=$(python3 "$check_pages" "$WORK/history.html" FORD 2 2) || fail "the booklet's pages"
[ "$totals" = "2 2 2" ] || fail "the three tables are not whole on page 2: totals on pages $totals"
cover=$(pdftotext -f 1 -l 1 "$WORK/history.pdf" -)
grep -qF "41,250.0 to 60,532.2 miles" <<<"$cover" || fail "the cover has not the odometer: $cover"
grep -qF '$9,797.22' <<<"$cover" || fail "the cover has not the total cost with loans: $cover"
summary=$(pdftotext -f 2 -l 2 "$WORK/history.pdf" -)
for words in "How these figures are counted" "last fill-up before" '"Other"' "marked * or #"; do
    grep -qF "$words" <<<"$summary" || fail "the note has not: $words"
done

# Fifty-eight years: each table longer than a page goes on with its heading
# and heads; the next table starts a page of its own.
mkdir "$WORK/long" && cp "$WORK/VEHICLE.CTL" "$WORK/FORD.GAS" "$WORK/FORD.MNT" "$WORK/long/"
python3 - "$WORK/long/FORD.GAS" <<'PY'
import sys
with open(sys.argv[1], "r+b") as log:  # the second fill-up dated 1969
    log.seek(128 + 5)
    assert log.read(8) == b"01-05-25"
    log.seek(128 + 5)
    log.write(b"01-05-69")
PY
"$RPT1" history -C "$WORK/long" --paper letter -o "$WORK/long.pdf" 2>"$WORK/err" ||
    fail "history of 58 years: $(cat "$WORK/err")"
pages=$(outline "$WORK/long.pdf")
first=$(sed -n 's/^\([0-9]*\) Summary by year$/\1/p' <<<"$pages")
charts=$(sed -n 's/^\([0-9]*\) Fuel economy$/\1/p' <<<"$pages")
pdftotext -bbox "$WORK/long.pdf" "$WORK/long.html"
totals=$(python3 "$check_pages" "$WORK/long.html" FORD "$first" $((charts - 1))) || fail "the long booklet's pages"
[ "$(wc -w <<<"$totals")" = 3 ] || fail "not three totals rows: $totals"
continued=$(pdftotext -f "$first" -l $((charts - 1)) "$WORK/long.pdf" - | grep -c "(continued)")
[ "$continued" -ge 2 ] || fail "no table goes on with its heading repeated ($continued)"
last=$(pdfinfo "$WORK/long.pdf" | sed -n 's/^Pages: *//p')
pdftotext -f "$last" -l "$last" "$WORK/long.pdf" - | grep -qx "page $last" || fail "the last report page has no number"

# A report as PDF of its own has no foot.
"$RPT1" report gas -C "$WORK" --format pdf -o "$WORK/gas.pdf" || fail "report as PDF"
pdftotext "$WORK/gas.pdf" - | grep -q "^page [0-9]" && fail "a report PDF has a page number"
echo "booklet: ok"
