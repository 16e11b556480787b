#!/usr/bin/env bash
# Standard output or standard error redirected into a log book's file: every
# subcommand the help lists, its help or a usage error, into every kind of the
# log book's files in each letter case from the vehicle's folder, and into
# each kind with the folder named by -C, with no folder named at all and
# through a hard link. Each run ends with
# status 1 before a byte is written: the file keeps its bytes, and a refused
# standard error leaves standard output empty too. Four subcommands run at
# once, each in folders of its own.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
DEMO=${DEMO:?the demo vehicle}
WORK=$(mktemp -d /tmp/rpt1-streams-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
    [ $failures -lt 20 ] || exit 1
}

subcommands=$("$RPT1" --help | awk '$0 == "Subcommands:" { s = 1; next } s && NF == 0 { exit } s { print $1 }')
[ "$(wc -w <<<"$subcommands")" -ge 11 ] || { echo "FAIL: no subcommands in the help" >&2; exit 1; }

# The log book's files of a folder, named in one letter case: the vehicle's
# logs, their backups, the control file, the settings, and another vehicle's
# fuel log and maintenance log backup beside them.
kinds="FORD.GAS FORD.MNT FORD.GAS.bak FORD.MNT.bak VEHICLE.CTL rpt1.toml VAN.GAS VAN.MNT.bak"
in_case() {  # in_case upper|lower|mixed NAME
    case $1 in
        upper) tr '[:lower:]' '[:upper:]' <<<"$2" ;;
        lower) tr '[:upper:]' '[:lower:]' <<<"$2" ;;
        mixed) sed -E 's/([A-Za-z])([A-Za-z0-9]*)/\U\1\L\2/g' <<<"$2" ;;  # Ford.Gas.Bak
    esac
}
cases="upper lower mixed"
declare -A named  # named[letters,NAME]: NAME in that letter case
for letters in $cases; do
    for name in $kinds; do named[$letters,$name]=$(in_case "$letters" "$name"); done
done
# folders BASE: the vehicle's folder in each letter case under BASE, a copy of
# each to compare with, and a folder elsewhere.
folders() {
    local base=$1 letters car name target
    for letters in $cases; do
        car="$base/car-$letters"
        mkdir -p "$car"
        cp "$DEMO/VEHICLE.CTL" "$car/${named[$letters,VEHICLE.CTL]}"
        for name in $kinds; do
            target="$car/${named[$letters,$name]}"
            [ -e "$target" ] && continue
            case $name in
                *.GAS*) cp "$DEMO/FORD.GAS" "$target" ;;
                *.MNT*) cp "$DEMO/FORD.MNT" "$target" ;;
                rpt1.toml) printf '[due]\n' > "$target" ;;
            esac
        done
        cp -r "$car" "$car.orig"
    done
    mkdir "$base/elsewhere"
}

# expect_refused WHERE STREAM FILE WORDS... : rpt1 WORDS run in WHERE with
# STREAM (1 or 2) appended to FILE.
expect_refused() {
    local where=$1 stream=$2 file=$3
    shift 3
    local status lines
    cd "$where" || exit 1
    if [ "$stream" = 1 ]; then
        "$RPT1" "$@" >> "$file" 2> "$base/err"
    else
        "$RPT1" "$@" 2>> "$file" > "$base/out"
    fi
    status=$?
    cd "$base" || exit 1
    local what="rpt1 $* $stream>>$file (in ${where#"$WORK"/})"
    [ $status = 1 ] || fail "$what: status $status"
    if [ "$stream" = 1 ]; then
        mapfile -t lines < "$base/err"
        [ ${#lines[@]} = 1 ] &&
            [[ ${lines[0]} =~ ^rpt1:\ Bad\ file\ name:\ standard\ output\ is\ .*\;\ nothing\ is\ written\ into\ it$ ]] ||
            fail "$what: ${lines[*]:0:3}"
    else
        [ -s "$base/out" ] && fail "$what: wrote to standard output"
    fi
}

# Every file of every folder as it was: nothing written into any of them.
check_untouched() {
    local letters
    for letters in $cases; do
        diff -r "$base/car-$letters" "$base/car-$letters.orig" > /dev/null || fail "after $1: car-$letters changed"
    done
}

# What each stream gets before any guard would: the help on standard output,
# a usage error on standard error.
words_for() { if [ "$1" = 1 ]; then echo --help; else echo --no-such-option; fi; }
# refused_everywhere SUBCOMMAND: its runs into every file, in folders of its
# own under $WORK/SUBCOMMAND; fails with the count of its failures.
refused_everywhere() {
    local subcommand=$1 stream words letters name file car
    base="$WORK/$subcommand"
    mkdir "$base" && folders "$base"
    for stream in 1 2; do
        words=$(words_for $stream)
        # Every kind of file in every letter case, the vehicle's folder the current one.
        for letters in $cases; do
            for name in $kinds; do
                expect_refused "$base/car-$letters" $stream "${named[$letters,$name]}" $subcommand $words
            done
        done
        # Found by where it is: every kind, in one letter case.
        car="$base/car-mixed"
        for name in $kinds; do
            file=${named[mixed,$name]}
            # The folder is named on the command line.
            expect_refused "$base/elsewhere" $stream "$car/$file" $subcommand -C "$car" $words
            # No folder named: the file is named as a log book's in a folder
            # that holds VEHICLE.CTL.
            expect_refused "$base/elsewhere" $stream "$car/$file" $subcommand $words
        done
        # A hard link elsewhere to a log of a folder the words name.
        ln -f "$car/${named[mixed,VAN.GAS]}" "$base/elsewhere/link.txt"
        expect_refused "$base/elsewhere" $stream link.txt $subcommand "--folder=$car" $words
    done
    check_untouched "rpt1 $subcommand"
    [ $failures = 0 ]
}
running=0
for subcommand in $subcommands; do
    if [ $running = 4 ]; then
        wait -n || failures=$((failures + 1))
        running=$((running - 1))
    fi
    refused_everywhere "$subcommand" &
    running=$((running + 1))
done
while [ $running -gt 0 ]; do
    wait -n || failures=$((failures + 1))
    running=$((running - 1))
done

# A name of the log book's in a folder without VEHICLE.CTL that no word names
# is only a file: the help goes into it.
mkdir "$WORK/elsewhere"
"$RPT1" summary --help >> "$WORK/elsewhere/NOTES.GAS" || fail "help into a file elsewhere: status $?"
[ -s "$WORK/elsewhere/NOTES.GAS" ] || fail "help into a file elsewhere: nothing written"
[ $failures = 0 ] || exit 1
echo "stream_guard: ok"
