#!/usr/bin/env bash
# The charts and the history of the demo vehicle read back by their readers:
# the PNG's signature and size, the SVG parsed as XML, the PDFs' pages, size,
# title and outline; and the refusals of a wrong file kind.
source "$(dirname "$0")/lib.sh"
demo_vehicle

png_size() {  # the width and height in a PNG's header, after its signature
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
assert data[12:16] == b"IHDR", "no IHDR chunk first"
print("%dx%d" % struct.unpack(">II", data[16:24]))
PY
}

# The kinds as the help names them, from the table of charts: each is drawn
# below and named in the README and the man page.
kinds=$(chart_kinds)
[ "$(wc -w <<<"$kinds")" -ge 4 ] || fail "the help names no chart kinds: $kinds"
for kind in $kinds; do
    grep -qw "$kind" "$DEMO/../README.md" || fail "the README names no $kind chart"
    grep -qw "$kind" "$DEMO/../docs/rpt1.1.in" || fail "the man page names no $kind chart"
    grep -qw "$kind" "$DEMO/../docs/glance.md" || fail "docs/glance.md names no $kind chart"
done
for kind in $kinds; do
    "$RPT1" chart $kind -C "$WORK" -o "$WORK/$kind.png" || fail "chart $kind as PNG"
    [ "$(png_size "$WORK/$kind.png")" = 1200x700 ] || fail "$kind.png is $(png_size "$WORK/$kind.png")"
    "$RPT1" chart $kind -C "$WORK" --size 800x450 --units metric -o "$WORK/$kind.svg" || fail "chart $kind as SVG"
    python3 -c "
import sys, xml.dom.minidom
root = xml.dom.minidom.parse(sys.argv[1]).documentElement
assert root.tagName == 'svg', root.tagName
assert root.getAttribute('width') == '800pt' and root.getAttribute('height') == '450pt', root.getAttribute('width')
" "$WORK/$kind.svg" || fail "$kind.svg is no 800x450 SVG"
    "$RPT1" chart $kind -C "$WORK" --by year -o "$WORK/$kind.pdf" || fail "chart $kind as PDF"
    info=$(pdfinfo "$WORK/$kind.pdf") || fail "$kind.pdf: pdfinfo cannot read it"
    grep -qx "Pages: *1" <<<"$info" || fail "$kind.pdf: $info"
    grep -qx "Page size: *1200 x 700 pts" <<<"$info" || fail "$kind.pdf: $info"
    grep -q "^Title: *FORD: " <<<"$info" || fail "$kind.pdf has no title: $info"
done
# The date range and the units are in the text of the chart.
pdftotext "$WORK/economy.pdf" - | grep -qF "2025-01-01 to 2026-11-17" || fail "no date range in the chart (from the opening reading's own date)"
"$RPT1" chart economy -C "$WORK" --units metric -o "$WORK/metric.pdf"
pdftotext "$WORK/metric.pdf" - | grep -qF "L/100 km" || fail "no L/100 km on the metric chart"
"$RPT1" chart costs -C "$WORK" --by year -o "$WORK/costs-year.pdf"
pdftotext "$WORK/costs-year.pdf" - | grep -qF "OIL & LUBE" || fail "the costs' legend has no code description"

"$RPT1" chart costs -C "$WORK" -o "$WORK/costs.gif" 2> "$WORK/err"
[ $? = 2 ] || fail "a .gif is not a usage error"
grep -qF "give a FILE.png, FILE.svg or FILE.pdf" "$WORK/err" || fail "no word why: $(cat "$WORK/err")"
[ -e "$WORK/costs.gif" ] && fail "a refused chart was written"
"$RPT1" chart economy -C "$WORK" 2> "$WORK/err"
[ $? = 2 ] || fail "a chart without -o is not a usage error"

# The history: cover, summary, the charts, the two reports, an outline entry each.
"$RPT1" history -C "$WORK" --paper a4 -o "$WORK/history.pdf" || fail "history"
info=$(pdfinfo "$WORK/history.pdf")
grep -qx "Pages: *9" <<<"$info" || fail "the history has not 9 pages: $info"
grep -qx "Title: *History of FORD" <<<"$info" || fail "the history's title: $info"
grep -q "^Page size: *595.276 x 841.89 pts (A4)" <<<"$info" || fail "the history is not on A4: $info"
outline=$(pdftohtml -xml -stdout -i -q "$WORK/history.pdf" | sed -n '/<outline>/,/<\/outline>/p' | grep -o '<item page="[0-9]*">[^<]*' | sed 's/<item page="//; s/">/ /')
# An entry a page from the first, the cover and the summary first; which
# charts and reports follow, in what order, the tables say (Registration.TheHistory…).
pages=$(cut -d' ' -f1 <<<"$outline" | tr '\n' ' ')
[ "$pages" = "$(seq -s ' ' 1 "$(wc -l <<<"$outline")") " ] || fail "the history's outline is not a page an entry: $outline"
[ "$(head -2 <<<"$outline")" = "1 Cover
2 Summary by year" ] || fail "the history's outline: $outline"
pdftotext -f 1 -l 1 "$WORK/history.pdf" - | grep -qF "19,282.2 miles" || fail "the cover has not the distance"
pdftotext -f 2 -l 2 "$WORK/history.pdf" - | grep -qF "All" || fail "page 2 is not the summary"
pdftotext -f 8 -l 8 "$WORK/history.pdf" - | grep -qF "** GAS-LOG **" || fail "page 8 is not the gas-log report"
# An empty maintenance log has no report in the history.
mkdir "$WORK/fuel-only" && cp "$WORK/VEHICLE.CTL" "$WORK/FORD.GAS" "$WORK/fuel-only/" && : > "$WORK/fuel-only/FORD.MNT"
"$RPT1" history -C "$WORK/fuel-only" -o "$WORK/fuel-only.pdf" || fail "history of a vehicle without expenses"
pdftohtml -xml -stdout -i -q "$WORK/fuel-only.pdf" | sed -n '/<outline>/,/<\/outline>/p' |
    grep -q "MAINT/ACCESS/MISC-LOG report" &&
    fail "an empty maintenance log has a report in the history"
"$RPT1" history -C "$WORK" -o "$WORK/history.txt" 2> "$WORK/err"
[ $? = 2 ] || fail "a history into a .txt is not a usage error"
echo "charts: ok"
