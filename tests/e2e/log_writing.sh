#!/usr/bin/env bash
# The subcommands that write the logs, run as the real binary: round trips,
# refusals that leave every file as it was, a kill -9 and a full disk during a
# long import, and two writers at once.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
WORK=$(mktemp -d /tmp/rpt1-writing-XXXXXX)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$WORK" || exit 1
# The bytes of every file of a folder, names included.
state() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(md5sum < "$f")"; done); }

# new, then add: the export gives back what was added, the report reads it, check is silent.
"$RPT1" new -C van --name van --date 2025-12-01 --odometer 1000 > out || fail "new: $(cat out)"
[ "$(od -An -c -j5 -N8 van/VEHICLE.CTL | tr -d ' ')" = VAN ] || fail "VEHICLE.CTL does not name VAN"
[ "$(stat -c %s van/VAN.GAS) $(stat -c %s van/VAN.MNT) $(stat -c %s van/VEHICLE.CTL)" = "128 0 256" ] ||
    fail "not a log book of one opening record: $(ls -l van)"
"$RPT1" add gas -C van --date 12-10-25 --odometer 1300 --gallons 10 --cost 35.5 --note HIGHWAY > /dev/null &&
"$RPT1" add gas -C van --date 12-20-25 --odometer 1500 --gallons 6.25 --cost 20 --partial --paid c > /dev/null &&
"$RPT1" add gas -C van --date 2025-12-15 --odometer 1400 --gallons 4 --cost 14 > out &&
"$RPT1" add maint -C van --date 12-12-25 --odometer 1350 --description "OIL CHANGE" --cost 39.95 --tax 2.9 --code g > /dev/null ||
    fail "add: $(cat out)"
grep -qx "record 3: 12-15-25     1400.0     4.0    Y    25.0    14.00     A" out || fail "the insert's line: $(cat out)"
grep -q "record 4 moved up by one" out || fail "no moved record named: $(cat out)"
"$RPT1" export gas -C van > csv
expected="Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes,MissedFuelUp
2025-12-10,1000,0,0,TRUE,,A,CASH,OPENING READING,FALSE
2025-12-10,1300,10,35.5,TRUE,30,A,CASH,HIGHWAY,FALSE
2025-12-15,1400,4,14,TRUE,25,A,CASH,,FALSE
2025-12-20,1500,6.25,20,FALSE,,C,MASTERCARD,,FALSE"
[ "$(tr -d '\r' < csv)" = "$expected" ] || fail "export after add: $(cat csv)"
"$RPT1" export maint -C van | tr -d '\r' | grep -q "^2025-12-12,1350,OIL CHANGE,39.95,2.9,42.85,A,CASH,G,OIL & LUBE,$" ||
    fail "export maint after add"
"$RPT1" report gas -C van | grep -q "^ 12-20-25     1500.0     6.3    N            20.00     C" ||
    fail "the report does not read what add wrote"
"$RPT1" check -C van > out || fail "check of a clean log book: status $?"
[ -s out ] && fail "check of a clean log book says: $(cat out)"

# export, then import into a new log book: the same records; a second import adds nothing.
"$RPT1" export gas -C "$DEMO" > demo-gas.csv && "$RPT1" export maint -C "$DEMO" > demo-maint.csv
"$RPT1" new -C copy --name FORD --date 01-01-25 --odometer 0 > /dev/null
"$RPT1" import gas -C copy demo-gas.csv > /dev/null && "$RPT1" import maint -C copy demo-maint.csv > /dev/null ||
    fail "import of the demo's export"
"$RPT1" export gas -C copy | cmp -s - demo-gas.csv || fail "export, import, export: not the same fuel records"
"$RPT1" export maint -C copy | cmp -s - demo-maint.csv || fail "not the same maintenance records"
before=$(state copy)
"$RPT1" import gas -C copy demo-gas.csv > out || fail "second import"
grep -q "61 rows read, 0 added, 61 already present, 0 refused" out || fail "second import: $(cat out)"
[ "$(state copy)" = "$before" ] || fail "a second import changed the folder"

