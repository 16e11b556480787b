#!/usr/bin/env bash
# `rpt1 due --format pdf` and `--printer`: a sheet for the glovebox, one page
# for each vehicle on the paper asked for, read back with pdftotext (the
# vehicle, its odometer, the day made, each code's row as the list has it,
# the heads of the ruled lines); printed as one lp job of the PDF, or of the
# list's text where the printer takes text.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/ford" "$WORK/bin"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford/"
"$RPT1" new -C "$WORK/van" --name VAN --date 2026-01-01 --odometer 1000 --maint 'G=CAFÉ' >/dev/null || fail "new"
"$RPT1" add gas -C "$WORK/van" --date 2026-06-01 --odometer 6000 --gallons 10 --cost 30 >/dev/null || fail "add gas"
"$RPT1" add maint -C "$WORK/van" --date 2026-05-01 --odometer 5000 --code G --cost 40 --description OIL >/dev/null ||
    fail "add maint"
printf '[due]\nG = { months = 2 }\n' > "$WORK/van/rpt1.toml"
# The day the sheet is made: the day its run starts or the day it ends, should it run over midnight.
before=$(date +%Y-%m-%d)
cd "$WORK"

"$RPT1" due -C ford van --on 2027-01-03 -o sheet.pdf --paper letter
[ $? = 1 ] || fail "the sheet's status (something is due)"
made="($before|$(date +%Y-%m-%d))"
info=$(pdfinfo sheet.pdf) || fail "no PDF"
grep -q "^Pages: *2$" <<<"$info" && grep -q "^Page size: *612 x 792 pts (letter)" <<<"$info" || fail "pages: $info"
"$RPT1" due -C ford --on 2027-01-03 --format pdf -o a4.pdf --paper a4
grep -q "^Page size: *595.2.* x 841.8.* pts (A4)" <<<"$(pdfinfo a4.pdf)" && grep -q "^Pages: *1$" <<<"$(pdfinfo a4.pdf)" ||
    fail "A4: $(pdfinfo a4.pdf)"

# Each page read back: its facts, and each code's row as the list shows it.
for page in 1 2; do pdftotext -layout -f $page -l $page sheet.pdf page$page.txt || fail "pdftotext"; done
grep -q "^ *FORD *$" page1.txt || fail "no vehicle on page 1: $(head -3 page1.txt)"
grep -qF "Odometer about 61,842 miles on 2027-01-03, driven 27.9 miles a day" page1.txt || fail "no odometer"
grep -qE "Sheet made $made" page1.txt && grep -qE "Sheet made $made" page2.txt || fail "no day made"
grep -q "^ *VAN *$" page2.txt && grep -q "^ *G *CAFÉ .* 2026-05-01 .* 5,000 .* 2026-07-01 .* OVERDUE" page2.txt ||
    fail "page 2: $(cat page2.txt)"
rows=0
while read -r state code text last at due_date due_at left days; do
    [ "$state" = OVERDUE ] || [ "$state" = DUE ] || [ "$state" = ok ] || continue
    line=$(grep -E "^ *$code +" page1.txt) || fail "no row of $code: $(cat page1.txt)"
    words=$(tr -s ' ' <<<"$line" | sed 's/^ //')
    [ "$words" = "$code ${text//_/ } $last $at $due_date $due_at $left $days $state" ] || fail "row $code: '$words'"
    rows=$((rows + 1))
done < <("$RPT1" due -C ford --on 2027-01-03 | sed 's/OIL & LUBE/OIL_\&_LUBE/')
[ $rows = 6 ] || fail "$rows rows compared"
grep -qE "^ *I +BRAKES +2025-11-06 +48,384 .*no interval known" page1.txt || fail "no row of I"
for words in "Services done" "Date" "Odometer" "What was done" "Cost"; do
    grep -qF "$words" page1.txt || fail "no '$words' on the sheet"
done

# The printer: one job, its title the vehicles, the PDF; the text where the
# printer takes text, in UTF-8 or as code page 437.
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
printf '%s|' "\$@" > "$WORK/title"
cat > "$WORK/job"
SCRIPT
chmod +x "$WORK/bin/lp"
PATH="$WORK/bin:$PATH" "$RPT1" due -C ford van --on 2027-01-03 --printer --paper a4
[ $? = 1 ] || fail "the printer's status"
[ "$(head -c 5 job)" = "%PDF-" ] && grep -q "^Pages: *2$" <<<"$(pdfinfo job)" || fail "the job is no PDF of 2 pages"
[ "$(cat title)" = "-t|What is due: FORD, VAN|" ] ||
    fail "the job's title: $(cat title)"
grep -q "(A4)" <<<"$(pdfinfo job)" || fail "the job is not on A4"
PATH="$WORK/bin:$PATH" RPT1_PRINTER_FORMAT=text "$RPT1" due -C ford van --on 2027-01-03 --printer
cmp -s job <("$RPT1" due -C ford van --on 2027-01-03) || fail "the text job is not the list: $(head -3 job)"
PATH="$WORK/bin:$PATH" RPT1_PRINTER_FORMAT=text RPT1_PRINTER_CHARSET=cp437 "$RPT1" due -C van --on 2027-01-03 --printer
grep -q $'G CAF\x90 ' job || fail "the code page 437 job: $(grep -a ' G ' job)"

for bad in "--paper a4" "--printer -o x.pdf" "--printer --format ics" "--format pdf --init"; do
    "$RPT1" due -C ford $bad >/dev/null 2>&1
    [ $? = 2 ] || fail "due $bad is no usage error"
done
echo "due sheet: ok"
