#!/usr/bin/env bash
# The real binary with arguments: its statuses, what goes to standard output
# and standard error, a pipe that closes early, and the folder left as it was.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
WORK=$(mktemp -d /tmp/rpt1-cli-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK"/
mkdir "$WORK/empty"

"$RPT1" report gas -C "$WORK" > "$WORK/out" 2> "$WORK/err" || fail "report gas: status $?"
[ "$(sed -n 2p "$WORK/out")" = "MARVAL LEDGERCO                  ** GAS-LOG **                       FORD    " ] ||
    fail "not the report's title line"
grep -q $'\r' "$WORK/out" && fail "plain text has CR"
[ -s "$WORK/err" ] && fail "report gas wrote to standard error"

"$RPT1" report gas --page-length 5 > "$WORK/out" 2> "$WORK/err"
[ $? = 2 ] || fail "a refused page length is not status 2"
[ "$(wc -l < "$WORK/err")" = 2 ] || fail "not a message and a usage line: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "a refusal wrote to standard output"

"$RPT1" export gas -C "$WORK/empty" -o "$WORK/empty/fuel.csv" 2> "$WORK/err"
[ $? = 1 ] || fail "a folder without VEHICLE.CTL is not status 1"
grep -qx "File not found" "$WORK/err" || fail "no failure text: $(cat "$WORK/err")"
[ -z "$(ls "$WORK/empty")" ] || fail "a failed export created $(ls "$WORK/empty")"

# A reader that stops early ends the report quietly.
"$RPT1" report maint -C "$WORK" --page-length 22 2> "$WORK/err" | head -1 > /dev/null
[ -s "$WORK/err" ] && fail "a closed pipe gave a message: $(cat "$WORK/err")"

for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
    cmp -s "$WORK/$file" "$DEMO/$file" || fail "$file changed"
done
echo "command line: ok"
