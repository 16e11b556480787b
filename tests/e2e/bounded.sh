#!/usr/bin/env bash
# Work with a bound: a CSV to import and every file check reads are regular
# files of at most 64 MiB, refused before they are read; standard input is read
# up to as much. The drawing libraries write nothing of their own on standard
# error, whatever fails. A chart is written from a folder at any depth.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
DEMO=${DEMO:?the demo vehicle}
WORK=$(mktemp -d /tmp/rpt1-bounded-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK"/
cd "$WORK" || exit 1

# A sanitizer's build says nothing of its suppressions: standard error is read here.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
# A sanitizer's build reserves its shadow memory beyond any small address
# space, and needs descriptors of its own to check and report.
memory=400000 descriptors="8 9 10 11 12 13 14 16"
nm -D "$RPT1" 2>/dev/null | grep -q ' __asan_init' && memory=unlimited descriptors=""
# expect_refused DETAIL COMMAND... : status 1 and the one line.
expect_refused() {
    local detail=$1
    shift
    # A memory limit far below what reading without end would take.
    (ulimit -v $memory; "$@") > out 2> err
    local status=$?
    [ $status = 1 ] || fail "$*: status $status ($(head -2 err))"
    [ "$(cat err)" = "rpt1: Bad file name: $detail" ] || fail "$*: $(head -3 err)"
}
logs_unchanged() {
    cmp -s FORD.GAS "$DEMO/FORD.GAS" && cmp -s FORD.MNT "$DEMO/FORD.MNT" || fail "$1: a log changed"
}
truncate -s 65M huge.csv
mkfifo fifo.csv
expect_refused "/dev/zero is not a regular file" "$RPT1" import gas /dev/zero
expect_refused "fifo.csv is not a regular file" "$RPT1" import maint fifo.csv
expect_refused "huge.csv holds more than 64 MiB, more than any log book's file; nothing was read" \
    "$RPT1" import gas huge.csv
expect_refused "standard input holds more than 64 MiB, more than any log book's file; nothing was read" \
    sh -c "exec \"\$0\" import gas - < /dev/zero" "$RPT1"
expect_refused "standard input holds more than 64 MiB, more than any log book's file; nothing was read" \
    sh -c "cat huge.csv | exec \"\$0\" import maint -" "$RPT1"
logs_unchanged "a refused import"
# Standard input within the bound is read as a file is.
"$RPT1" export gas -o fuel.csv || fail "export gas: status $?"
"$RPT1" import gas --dry-run fuel.csv > from-file 2>&1
"$RPT1" import gas --dry-run - < fuel.csv 2>&1 | sed 's/^rpt1: -: /rpt1: fuel.csv: /' > from-input  # named as given
[ -s from-file ] && cmp -s from-file from-input || fail "the CSV on standard input is not read as the file: $(diff from-file from-input | head -5)"

# check: a log that is a link to a device, a FIFO or past the bound.
for log in FORD.GAS FORD.MNT; do
    mv $log $log.keep
    ln -s /dev/zero $log
    expect_refused "$log is not a regular file" "$RPT1" check
    rm $log && mkfifo $log
    expect_refused "$log is not a regular file" "$RPT1" check
    rm $log && cp $log.keep $log && truncate -s 65M $log
    expect_refused "$log holds more than 64 MiB, more than any log book's file; nothing was read" "$RPT1" check
    mv $log.keep $log
done
logs_unchanged "check"

# The drawing libraries' own messages: none, out of descriptors or with a
# configuration fontconfig warns of; rpt1's one line says what failed.
printf '<?xml version="1.0"?>\n<fontconfig><bogus/><include ignore_missing="yes">/etc/fonts/fonts.conf</include></fontconfig>\n' > fonts.conf
FONTCONFIG_FILE=$WORK/fonts.conf "$RPT1" chart economy -o e.png 2> err || fail "a chart with fontconfig warning: status $?"
[ -s err ] && fail "fontconfig wrote to standard error: $(head -3 err)"
for most in $descriptors; do
    (ulimit -n $most; exec "$RPT1" history -o h.pdf) 2> err
    status=$?
    if [ $status != 0 ]; then
        [ "$(wc -l < err)" = 1 ] && grep -q '^rpt1: ' err ||
            fail "history with $most descriptors: status $status and not one line: $(head -4 err)"
    else
        [ -s err ] && fail "history with $most descriptors: $(head -4 err)"
    fi
done

# A chart of two vehicles from a folder deeper than a path may be long.
mkdir van && cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT van/
deep=$WORK
for i in $(seq 45); do
    name=$(printf 'level%095d' "$i")
    mkdir "$name" && cd "$name" || fail "no folder $i deep"
done
[ ${#PWD} -gt 4096 ] || fail "not deeper than a path may be long: ${#PWD}"
"$RPT1" chart costs -C "$deep" "$deep/van" -o costs.png 2> "$deep/err" || fail "chart from a deep folder: $(head -c 300 "$deep/err")"
[ -s costs.png ] || fail "no chart written in the deep folder"
"$RPT1" summary -C "$deep" "$deep/van" -o fleet.txt 2> "$deep/err" || fail "summary from a deep folder: $(head -c 300 "$deep/err")"
cd "$deep" || exit 1
echo "bounded: ok"
