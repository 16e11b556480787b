#!/usr/bin/env bash
# The reports as PDF, read back with poppler's tools: one PDF page for each
# report page on Letter and A4 and for every page length, the text given back
# line for line, the font embedded, code-page-437 glyphs as their Unicode
# characters, the title and creator, the printer's default job, and no PDF
# onto a terminal.
source "$(dirname "$0")/lib.sh"
demo_vehicle
# Record 2's comment: box drawing, accents, the pound and degree signs.
printf '\xC9\xCD\xBB \x82\x9C\xF8 \x84\xB1' | dd of="$WORK/FORD.GAS" bs=1 seek=$((128 + 47)) conv=notrunc 2>/dev/null

# pitch PAGE-LENGTH PAPER-WIDTH PAPER-HEIGHT : the width of a column in points.
pitch() {
    awk -v lines="$1" -v w="$2" -v h="$3" 'BEGIN {
        a = 1233 / 2048; s = (w - 72) / (80 * a); t = (h - 72) / lines / 1.17
        printf "%.6f", (s < t ? s : t) * a }'
}

for report in gas maint; do
    for paper in letter a4; do
        for length in 22 66 999; do
            case $paper in letter) w=612 h=792 size="612 x 792 pts (letter)" ;;
                           a4) w=595.2756 h=841.8898 size="595.276 x 841.89 pts (A4)" ;; esac
            name="$report $paper $length"
            "$RPT1" report $report -C "$WORK" --page-length $length --format text > "$WORK/report.txt" ||
                fail "$name: no text report"
            "$RPT1" report $report -C "$WORK" --page-length $length --format pdf --paper $paper \
                -o "$WORK/report.pdf" || fail "$name: no PDF"
            info=$(pdfinfo "$WORK/report.pdf") || fail "$name: pdfinfo cannot read it"
            lines=$(wc -l < "$WORK/report.txt")
            pages=$(((lines + length - 1) / length))
            grep -qx "Pages: *$pages" <<<"$info" || fail "$name: not $pages pages: $info"
            grep -qx "Page size: *$size" <<<"$info" || fail "$name: not $size: $info"
            # Each page's lines that hold text, exactly: every word where its
            # column puts it, at the page's own column width.
            p=$(pitch $length $w $h)
            for ((page = 1; page <= pages; page++)); do
                want=$(sed -n "$(((page - 1) * length + 1)),$((page * length))p" "$WORK/report.txt" |
                       sed 's/ *$//' | grep -v '^$')
                got=$(python3 "$(dirname "$0")/pdf_lines.py" "$WORK/report.pdf" $page "$p")
                [ "$got" = "$want" ] || fail "$name, page $page: $(diff <(echo "$want") <(echo "$got") | head -5)"
            done
        done
    done
    # pdftotext -layout: the same words on every line.
    "$RPT1" report $report -C "$WORK" --format pdf -o "$WORK/report.pdf"
    "$RPT1" report $report -C "$WORK" --format text > "$WORK/report.txt"
    words() { tr -s ' ' < "$1" | sed 's/^ //; s/ $//' | grep -v '^$'; }
    pdftotext -layout "$WORK/report.pdf" "$WORK/layout.txt"
    [ "$(words "$WORK/layout.txt" | tr -d '\f')" = "$(words "$WORK/report.txt")" ] ||
        fail "$report: -layout gives other words: $(diff <(words "$WORK/report.txt") <(words "$WORK/layout.txt") | head -4)"
done

fonts=$(pdffonts "$WORK/report.pdf")
grep -q "DejaVuSansMono  *TrueType .* yes yes yes" <<<"$fonts" || fail "the font is not embedded: $fonts"
[ "$(tail -n +3 <<<"$fonts" | wc -l)" = 1 ] || fail "more fonts than one: $fonts"
"$RPT1" report gas -C "$WORK" --format pdf -o "$WORK/gas.pdf"
pdftotext "$WORK/gas.pdf" - | grep -qF "╔═╗ é£° ä▒" || fail "the code-page-437 glyphs are not their characters"
info=$(pdfinfo "$WORK/gas.pdf")
grep -qx "Title: *GAS-LOG FORD" <<<"$info" || fail "title: $info"
grep -qx "Creator: *rpt1 $("$RPT1" --version | cut -d' ' -f2)" <<<"$info" || fail "creator: $info"

# The paper: PAPERSIZE, else /etc/papersize, else Letter.
PAPERSIZE=a4 "$RPT1" report gas -C "$WORK" --format pdf -o "$WORK/a4.pdf"
pdfinfo "$WORK/a4.pdf" | grep -q "(A4)" || fail "PAPERSIZE=a4 is not A4"
PAPERSIZE=letter "$RPT1" report gas -C "$WORK" --format pdf -o "$WORK/letter.pdf"
pdfinfo "$WORK/letter.pdf" | grep -q "(letter)" || fail "PAPERSIZE=letter is not Letter"

# The printer's job by default: the same PDF, through a stand-in lp.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\ncat > "%s/job"\n' "$WORK" > "$WORK/bin/lp" && chmod +x "$WORK/bin/lp"
PATH="$WORK/bin:$PATH" PAPERSIZE=a4 "$RPT1" report maint -C "$WORK" --printer || fail "--printer"
[ "$(head -c 5 "$WORK/job")" = "%PDF-" ] || fail "the printer's job is no PDF"
[ "$(pdftotext -layout "$WORK/job" - | tr -s ' ')" = "$(PAPERSIZE=a4 "$RPT1" report maint -C "$WORK" --format pdf -o - | pdftotext -layout - - | tr -s ' ')" ] ||
    fail "the printer's PDF is not the report's"
PATH="$WORK/bin:$PATH" RPT1_PRINTER_FORMAT=text "$RPT1" report maint -C "$WORK" --printer
grep -q $'\r$' "$WORK/job" || fail "RPT1_PRINTER_FORMAT=text does not send text"

# No PDF onto a terminal.
"${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
    "'$RPT1' report gas --format pdf; echo \$? > '$WORK/.status'"
wait_for_exit
[ "$(exit_status)" = 2 ] || fail "a PDF onto the terminal is status $(exit_status)"
grep -qF "rpt1: a PDF is not for the terminal: give -o FILE" <<<"$(screen_joined)" || fail "no word why"
echo "pdf: ok"