# Other trackers' files.
printf 'Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\r\n1/5/2026,1600,10,33.00,,True,False,"ROAD, TRIP",\r\n1/9/2026,1900,10.5,35.70,,False,False,,\r\n' > lube.csv
"$RPT1" import gas -C van lube.csv --source lubelogger > out 2> err || fail "lubelogger import: $(cat err)"
grep -qx "rpt1: lube.csv: columns not stored: Tags" err || fail "unread columns: $(cat err)"
grep -q "record 5: 01-05-26     1600.0    10.0    Y    12.3    33.00     A   ROAD, TRIP" out || fail "lubelogger row: $(cat out)"
printf 'car_name,odometer,km,litres,price,fuelup_date,partial_fuelup,missed_fuelup,notes\nvan,3218.688,160,37.854,1.50,2026-01-20,0,0,\n' > fuelly.csv
"$RPT1" import gas -C van fuelly.csv --source fuelly > out 2> /dev/null || fail "fuelly import: $(cat out)"
grep -q "record 7: 01-20-26     2000.0    10.0    Y    19.5    56.78" out || fail "fuelly's metric row: $(cat out)"

# Refusals: one line each, status 1 or 2, and every file as it was.
cp van/VAN.GAS van/VAN.GAS.keep && printf "When,Odometer\n1/1/26,5\n" > nodate.csv
refusals=(
    "add gas -C van --date 02-30-26 --odometer 2100 --gallons 1 --cost 1|2|--date"
    "add gas -C van --date 01-25-26 --odometer 1950 --gallons 1 --cost 1|1|--odometer: the odometer 1950.0 is below record 7"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 0 --cost 1|1|--gallons"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 1 --cost 1 --paid G|2|--paid"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 1 --cost 123456789|1|--cost"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 1 --cost 1 --note 0123456789ABCDEFGHI|1|--note is 19 characters"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 1 --cost 1 --note \$'a\\tb'|1|control character"
    "add gas -C van --date 01-25-26 --odometer 2100 --cost 1|2|--gallons is required"
    "add gas -C van --date 1968-12-31 --odometer 2100 --gallons 1 --cost 1|1|1969 to 2068"
    "add maint -C van --date 01-25-26 --description X --cost 1 --code P|2|--code"
    "add gas -C van --date 01-25-26 --odometer 2100 --gallons 1 --cost 1 --dry-run|0|dry run"
    "remove gas -C van --record 1|1|record 1 opens the fuel log"
    "remove gas -C van --record 99|1|there is no record 99"
    "new -C van --name VAN --date 01-01-26 --odometer 1|1|is there already"
    "new -C nowhere --name REPORT --date 01-01-26 --odometer 1|1|REPORT"
    "new -C nowhere --name 'A B C' --date 01-01-26 --odometer 1|1|one blank"
    "import gas -C van nodate.csv|1|has no date"
)
for refusal in "${refusals[@]}"; do
    IFS='|' read -r words status text <<<"$refusal"
    before=$(state van)
    eval "\"$RPT1\" $words" > out 2> err
    got=$?
    [ "$got" = "$status" ] || fail "rpt1 $words: status $got, not $status: $(cat err)"
    grep -qF -- "$text" out err || fail "rpt1 $words: no \"$text\" in $(cat out err)"
    [ "$(state van)" = "$before" ] || fail "rpt1 $words changed a file"
done
[ -e nowhere ] && fail "a refused new made its folder"
# new takes no --cut: its refusal of a long description does not offer one.
"$RPT1" new -C nowhere --name VAN --date 01-01-26 --odometer 1 --maint 'K=ACCESSORY PARTS ETC' 2> err
grep -qF -- "--maint K is 19 characters, its field 13" err && ! grep -qF -- "--cut" err ||
    fail "new's refusal of a long description: $(cat err)"
[ -e nowhere ] && fail "a refused new made its folder"
# A refused removal shows no record as being removed.
for record in 1 99; do
    "$RPT1" remove gas -C van --record $record > out 2> /dev/null
    [ -s out ] && fail "remove --record $record refused, yet: $(cat out)"
done

