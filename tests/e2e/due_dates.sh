#!/usr/bin/env bash
# The demo vehicle's due dates for every second day of 2025 to 2027: none falls
# before the service it follows (its maintenance odometers run about 2,000
# miles behind its fuel log's), in the CSV and in the table.
source "$(dirname "$0")/lib.sh"
demo_vehicle
python3 - "$RPT1" "$WORK" <<'PY' || fail "a due date before its service"
import concurrent.futures, csv, datetime, io, subprocess, sys
rpt1, folder = sys.argv[1:3]
first = datetime.date(2025, 1, 1)
days = [first + datetime.timedelta(days=n) for n in range(0, (datetime.date(2027, 12, 31) - first).days + 1, 2)]
def rows(day):
    run = subprocess.run([rpt1, "due", "-C", folder, "--on", day.isoformat(), "--format", "csv"],
                         capture_output=True, text=True)
    assert run.returncode in (0, 1), (day, run.returncode, run.stderr)
    return day, list(csv.DictReader(io.StringIO(run.stdout)))
checked = 0
with concurrent.futures.ThreadPoolExecutor(4) as pool:
    for day, listed in pool.map(rows, days):
        for row in listed:
            if row["DueDate"]:
                assert row["DueDate"] >= row["LastDate"], (day.isoformat(), row)
                checked += 1
assert checked > 1500, checked
PY
# The table of 2026-12-01: accessories last done on 2026-09-12 are due after it.
"$RPT1" due -C "$WORK" --on 2026-12-01 > out; status=$?
[ $status = 1 ] || fail "due --on 2026-12-01 ends with $status"
line=$(grep " K ACCESSORIES " out) || fail "no line of K: $(cat out)"
read -r _ _ _ last _ due _ <<<"$line"
[[ "$due" > "$last" ]] || fail "K is due on $due, before its service of $last"
echo "due dates: ok"
