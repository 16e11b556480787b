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
grep -qx "rpt1: File not found: no VEHICLE.CTL in $WORK/empty" "$WORK/err" ||
    fail "not the one-line failure: $(cat "$WORK/err")"
(cd "$WORK/empty" && "$RPT1" report maint 2> "$WORK/err")
[ $? = 1 ] || fail "the current folder without VEHICLE.CTL is not status 1"
grep -qx "rpt1: File not found: no VEHICLE.CTL in $WORK/empty (give the vehicle's folder with -C DIR)" \
    "$WORK/err" || fail "no advice to give -C: $(cat "$WORK/err")"

# Usage errors: one problem line and the usage line, status 2; words in the order given.
"$RPT1" report gas --year 2025 > "$WORK/out" 2> "$WORK/err"
[ $? = 2 ] || fail "an unknown option is not status 2"
[ "$(head -1 "$WORK/err")" = "rpt1: unknown option --year; unexpected argument 2025" ] ||
    fail "unknown words: $(cat "$WORK/err")"
"$RPT1" report 2> "$WORK/err"
[ "$(head -1 "$WORK/err")" = "rpt1 report: say which report: gas or maint" ] ||
    fail "no report named: $(cat "$WORK/err")"
"$RPT1" report gas --paid $'\e[2J\a\x01' 2> "$WORK/err"
[ $? = 2 ] || fail "a refused code is not status 2"
grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$WORK/err" && fail "a control character echoed: $(cat -v "$WORK/err")"
grep -qF 'no code \e' "$WORK/err" || fail "ESC not escaped: $(cat -v "$WORK/err")"

# Standard output that cannot be written: status 1 and what failed.
for args in "--help" "--version" "report gas --help" "report gas -C $WORK" "export maint -C $WORK"; do
    "$RPT1" $args > /dev/full 2> "$WORK/err"
    [ $? = 1 ] || fail "rpt1 $args >/dev/full is not status 1"
    grep -qF "standard output: no space left on the device" "$WORK/err" ||
        fail "rpt1 $args >/dev/full: $(cat "$WORK/err")"
done
[ -z "$(ls "$WORK/empty")" ] || fail "a failed export created $(ls "$WORK/empty")"

# A reader that stops early ends the report quietly.
"$RPT1" report maint -C "$WORK" --page-length 22 2> "$WORK/err" | head -1 > /dev/null
[ -s "$WORK/err" ] && fail "a closed pipe gave a message: $(cat "$WORK/err")"

for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
    cmp -s "$WORK/$file" "$DEMO/$file" || fail "$file changed"
done
echo "command line: ok"
