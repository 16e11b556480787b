#!/usr/bin/env bash
# The subcommands that write a log, beside the floor of any durable rewrite of
# the file they leave: cat into a file beside it, fsync, rename, fsync the folder.
#   import of 30,000 rows into a fuel log of 1,000 records
#   add of one fill-up to a fuel log of 32,000 records (appended, and dated
#   before every other so that all of them move up)
# Each beside its floor in paired runs (bench/lib.sh): the medians and the
# median of the pairs' ratios.
set -eu
rpt1=$(realpath "${1:?the rpt1 binary}")
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d /tmp/rpt1-bench-writing-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# rows N FIRST_ODOMETER FIRST_DAY: an export's rows after its header, four fill-ups a day;
# the first is the opening reading, which takes the place of record 1.
rows() {
    python3 - "$@" <<'EOF'
import datetime, sys
count, odometer, day = int(sys.argv[1]), float(sys.argv[2]), datetime.date.fromisoformat(sys.argv[3])
for i in range(count):
    print(f"{(day + datetime.timedelta(days=i // 4)).isoformat()},{odometer + i * 9.5:.1f},1.234,4.5,TRUE,7.7,B,VISA,ROW {i}")
EOF
}
header="Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes"
{ echo "$header"; rows 1000 1000 1990-01-01; } > base.csv
{ echo "$header"; rows 30000 20000 1991-01-01; } > rows.csv
{ echo "$header"; rows 32000 1000 1970-01-02; } > big.csv
"$rpt1" new -C base --name BENCH --date 01-01-70 --odometer 900 > /dev/null
"$rpt1" import gas -C base base.csv --no-backup > /dev/null
"$rpt1" new -C big --name BENCH --date 01-01-70 --odometer 900 > /dev/null
"$rpt1" import gas -C big big.csv --no-backup > /dev/null

durable_copy() {  # the floor: the file's bytes written beside it, synced and renamed
    cat "$1" > "$2.tmp" && sync "$2.tmp" && mv "$2.tmp" "$2" && sync -f "$2"
}
import_rows() {
    rm -rf into && cp -r base into
    "$rpt1" import gas -C into "$work/rows.csv" > /dev/null
}
copy_time=$(best cp -r base copied)
read -r import_time import_floor import_ratio <<<"$(paired import_rows "durable_copy into/BENCH.GAS floor.gas")"
import_size=$(stat -c %s into/BENCH.GAS)

day=1
append() {
    day=$((day + 1))
    "$rpt1" add gas -C big --date "$(date -d "2040-01-01 + $day days" +%F)" --odometer $((400000 + day)) \
        --gallons 10 --cost 35 > /dev/null
}
inserted=0
insert() {  # each its own odometer: the same fill-up twice is refused
    inserted=$((inserted + 1))
    "$rpt1" add gas -C big --date 1970-01-01 --odometer $((900 + inserted)) --gallons 1 --cost 3 > /dev/null
}
before_adds=$(stat -c %s big/BENCH.GAS)
read -r append_time append_floor append_ratio <<<"$(paired append "durable_copy big/BENCH.GAS floor.gas")"
read -r insert_time insert_floor insert_ratio <<<"$(paired insert "durable_copy big/BENCH.GAS floor.gas")"
add_size=$(stat -c %s big/BENCH.GAS)
[ "$add_size" = $((before_adds + 2 * ${RUNS:-9} * 128)) ] || echo "log_writing: an add was refused; the figures are not of every add" >&2

table "$(awk -v t="$import_time" -v f="$import_floor" -v r="$import_ratio" -v c="$copy_time" -v s="$import_size" 'BEGIN {
    printf "import of 30,000 rows into 1,000 records: %.3f s (of it %.3f s copying the 1,000-record log book first); floor (durable copy of the %d-byte log): %.3f s; %.2fx (median of paired runs)", t, c, s, f, r }')"
table "$(awk -v a="$append_time" -v ar="$append_ratio" -v i="$insert_time" -v ir="$insert_ratio" -v f="$append_floor" -v s="$add_size" 'BEGIN {
    printf "add into 32,000 records: appended %.3f s (%.2fx), dated first so every record moves %.3f s (%.2fx); floor (durable copy of the %d-byte log): %.3f s (medians of paired runs)", a, ar, i, ir, s, f }')"
