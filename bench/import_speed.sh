#!/usr/bin/env bash
# import beside the floor of any durable rewrite of the log it leaves (its
# bytes written beside it, fsync, rename, fsync of the folder), run side by
# side: each round times the import and then the floor of its result, and the
# figure is the median of the rounds' ratios (paired medians).
#   30,000 rows into a fuel log of 1,000 records
#   the same with 1,000 of the rows refused (a mistyped odometer each; --skip-bad)
#   32,000 maintenance rows without an odometer (placed by date alone)
set -eu
rpt1=$(realpath "${1:?the rpt1 binary}")
rounds=${ROUNDS:-11}
work=$(mktemp -d /tmp/rpt1-bench-import-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'EOF'
import datetime
header = "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes"
def rows(count, odometer, day, typo_every=0):
    out = []
    for i in range(count):
        reading = odometer + i * 9.5
        if typo_every and i % typo_every == typo_every // 2:
            reading = odometer + i * 9.5 - 5000  # mistyped: below the rows around it
        d = (day + datetime.timedelta(days=i // 4)).isoformat()
        out.append(f"{d},{reading:.1f},1.234,4.5,TRUE,7.7,B,VISA,ROW {i}")
    return out
with open("base.csv", "w") as f:
    print(header, *rows(1000, 1000, datetime.date(1990, 1, 1)), sep="\n", file=f)
with open("rows.csv", "w") as f:
    print(header, *rows(30000, 20000, datetime.date(1991, 1, 1)), sep="\n", file=f)
with open("refused.csv", "w") as f:
    print(header, *rows(30000, 20000, datetime.date(1991, 1, 1), typo_every=30), sep="\n", file=f)
with open("maint.csv", "w") as f:
    print("Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan", file=f)
    day = datetime.date(1990, 1, 1)
    for i in range(32000):
        print(f"{(day + datetime.timedelta(days=i // 4)).isoformat()},,SERVICE {i},20,1.45,21.45,A,CASH,H,TIRES,", file=f)
EOF
"$rpt1" new -C base --name BENCH --date 01-01-70 --odometer 900 > /dev/null
"$rpt1" import gas -C base base.csv --no-backup > /dev/null 2>&1

now() { date +%s.%N; }
durable_copy() {  # the floor: the file's bytes written beside it, synced and renamed
    cat "$1" > "$2.tmp" && sync "$2.tmp" && mv "$2.tmp" "$2" && sync -f "$2"
}
# round CSV LOG [OPTION]: one import into a fresh copy of the base log book,
# then the floor of the log it leaves; prints both times.
round() {
    rm -rf into && cp -r base into
    local start end floor_start floor_end status=0
    start=$(now)
    "$rpt1" import "$2" -C into "$work/$1" ${3:-} > /dev/null 2> err || status=$?
    end=$(now)
    [ $status = 0 ] || { echo "import_speed: $1: status $status: $(tail -1 err)" >&2; exit 1; }
    local log=into/BENCH.GAS
    [ "$2" = maint ] && log=into/BENCH.MNT
    floor_start=$(now)
    durable_copy "$log" floor.log
    floor_end=$(now)
    echo "$start $end $floor_start $floor_end"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
measure() {  # measure NAME CSV LOG [OPTION]
    local name=$1
    shift
    : > times
    for _ in $(seq "$rounds"); do round "$@" >> times; done
    local t f r
    t=$(awk '{ print $2 - $1 }' times | median)
    f=$(awk '{ print $4 - $3 }' times | median)
    r=$(awk '{ print ($2 - $1) / ($4 - $3) }' times | median)
    awk -v n="$name" -v t="$t" -v f="$f" -v r="$r" -v k="$rounds" 'BEGIN {
        printf "%s: %.3f s, its floor %.3f s (medians of %d rounds); paired median %.2fx\n", n, t, f, k, r }'
}
measure "import of 30,000 rows into 1,000 records" rows.csv gas
measure "the same, 1,000 of them refused (--skip-bad)" refused.csv gas --skip-bad
measure "32,000 maintenance rows without an odometer" maint.csv maint
