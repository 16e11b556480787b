#!/usr/bin/env bash
# Damaged figures in the demo's logs: a stored number that is no finite number,
# one or two beyond what a sum can hold, gallons too few to divide by, an odometer that
# goes back, no gallons bought, a day the calendar lacks. Every chart kind,
# the history and the summary end in time with status 0, a warning naming the
# record, and no figure that is not finite.
source "$(dirname "$0")/lib.sh"

# put FILE RECORD OFFSET TEXT: TEXT, "_" for a blank, into a field of a 128-byte record.
put() {
    python3 - "$@" <<'PY'
import sys
path, record, offset, text = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4].replace("_", " ").encode()
with open(path, "r+b") as f:
    f.seek((record - 1) * 128 + offset)
    f.write(text)
PY
}

# name | edits (LOG:RECORD:OFFSET:TEXT ...) | what a warning says
cases=(
    "cost 9E999|GAS:4:38:9E999___|FORD.GAS record 4: the cost \"9E999\" is no finite number"
    "costs too large together|GAS:4:38:1E306___ GAS:5:38:2.7E306_|FORD.GAS record 5: the cost \"2.7E306\" is beyond what the sums can hold"
    "odometer 9E999|GAS:4:13:9E999___|FORD.GAS record 4: the odometer \"9E999\" is no finite number"
    "gallons 4E-324|GAS:4:21:4E-324__|FORD.GAS record 4: the gallons \"4E-324\" are too few to divide by"
    "maintenance total 9E999|MNT:3:59:9E999____|FORD.MNT record 3: the total \"9E999\" is no finite number"
    "maintenance totals 1E308|MNT:3:59:1E308____ MNT:4:59:-1E308___|FORD.MNT record 3: the total \"1E308\" is beyond what the sums can hold"
    "odometer wrapped|GAS:4:13:_____300|FORD.GAS records 3 and 4: the odometer goes back by 41641.4"
    "no gallons|GAS:4:21:_______0|FORD.GAS record 4: gallons of 0, none bought; the tank is left out"
    "negative gallons|GAS:4:21:___-16.2|FORD.GAS record 4: gallons of -16.2, none bought"
    "February 29 of 2025|GAS:4:5:02-29-25|FORD.GAS record 4: no valid MM-DD-YY date (\"02-29-25\")"
)
runs=()
for kind in $(chart_kinds); do runs+=("chart $kind"); done
for entry in "${cases[@]}"; do
    IFS='|' read -r name edits warning <<<"$entry"
    dir="$WORK/${name// /-}"
    mkdir "$dir" && cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$dir"/
    for edit in $edits; do
        IFS=':' read -r log record offset text <<<"$edit"
        put "$dir/FORD.$log" "$record" "$offset" "$text"
    done
    for run in "${runs[@]}" "history" "summary" "summary --format csv --by month"; do
        out="$dir/out.pdf"
        case $run in chart*) out="$dir/out.png" ;; *csv*) out="$dir/out.csv" ;; summary*) out="$dir/out.txt" ;; esac
        timeout 20 "$RPT1" $run -C "$dir" -o "$out" 2> "$dir/err"
        status=$?
        [ $status = 0 ] || fail "$name: $run ends with $status: $(head -3 "$dir/err")"
        grep -qF "rpt1: $warning" "$dir/err" || fail "$name: $run says no \"$warning\": $(head -3 "$dir/err")"
        [ -s "$out" ] || fail "$name: $run wrote nothing"
        case $run in summary*)
            grep -qiwE "inf(inity)?|nan" "$out" && fail "$name: $run shows a figure that is no number: $(grep -iwE "inf(inity)?|nan" "$out")" ;;
        esac
    done
    # The export leaves the day the calendar lacks out of its Date.
    "$RPT1" export gas -C "$dir" -o "$dir/gas.csv" 2> "$dir/err" || fail "$name: export"
done
grep -q ",2025-02-29," "$WORK/February-29-of-2025/gas.csv" && fail "the export writes 2025-02-29"
grep -qF "FORD.GAS record 4: no valid MM-DD-YY date (\"02-29-25\"); its Date is empty" "$WORK/February-29-of-2025/err" ||
    fail "the export says nothing of 02-29-25: $(cat "$WORK/February-29-of-2025/err")"
echo "bad_figures: ok"
