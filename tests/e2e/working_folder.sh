#!/usr/bin/env bash
# Every subcommand reads and writes its vehicles' folders by descriptor: the
# working folder never changes (no chdir or fchdir, by strace), a relative -o
# counts from where rpt1 started, a change's files land in the vehicle's
# folder alone, and a fleet tells a vehicle of "." by the starting folder.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
DEMO=${DEMO:?the demo vehicle}
command -v strace > /dev/null || { echo "working folder: no strace (scripts/install-deps test installs it)"; exit 77; }
strace -qq -o /dev/null true 2> /dev/null || { echo "working folder: strace cannot trace here"; exit 77; }
WORK=$(mktemp -d /tmp/rpt1-working-folder-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$WORK/start/out" "$WORK/ford" "$WORK/fleet/ford2"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford/"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/fleet/ford2/"
cd "$WORK/start" || exit 1

# traced STATUS WORDS...: rpt1 WORDS ends with STATUS and changes no folder.
traced() {
    local expected=$1
    shift
    # A sanitizer's leak check cannot run under ptrace: the leaks are other tests' to find.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -qq -o "$WORK/trace" -e trace=chdir,fchdir "$RPT1" "$@" > "$WORK/out" 2> "$WORK/err"
    local status=$?
    [ $status = "$expected" ] || fail "rpt1 $*: status $status: $(head -3 "$WORK/err")"
    ! grep -q 'chdir(' "$WORK/trace" || fail "rpt1 $* changed the working folder: $(grep 'chdir(' "$WORK/trace" | head -3)"
}

VAN="-C ../van --date 12-09-26 --odometer 1583.2 --gallons 11.4 --cost 39.90"
traced 0 report gas -C ../ford -o out/gas.txt
traced 0 report maint -C ../ford --format pdf -o out/maint.pdf
traced 0 export gas -C ../ford -o out/fuel.csv
traced 0 summary -C ../ford ../fleet/ford2 -o out/summary.txt
traced 0 chart costs -C ../ford ../fleet/ford2 -o out/costs.svg
traced 0 history -C ../ford -o out/history.pdf
traced 0 list maint -C ../fleet/ford2
traced 0 check -C ../ford
traced 1 due -C ../ford ../fleet/ford2 --on 2026-06-01 -o out/due.csv
traced 0 new -C ../van --name VAN --date 2026-12-01 --odometer 1250
traced 0 add gas $VAN
traced 0 edit gas -C ../van --record 2 --cost 41.90
traced 0 import gas -C ../van out/fuel.csv --skip-bad
traced 0 remove gas -C ../van --last
traced 0 due --init -C ../van
traced 1 report gas -C ../nowhere
traced 1 summary -C ../ford ../fleet/ford2 -o ../ford/FORD.MNT
[ "$(cat "$WORK/err")" = "rpt1: Bad file name: ../ford/FORD.MNT is the maintenance log itself; the report would overwrite it" ] ||
    fail "the fleet's output into a log: $(cat "$WORK/err")"
for file in gas.txt maint.pdf fuel.csv summary.txt costs.svg history.pdf due.csv; do
    [ -s "out/$file" ] || fail "out/$file was not written where rpt1 started"
done
[ "$(ls -A "$WORK/start")" = out ] || fail "the starting folder holds more than out/: $(ls -A "$WORK/start")"
[ "$(ls -A "$WORK/van" | sort | tr '\n' ' ')" = "VAN.GAS VAN.GAS.bak VAN.MNT VEHICLE.CTL rpt1.toml " ] ||
    fail "the van's folder: $(ls -A "$WORK/van")"
[ "$("$RPT1" report gas -C out 2>&1)" = "rpt1: File not found: no VEHICLE.CTL in $(realpath out)" ] ||
    fail "a folder without a log book is named by its path: $("$RPT1" report gas -C out 2>&1)"

# Two vehicles of one name told apart by their folders' names, "." by the
# folder rpt1 started in, whichever vehicle is read last.
cd "$WORK/ford" || exit 1
for words in "summary" "due --on 2026-06-01"; do
    "$RPT1" $words -C . ../fleet/ford2 > "$WORK/out" 2> "$WORK/err"
    grep -q "^FORD (ford):" "$WORK/out" && grep -q "^FORD (ford2):" "$WORK/out" ||
        fail "$words: the vehicles' labels: $(grep '^FORD' "$WORK/out")"
done
echo "working folder: ok"
