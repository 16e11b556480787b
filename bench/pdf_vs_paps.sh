#!/usr/bin/env bash
# The 32767-record gas report as PDF beside paps, Debian's text-to-page
# converter on the same libraries (cairo, pango), converting the same text
# report (paps 0.6 writes PostScript). Best of three runs each, and peak memory.
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
MAKE_DEMO=$(readlink -f "${2:-build/src/make_demo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$MAKE_DEMO" --records 32767 "$work" >/dev/null
"$RPT1" report gas -C "$work" --format text -o "$work/report.txt"

source "$(dirname "$0")/lib.sh"

ours=$(best "$RPT1" report gas -C "$work" --format pdf --paper letter -o "$work/report.pdf")
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ {print $2}')
echo "rpt1 report gas --format pdf: ${ours} s, $pages pages, $(stat -c %s "$work/report.pdf") bytes, peak memory $(peak "$RPT1" report gas -C "$work" --format pdf -o "$work/report.pdf") kB"
if command -v paps >/dev/null; then
    theirs=$(best sh -c "paps --paper=letter --font='DejaVu Sans Mono 9' '$work/report.txt' > '$work/report.ps'")
    echo "paps on the same text report: ${theirs} s, $(stat -c %s "$work/report.ps") bytes, peak memory $(peak sh -c "exec paps --paper=letter --font='DejaVu Sans Mono 9' '$work/report.txt' > '$work/report.ps'") kB"
    awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "rpt1 takes %.2f of paps'"'"'s time\n", a / b}'
fi
for records in 100 3000; do
    small=$(mktemp -d)
    "$MAKE_DEMO" --records $records "$small" >/dev/null
    echo "$records records: rpt1 report gas --format pdf: peak memory $(peak "$RPT1" report gas -C "$small" --format pdf -o "$small/report.pdf") kB"
    rm -rf "$small"
done
