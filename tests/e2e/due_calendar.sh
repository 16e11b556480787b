#!/usr/bin/env bash
# `rpt1 due --format ics`: the calendar read back by a calendar parser, one
# all-day event for each code with a due date, the past ones on the day the
# file is written, each vehicle's of several in one calendar, the texts as
# UTF-8, escaped and folded, and the same UIDs when the file is written again.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/a" "$WORK/b"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/a/"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/b/"
# A vehicle whose code G holds code page 437 letters and the calendar's separators.
"$RPT1" new -C "$WORK/van" --name VAN --date 2026-01-01 --odometer 1000 --maint 'G=CAFÉ, ÖL; X\' >/dev/null || fail "new"
"$RPT1" add gas -C "$WORK/van" --date 2026-06-01 --odometer 6000 --gallons 10 --cost 30 >/dev/null || fail "add gas"
"$RPT1" add maint -C "$WORK/van" --date 2026-05-01 --odometer 5000 --code G --cost 40 \
    --description 'ÖLWECHSEL, 5W30; ÉTÉ' >/dev/null || fail "add maint"
printf '[due]\nG = { months = 2 }\nH = { miles = 3000 }\n' > "$WORK/van/rpt1.toml"
before=$(cat "$WORK"/a/FORD.* "$WORK/van"/VAN.* | md5sum)

cd "$WORK"
"$RPT1" due -C a b van --on 2027-01-03 -o due.ics
status=$?
[ $status = 1 ] || fail "due -o due.ics ended with status $status (something is due)"
[ "$(cat "$WORK"/a/FORD.* "$WORK/van"/VAN.* | md5sum)" = "$before" ] || fail "a log changed"
# The list as text, for what the calendar must hold.
"$RPT1" due -C a b van --on 2027-01-03 --format csv -o due.csv
cp due.ics first.ics
sleep 1
"$RPT1" due -C a b van --on 2027-01-03 --format ics -o again.ics

# Debian's python3, which python3-icalendar is installed for.
/usr/bin/python3 - "$WORK" <<'PY' || fail "the calendar"
import csv, sys
from datetime import date, timedelta
from icalendar import Calendar
work = sys.argv[1]
raw = open(f"{work}/due.ics", "rb").read()
lines = raw.split(b"\r\n")
assert lines[-1] == b"", "the file does not end with CR LF"
for line in lines[:-1]:
    assert b"\n" not in line and b"\r" not in line, f"a bare line end in {line!r}"
    assert len(line) <= 75, f"{len(line)} octets: {line!r}"
    line.decode("utf-8")  # no sequence split across a fold
assert any(line.startswith(b" ") for line in lines), "nothing was folded"

def events(name):
    calendar = Calendar.from_ical(open(f"{work}/{name}", "rb").read())
    assert str(calendar["VERSION"]) == "2.0" and "PRODID" in calendar
    return {str(e["UID"]): e for e in calendar.walk("VEVENT")}

first, again = events("due.ics"), events("again.ics")
assert set(first) == set(again), "the UIDs changed between runs"
assert len(set(first)) == len(first)

rows = [r for r in csv.DictReader(open(f"{work}/due.csv", encoding="utf-8")) if r["DueDate"] and r["Code"] != "other"]
today = date(2027, 1, 3)
expected = {}
for r in rows:
    label = r["Vehicle"]
    uid = "rpt1-due-" + r["Code"] + "-" + "".join(c if c.isalnum() or c in "._-" else "%%%02X" % ord(c) for c in label) + "@rpt1"
    expected[uid] = r
assert set(expected) == set(first), f"{sorted(first)} != {sorted(expected)}"
assert "rpt1-due-G-FORD%20%28a%29@rpt1" in first and "rpt1-due-G-VAN@rpt1" in first, sorted(first)
for uid, r in expected.items():
    e = first[uid]
    due = date.fromisoformat(r["DueDate"])
    start = e.decoded("DTSTART")
    assert type(start) is date, f"{uid}: not all-day: {start!r}"
    assert start == max(due, today), f"{uid}: on {start}, due {due}"
    assert e.decoded("DTEND") == start + timedelta(days=1)
    assert e.decoded("DTSTAMP").tzinfo is not None, "DTSTAMP is not UTC"
    word = "overdue" if r["State"] == "OVERDUE" else "due"
    assert str(e["SUMMARY"]) == f'{r["Vehicle"]}: {r["Description"]} {word}', str(e["SUMMARY"])
    text = str(e["DESCRIPTION"])
    assert text.startswith(f'Last service {r["LastDate"]}'), text
    assert f'Due {r["DueDate"]}' in text, text
    if r["DistanceLeft"]:
        left = float(r["DistanceLeft"])
        whole = int(abs(left) + 0.5)  # as the list rounds, a half away from 0
        assert (f"{whole:,} miles over" if left < 0 else f"{whole:,} miles left") in text, text
    assert text.endswith(f'{r["State"]} on 2027-01-03'), text

van = first["rpt1-due-G-VAN@rpt1"]
assert str(van["SUMMARY"]) == "VAN: CAFÉ, ÖL; X\\ overdue", str(van["SUMMARY"])
assert "ÖLWECHSEL, 5W30; ÉTÉ" in str(van["DESCRIPTION"])
assert "Every 2 months (rpt1.toml)" in str(van["DESCRIPTION"])
assert b"SUMMARY:VAN: CAF\xc3\x89\\, \xc3\x96L\\; X\\\\ overdue" in raw, "not escaped as RFC 5545 says"
PY
# The calendar may be no file of any of the vehicles' log books.
for log in a/FORD.MNT b/FORD.GAS van/VAN.MNT; do
    out=$("$RPT1" due -C a b van --format ics -o "$log" 2>&1)
    [ $? = 1 ] && [[ $out == "rpt1: Bad file name: "* ]] || fail "-o $log: $out"
done
[ "$(cat "$WORK"/a/FORD.* "$WORK/van"/VAN.* | md5sum)" = "$before" ] || fail "a log changed"
cmp -s "$DEMO/FORD.GAS" b/FORD.GAS || fail "b/FORD.GAS changed"
echo "due calendar: ok"
