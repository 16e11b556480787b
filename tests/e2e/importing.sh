#!/usr/bin/env bash
# import as the real binary runs it, on the trackers' real exports and on
# files that show one case each: the source found and said, the first fill-up
# as the baseline, missed fill-ups, one day's rows, several cars, a refused
# row alone, a sync by re-import, and export -> import giving back the records.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
MAKE_DEMO=${MAKE_DEMO:?path of make_demo}
DEMO=${DEMO:?the demo vehicle}
FIX=$(cd "$(dirname "$0")/../fixtures/imports" && pwd)
WORK=$(mktemp -d /tmp/rpt1-importing-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$WORK" || exit 1
state() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(md5sum < "$f")"; done); }
# The export's rows without the header, CR LF as LF.
rows() { "$RPT1" export "$1" -C "$2" | tr -d '\r' | tail -n +2; }
# One vehicle: new, with its opening reading.
book() { "$RPT1" new -C "$1" --name "$1" --date "$2" --odometer "$3" > /dev/null || fail "new $1"; }
economy() { "$RPT1" summary -C "$1" | awk -v y="$2" '$1 == y { print $7; exit }'; }

# Fuelly's web export, newest first, two fill-ups on 2019-09-12, started as a
# Fuelly user starts: the log opened at the first fill-up's odometer. That
# fill-up is the baseline (record 1), not 10.95 gallons over no miles.
book acc 2019-05-01 481
"$RPT1" import gas -C acc "$FIX/fuelly/accord_fuelups.csv" > out 2> err || fail "fuelly import: $(cat err)"
grep -qx "rpt1: $FIX/fuelly/accord_fuelups.csv: read as a Fuelly export" err || fail "no source said: $(cat err)"
grep -q "50 rows read, 50 added, 0 already present, 0 refused" out || fail "accord: $(tail -1 out)"
rows gas acc | head -1 | grep -q "^[0-9-]*,481,10.951,39.41,TRUE," || fail "the baseline: $(rows gas acc | head -1)"
[ "$(rows gas acc | grep -c ',481,')" = 1 ] || fail "a second record at 481"
rows gas acc | grep -A1 "^2019-09-12,7451," | tail -1 | grep -q "^2019-09-12,7867," || fail "one day's two fill-ups not in odometer order"
[ "$(economy acc All)" = 46.4 ] || fail "accord economy $(economy acc All), not 46.4"
before=$(state acc)
"$RPT1" import gas -C acc "$FIX/fuelly/accord_fuelups.csv" > out 2> /dev/null || fail "re-import"
grep -q "50 rows read, 0 added, 50 already present, 0 refused" out || fail "re-import: $(cat out)"
[ "$(state acc)" = "$before" ] || fail "a re-import changed the log book"

# CR-only line ends, M/d/yy, a missed and a partial fill-up: the fill-up after
# the gap is stored M with no MPG, left out of the glance's economy, exported
# as MissedFuelUp and read back as such.
book scion 2013-07-01 88
"$RPT1" import gas -C scion "$FIX/fuelly/scion_cr_fuelups.csv" > out 2> err || fail "scion: $(cat err)"
grep -q "45 rows read, 45 added, 0 already present, 0 refused" out || fail "scion: $(tail -1 out)"
grep -qx "record 37: 02-01-14     7927.0     5.7    M            18.93     A" out || fail "the missed fill-up: $(grep 02-01-14 out)"
grep -q "^record 11: 09-11-13     2251.0     5.9    N  " out || fail "the partial fill-up: $(grep 09-11-13 out)"
rows gas scion | grep -q "^2014-02-01,7927,5.67,18.93,TRUE,,A,CASH,,TRUE$" || fail "MissedFuelUp not exported"
[ "$(economy scion 2014)" = 28.7 ] || fail "2014 economy $(economy scion 2014): the tank across the gap pooled"
"$RPT1" export gas -C scion > scion.csv && book scion2 2013-01-01 0
"$RPT1" import gas -C scion2 scion.csv > /dev/null 2>&1 || fail "scion's export into a new book"
[ "$(rows gas scion2)" = "$(rows gas scion)" ] || fail "export -> import: the missed fill-up did not come back"

# "2013-03-11 3:14 PM", oldest first.
book truck 2013-03-11 50252
"$RPT1" import gas -C truck "$FIX/fuelly/tundra_ampm_fuelups.csv" > out 2> /dev/null || fail "tundra: $(cat out)"
grep -q "34 rows read, 34 added" out || fail "tundra: $(tail -1 out)"
rows gas truck | sed -n 2p | grep -q "^2013-03-15,50536,17.69,68.28," || fail "tundra's second row: $(rows gas truck | sed -n 2p)"

# Two cars in one file (MM-DD-YYYY): refused with their names, --skip-bad too; --car picks one.
book two 2012-01-01 0
before=$(state two)
for extra in "" --skip-bad; do
    "$RPT1" import gas -C two "$FIX/fuelly/two_cars_fuelups.csv" $extra > out 2> err
    [ $? = 1 ] && grep -q "holds the rows of 2 cars (--car NAME reads one): 2008 Nissan Altima, 2011 Nissan Quest 3.5SL" err ||
        fail "two cars ${extra}: $(cat err)"
    [ "$(state two)" = "$before" ] || fail "two cars ${extra}: written"
done
"$RPT1" import gas -C two "$FIX/fuelly/two_cars_fuelups.csv" --car "2011 nissan quest 3.5sl" > out 2> /dev/null ||
    fail "--car: $(cat out)"
grep -q "24 rows read, 12 added, 0 already present, 0 refused, 12 of other cars or kinds left out" out || fail "--car: $(tail -1 out)"
"$RPT1" import gas -C two "$FIX/fuelly/two_cars_fuelups.csv" --car Beetle 2> err
[ $? = 1 ] && grep -q 'holds no car "Beetle"; its cars: 2008 Nissan Altima, 2011 Nissan Quest 3.5SL' err || fail "--car Beetle: $(cat err)"

# LubeLogger: its fuel file is no maintenance file; service and tax records
# get their codes (--code overrides), their Notes kept in the description.
book lube 2020-05-01 204836
before=$(state lube)
"$RPT1" import maint -C lube "$FIX/lubelogger/gassample.csv" 2> err
[ $? = 1 ] && grep -q "holds the fuel log's headers of a LubeLogger export: rpt1 import gas reads it" err || fail "fuel into maint: $(cat err)"
[ "$(state lube)" = "$before" ] || fail "fuel into maint: written"
"$RPT1" import gas -C lube "$FIX/lubelogger/gassample.csv" > out 2> /dev/null || fail "lubelogger fuel: $(cat out)"
rows gas lube | tail -1 | grep -q "^2020-05-30,205056,11.913,25.72,TRUE,18.5," || fail "lubelogger fuel: $(rows gas lube)"
"$RPT1" import maint -C lube "$FIX/lubelogger/servicerecordsample.csv" 2> err
[ $? = 1 ] && grep -q "servicerecordsample.csv line 2: the description is 31 characters, its field 24 (--cut cuts it)" err ||
    fail "a note that does not fit: $(cat err)"
cp "$FIX/lubelogger/servicerecordsample.csv" ServiceRecords.csv
"$RPT1" import maint -C lube ServiceRecords.csv --cut > /dev/null 2>&1 || fail "service records"
rows maint lube | grep -q "^2020-01-01,45000,Test Description 1; Test,20.6,,20.6,A,CASH,G,OIL & LUBE,$" ||
    fail "a service record: $(rows maint lube)"
"$RPT1" import maint -C lube "$FIX/lubelogger/taxrecordsample.csv" --cut > /dev/null 2>&1 || fail "tax records"
rows maint lube | grep -q "^2020-01-02,,Test Description 2; Test,40.45,,40.45,A,CASH,N,REGISTRATION,$" ||
    fail "a tax record: $(rows maint lube)"
cp "$FIX/lubelogger/servicerecordsample.csv" RepairRecords.csv && sed -i 's/Test Description/Repair/' RepairRecords.csv
"$RPT1" import maint -C lube RepairRecords.csv --cut --code j > /dev/null 2>&1 || fail "repairs, --code"
rows maint lube | grep -q "^2020-01-01,45000,Repair 1; Test Note 1,20.6,,20.6,A,CASH,J,TUNE-UP,$" || fail "--code J: $(rows maint lube)"
"$RPT1" import maint -C lube RepairRecords.csv --cut > out 2> /dev/null && grep -q "2 already present" out || fail "repairs again"
# A server in a German locale, made here: 08.05.2020, "16,24 €", grouped thousands.
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes,Tags,extrafield_Station\r\n08.06.2020,205300,"9,5","1.016,24 \xe2\x82\xac",True,False,Autobahn,Urlaub,Aral\r\n' > de.csv
"$RPT1" import gas -C lube de.csv > out 2> err || fail "a German LubeLogger file: $(cat err)"
grep -qx "rpt1: de.csv: columns not stored: Tags, extrafield_Station" err || fail "the listed columns: $(cat err)"
rows gas lube | tail -1 | grep -q "^2020-06-08,205300,9.5,1016.24,TRUE,25.7,A,CASH,Autobahn,FALSE$" || fail "German numbers: $(rows gas lube | tail -1)"
# LubeLogger's MissedFuelUp: the fill-up after the gap stored M, no MPG.
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n6/20/2020,205800,10,30,True,True,\n' > missed.csv
"$RPT1" import gas -C lube missed.csv > out 2> /dev/null || fail "LubeLogger missed: $(cat out)"
grep -q "06-20-20   205800.0    10.0    M            30.00" out || fail "LubeLogger's MissedFuelUp: $(cat out)"
# Fuelly's services.csv (made here: no public one was found), into the maintenance log.
printf 'car_name, model, odometer, service_date, date_added, price, notes, services, tags\n"Van","Ford",205900,2020-06-25,2020-06-25 10:00,"$89.50","Synthetic","Oil Change",""\n' > services.csv
"$RPT1" import maint -C lube services.csv > /dev/null 2> err || fail "fuelly services: $(cat err)"
grep -q "read as a Fuelly export" err || fail "services.csv not read as Fuelly's: $(cat err)"
rows maint lube | grep -q "^2020-06-25,205900,Oil Change; Synthetic,89.5,,89.5,A,CASH,G,OIL & LUBE,$" || fail "a Fuelly service: $(rows maint lube)"
# The day first, as asked: 01/02/2020 is the 1st of February.
printf 'Date,Odometer,Description,Notes,Cost\n01/02/2020,50000,OIL,,5\n' > uk.csv
"$RPT1" import maint -C lube uk.csv --dates dmy > /dev/null 2>&1 && rows maint lube | grep -q "^2020-02-01,50000,OIL,5," || fail "--dates dmy"

# A row of one field more than its header (a decimal comma unquoted) is refused
# with its line; the others are read as they stand.
book shift 2026-01-01 1000
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n1/5/2026,1300,10,33.00,True,False,\n1/9/2026,1600,1,234.5,33.00,False,False,\n1/12/2026,1900,10,33.00,True,False,\n' > shifted.csv
"$RPT1" import gas -C shift shifted.csv --skip-bad > out 2> err || fail "shifted: $(cat err)"
grep -qx "rpt1: shifted.csv line 3: the row holds 8 fields, its header 7 (skipped)" err || fail "the shifted row: $(cat err)"
[ "$(rows gas shift | cut -d, -f2 | tr '\n' ' ')" = "1000 1300 1900 " ] || fail "shifted: $(rows gas shift)"

# rpt1's own format: a first row with fuel is a fill-up (a trimmed export, a
# newest-first file into a new book); only a row without fuel is an opening.
book trim 2025-01-01 41250
"$RPT1" export gas -C "$DEMO" | sed -n '1p;3,4p' > trimmed.csv
"$RPT1" import gas -C trim trimmed.csv > out 2> /dev/null || fail "trimmed: $(cat out)"
grep -q "2 rows read, 2 added, 0 already present, 0 refused" out || fail "trimmed: $(tail -1 out)"
book newest 2025-01-01 41250
{ sed -n 1p trimmed.csv; sed -n '2,3p' trimmed.csv | tac; } > newest.csv
"$RPT1" import gas -C newest newest.csv > out 2> /dev/null || fail "newest first: $(cat out)"
[ "$(rows gas newest | cut -d, -f2 | tr '\n' ' ')" = "41250 41568.9 41941.4 " ] || fail "newest first: $(rows gas newest)"

# One mistyped odometer (1090 between 1600 and 1900) refuses that row alone,
# named with both neighbours; --skip-bad leaves out exactly it: the first fill
# (1300) starts the chain (M, no MPG), then three fills at 30.
book typo 2026-01-01 1000
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull\n2026-01-05,1300,10,30,True\n2026-01-09,1600,10,30,True\n2026-01-12,1090,10,30,True\n2026-01-15,1900,10,30,True\n2026-01-19,2200,10,30,True\n' > typo.csv
before=$(state typo)
"$RPT1" import gas -C typo typo.csv > out 2> err
[ $? = 1 ] || fail "the typo: status"
[ "$(state typo)" = "$before" ] || fail "the typo: written"
grep -qx "rpt1: typo.csv line 4: the odometer 1090.0 is below line 3 (01-09-26, 1600.0): it goes between line 3 (01-09-26, 1600.0) and line 5 (01-15-26, 1900.0)" err ||
    fail "the typo's refusal: $(cat err)"
[ "$(grep -c 'line [0-9]*:' err)" = 1 ] || fail "more than the typo refused: $(cat err)"
"$RPT1" import gas -C typo typo.csv --skip-bad > out 2> /dev/null || fail "the typo, --skip-bad"
[ "$(rows gas typo | cut -d, -f2,6,10 | tr '\n' ' ')" = "1000,,FALSE 1300,,TRUE 1600,30,FALSE 1900,30,FALSE 2200,30,FALSE " ] ||
    fail "--skip-bad: $(rows gas typo)"
# On a tie the later row; the log's own records never.
book tie 2026-01-01 1000
"$RPT1" add gas -C tie --date 2026-01-20 --odometer 1600 --gallons 10 --cost 30 > /dev/null
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull\n2026-01-05,1500,10,30,True\n2026-01-06,1400,10,30,True\n2026-01-18,1700,10,30,True\n' > tie.csv
"$RPT1" import gas -C tie tie.csv --skip-bad > out 2> err || fail "tie: $(cat err)"
grep -q "line 3: the odometer 1400.0 is below line 2 (01-05-26, 1500.0)" err || fail "tie: not the later row: $(cat err)"
grep -q "line 4: the odometer 1700.0 is above record 2 (01-20-26, 1600.0): it goes between line 2 (01-05-26, 1500.0) and record 2" err ||
    fail "tie: the log's record refused: $(cat err)"
[ "$(rows gas tie | cut -d, -f2 | tr '\n' ' ')" = "1000 1500 1600 " ] || fail "tie: $(rows gas tie)"

# Rows of one day in odometer order, in import and in add.
book day 2026-01-01 1000
"$RPT1" add gas -C day --date 2026-01-10 --odometer 1400 --gallons 10 --cost 30 > /dev/null
"$RPT1" add gas -C day --date 2026-01-10 --odometer 1200 --gallons 5 --cost 15 > out 2>&1 || fail "add before on its day: $(cat out)"
[ "$(rows gas day | cut -d, -f2 | tr '\n' ' ')" = "1000 1200 1400 " ] || fail "add on one day: $(rows gas day)"

# Sync by re-import: a grown export adds its new rows; a row changed since is
# refused with both named; --quiet prints the records added alone.
book sync 2026-01-01 1000
printf 'Date,Odometer,FuelConsumed,Cost,IsFillToFull\n2026-01-05,1300,10,30,True\n2026-01-09,1600,10,30,True\n' > sync.csv
"$RPT1" import gas -C sync sync.csv > /dev/null 2>&1 || fail "sync: first import"
printf '2026-01-15,1900,10,30,True\n' >> sync.csv
"$RPT1" import gas -C sync sync.csv --quiet > out 2> err || fail "sync: $(cat err)"
[ "$(cat out)" = "record 4: 01-15-26     1900.0    10.0    Y    30.0    30.00     A" ] || fail "--quiet: $(cat out)"
[ -s err ] && fail "--quiet wrote to standard error: $(cat err)"
sed -i 's/^2026-01-09,1600,10,30/2026-01-09,1600,11,33/' sync.csv
before=$(state sync)
"$RPT1" import gas -C sync sync.csv > out 2> err
[ $? = 1 ] && grep -q "line 3: changed since it was imported: line 3 (01-09-26, 1600.0) and record 3: 01-09-26     1600.0    10.0" err ||
    fail "a changed row: $(cat err)"
[ "$(state sync)" = "$before" ] || fail "a changed row: written"

# What no source reads names the nearest and what it lacks.
printf 'When,Odometer,Litres\n2026-01-01,5,3\n' > odd.csv
"$RPT1" import gas -C sync odd.csv 2> err
[ $? = 1 ] && grep -q "odd.csv has no fuelup_date column of the nearest source, a Fuelly export (--source names one)" err ||
    fail "no source: $(cat err)"

# export -> import of the demo (blank lines, lower-case codes) and of generated
# logs of 3,000 and 32,767 records: the same records back.
for records in demo 3000 32767; do
    if [ $records = demo ]; then from=$DEMO; else from=gen$records && "$MAKE_DEMO" --records $records $from > /dev/null; fi
    "$RPT1" export gas -C $from > g.csv && "$RPT1" export maint -C $from > m.csv
    rm -rf back && "$RPT1" new -C back --name FORD --date 01-01-25 --odometer 0 > /dev/null || fail "new back"
    "$RPT1" import gas -C back g.csv > /dev/null 2>&1 && "$RPT1" import maint -C back m.csv > /dev/null 2>&1 ||
        fail "$records: the import of the export"
    "$RPT1" export gas -C back | cmp -s - g.csv || fail "$records: not the same fuel records"
    "$RPT1" export maint -C back | cmp -s - m.csv || fail "$records: not the same maintenance records"
    [ "$(stat -c %s back/FORD.MNT)" = "$(stat -c %s $from/FORD.MNT)" ] || fail "$records: maintenance records lost"
done
exit 0
