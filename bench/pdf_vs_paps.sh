#!/usr/bin/env bash
# The 32767-record gas report as PDF beside paps, Debian's text-to-page
# converter on the same libraries (cairo, pango), converting the same text
# report (paps 0.6 writes PostScript), in paired runs, and peak memory;
# the history of the same log. With a third binary (an earlier build), its
# figures beside ours, and its pages against ours as pictures.
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
MAKE_DEMO=$(readlink -f "${2:-build/src/make_demo}")
EARLIER=${3:+$(readlink -f "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$MAKE_DEMO" --records 32767 "$work" >/dev/null
"$RPT1" report gas -C "$work" --format text -o "$work/report.txt"

source "$(dirname "$0")/lib.sh"

ours=$(best "$RPT1" report gas -C "$work" --format pdf --paper letter -o "$work/report.pdf")
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ {print $2}')
echo "rpt1 report gas --format pdf: ${ours} s, $pages pages, $(stat -c %s "$work/report.pdf") bytes, peak memory $(peak "$RPT1" report gas -C "$work" --format pdf --paper letter -o "$work/report.pdf") kB"
if command -v paps >/dev/null; then
    read -r _ theirs paired_ratio <<<"$(paired "'$RPT1' report gas -C '$work' --format pdf --paper letter -o '$work/report.pdf'" \
        "paps --paper=letter --font='DejaVu Sans Mono 9' '$work/report.txt' > '$work/report.ps'")"
    echo "paps on the same text report: ${theirs} s, $(stat -c %s "$work/report.ps") bytes, peak memory $(peak sh -c "exec paps --paper=letter --font='DejaVu Sans Mono 9' '$work/report.txt' > '$work/report.ps'") kB"
    table "rpt1 report gas --format pdf (32767 records) takes ${paired_ratio} of paps's time (median of paired runs)"
fi
history=$(best "$RPT1" history -C "$work" --paper letter -o "$work/history.pdf")
echo "rpt1 history: ${history} s, $(pdfinfo "$work/history.pdf" | awk '/^Pages:/ {print $2}') pages, peak memory $(peak "$RPT1" history -C "$work" --paper letter -o "$work/history.pdf") kB"
if [ -n "$EARLIER" ]; then
    read -r earlier _ paired_ratio <<<"$(paired "'$EARLIER' report gas -C '$work' --format pdf --paper letter -o '$work/earlier.pdf'" \
        "'$RPT1' report gas -C '$work' --format pdf --paper letter -o '$work/report.pdf'")"
    echo "earlier rpt1 report gas --format pdf: ${earlier} s, $(stat -c %s "$work/earlier.pdf") bytes"
    echo "  rpt1 is ${paired_ratio} times as fast (median of paired runs)"
    read -r earlierHistory _ paired_ratio <<<"$(paired "'$EARLIER' history -C '$work' --paper letter -o '$work/earlier-history.pdf'" \
        "'$RPT1' history -C '$work' --paper letter -o '$work/history.pdf'")"
    echo "earlier rpt1 history: ${earlierHistory} s"
    echo "  rpt1 is ${paired_ratio} times as fast (median of paired runs)"
    # The pages as pictures at 60 dpi, the first and last ten of each document.
    for document in report history; do
        mine=$work/$document.pdf theirs=$work/earlier.pdf
        [ $document = history ] && theirs=$work/earlier-history.pdf
        last=$(pdfinfo "$mine" | awk '/^Pages:/ {print $2}')
        mkdir -p "$work/new-$document" "$work/old-$document"
        for range in "1 10" "$((last - 9)) $last"; do
            set -- $range
            pdftoppm -gray -r 60 -f "$1" -l "$2" "$mine" "$work/new-$document/p"
            pdftoppm -gray -r 60 -f "$1" -l "$2" "$theirs" "$work/old-$document/p"
        done
        echo "$document pages against the earlier build's: $(python3 "$(dirname "$0")/page_difference.py" "$work/old-$document" "$work/new-$document")"
    done
fi
for records in 100 3000; do
    small=$(mktemp -d)
    "$MAKE_DEMO" --records $records "$small" >/dev/null
    echo "$records records: rpt1 report gas --format pdf: peak memory $(peak "$RPT1" report gas -C "$small" --format pdf -o "$small/report.pdf") kB"
    rm -rf "$small"
done