# Never through a link, never into a hard-linked log, never a read-only one.
mkdir guard && cp van/* guard/ && rm guard/*.bak guard/*.keep
mv guard/VAN.GAS guard/real.gas && ln -s real.gas guard/VAN.GAS
"$RPT1" add gas -C guard --date 02-01-26 --odometer 2100 --gallons 1 --cost 1 2> err
[ $? = 1 ] && grep -q "Bad file name: VAN.GAS is a symbolic link" err || fail "a linked log: $(cat err)"
rm guard/VAN.GAS && ln guard/real.gas guard/VAN.GAS
"$RPT1" add gas -C guard --date 02-01-26 --odometer 2100 --gallons 1 --cost 1 2> err
[ $? = 1 ] && grep -q "Bad file name: VAN.GAS has 2 names (a hard link)" err || fail "a hard-linked log: $(cat err)"
rm guard/real.gas && chmod a-w guard/VAN.GAS
if [ "$(id -u)" != 0 ]; then
    "$RPT1" add gas -C guard --date 02-01-26 --odometer 2100 --gallons 1 --cost 1 2> err
    [ $? = 1 ] && grep -q "Disk Write Protect" err || fail "a read-only log: $(cat err)"
elif mkdir readonly && mount -t tmpfs -o size=1m tmpfs readonly 2>/dev/null; then
    # root writes any file: a read-only file system stands for the read-only log
    cp guard/* readonly/ && mount -o remount,ro readonly
    before=$(state readonly)
    "$RPT1" add gas -C readonly --date 02-01-26 --odometer 2100 --gallons 1 --cost 1 2> err
    status=$?
    [ "$(state readonly)" = "$before" ] || fail "a read-only log book changed"
    umount readonly
    [ $status = 1 ] && grep -q "Disk Write Protect" err || fail "a read-only log: $(cat err)"
fi

# A long import killed at any moment, or cut short by the file-size limit:
# the log is the old one or the new one, and check passes.
python3 - <<'EOF' > long.csv
print("Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes")
print("2026-02-01,2000,0,0,TRUE,,A,CASH,")
for i in range(30000):
    day = 20454 + i // 4  # days from 1970: 2026-01-01 onwards, four fill-ups a day
    import datetime
    d = datetime.date(1970, 1, 1) + datetime.timedelta(days=day + 31)
    print(f"{d.isoformat()},{2100 + i * 10},1.5,4.5,TRUE,6.7,B,VISA,ROW {i}")
EOF
old=$(md5sum < van/VAN.GAS)
"$RPT1" import gas -C van long.csv --dry-run > /dev/null || fail "dry run of the long import"
expected_new=""
for delay in 0.02 0.05 0.1 0.2 0.4; do
    "$RPT1" import gas -C van long.csv > /dev/null 2>&1 &
    sleep $delay
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    now=$(md5sum < van/VAN.GAS)
    if [ "$now" != "$old" ]; then
        [ "$(stat -c %s van/VAN.GAS)" = $(( 30007 * 128 )) ] || fail "a torn log after kill -9 ($delay s)"
        expected_new=$now
        cp van/VAN.GAS.keep van/VAN.GAS
    fi
    "$RPT1" check -C van > /dev/null || fail "check after kill -9 ($delay s)"
done
(ulimit -f 1000; "$RPT1" import gas -C van long.csv > /dev/null 2> err)
[ $? = 1 ] && grep -q "Disk full" err || fail "the file-size limit: $(cat err)"
[ "$(md5sum < van/VAN.GAS)" = "$old" ] || fail "a full disk changed the log"
ls -A van | grep -q rpt1- && fail "a temporary file left behind: $(ls -A van)"
"$RPT1" import gas -C van long.csv > /dev/null || fail "the long import"
[ -z "$expected_new" ] || [ "$(md5sum < van/VAN.GAS)" = "$expected_new" ] || fail "not the log of the whole import"
"$RPT1" check -C van | grep -v "note:" && fail "check after the long import"
cmp -s van/VAN.GAS.bak van/VAN.GAS.keep || fail "the .bak is not the earlier log"

# Two writers at once: both records are there.
"$RPT1" add maint -C van --date 03-01-26 --description ONE --cost 1 --code H > /dev/null &
"$RPT1" add maint -C van --date 03-01-26 --description TWO --cost 2 --code H > /dev/null &
wait
"$RPT1" export maint -C van | tr -d '\r' | grep -c "^2026-03-01,,\(ONE\|TWO\)," | grep -qx 2 || fail "two writers: one record lost"
# A writer that holds the lock: the next one waits 10 s, then gives up.
flock van sleep 12 &
sleep 0.3
start=$(date +%s)
"$RPT1" add maint -C van --date 03-02-26 --description THREE --cost 1 --code H > /dev/null 2> err
[ $? = 1 ] && grep -q "Device Timeout: another rpt1 is changing this log book" err || fail "the lock: $(cat err)"
[ $(( $(date +%s) - start )) -ge 9 ] || fail "the second writer did not wait"
wait
echo "log writing: ok"
