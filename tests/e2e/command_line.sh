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
reports=$("$RPT1" report --help | awk '$0 == "Subcommands:" { s = 1; next } s && NF == 0 { exit } s { print $1 }' |
          sed -e ':a;N;$!ba' -e 's/\n\([^\n]*\)$/ or \1/' -e 's/\n/, /g')  # "gas or maint"
[ "$(head -1 "$WORK/err")" = "rpt1 report: say which report: $reports" ] ||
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

# A reader gone before the first write: status 141, no word, no file left.
(sleep 0.3; exec "$RPT1" report gas -C "$WORK" --page-length 999) 2> "$WORK/err" | true
[ "${PIPESTATUS[0]}" = 141 ] || fail "a closed standard output is status ${PIPESTATUS[0]}, not 141"
[ -s "$WORK/err" ] && fail "a closed standard output gave a message: $(cat "$WORK/err")"
# A closed standard error loses the warnings only: the file is written whole.
printf '%-128s' 'not a record' >> "$WORK/FORD.GAS"
(sleep 0.3; exec "$RPT1" summary -C "$WORK" -o "$WORK/summary.txt") 2>&1 | true
[ "${PIPESTATUS[0]}" = 0 ] || fail "a closed standard error ended the run with ${PIPESTATUS[0]}"
"$RPT1" summary -C "$WORK" 2> /dev/null | cmp -s - "$WORK/summary.txt" ||
    fail "the summary written beside a closed standard error is not whole"
cp "$DEMO/FORD.GAS" "$WORK/FORD.GAS"
rm -f "$WORK/summary.txt"
[ -z "$(find "$WORK" -name '.*.rpt1-*')" ] || fail "a temporary file was left"

# A relative -o from a folder deeper than PATH_MAX, and the longest legal name.
long=$(printf 'd%.0s' $(seq 200))
(
    mkdir "$WORK/deep" && cd "$WORK/deep" || exit 1
    for _ in $(seq 25); do mkdir "$long" && cd "$long" || exit 1; done
    "$RPT1" export gas -C "$WORK" -o fuel.csv || exit 1
    [ "$(head -c 5 fuel.csv)" = Date, ] || exit 1
    "$RPT1" export gas -C "$WORK" -o "$(printf 'n%.0s' $(seq 255))" || exit 1
    [ "$(ls | wc -l)" = 2 ] || exit 1  # the two files, no temporary one
) || fail "a relative -o deeper than PATH_MAX, or a 255-byte name, was not written"
rm -rf "$WORK/deep"

# No output takes a log book's name in another case: it would be read as the log from then on.
mkdir "$WORK/lower"
cp "$DEMO/VEHICLE.CTL" "$WORK/lower/vehicle.ctl"
cp "$DEMO/FORD.GAS" "$WORK/lower/ford.gas"
cp "$DEMO/FORD.MNT" "$WORK/lower/Ford.Mnt"
before=$(ls "$WORK/lower")
for args in "report gas -o FORD.GAS" "export maint -o VEHICLE.CTL" "summary -o FORD.MNT" \
            "export gas -o ford.gas.BAK" "report maint -o RPT1.toml" "export gas -o $WORK/lower/./FORD.GAS"; do
    (cd "$WORK/lower" && "$RPT1" $args 2> "$WORK/err")
    [ $? = 1 ] || fail "rpt1 $args beside the lower-case log book: not refused"
    grep -q "^rpt1: Bad file name: .* \(names\|is the name of\) " "$WORK/err" || fail "rpt1 $args: $(cat "$WORK/err")"
    [ "$(ls "$WORK/lower")" = "$before" ] || fail "rpt1 $args created $(ls "$WORK/lower")"
done
"$RPT1" export gas -C "$WORK/lower" -o "$WORK/FORD.GAS.csv" || fail "an output elsewhere was refused"
rm -rf "$WORK/lower" "$WORK/FORD.GAS.csv"

# Standard output or error that is one of the log book's files: refused
# before a byte is written, whatever the redirection.
for redirection in '1<>FORD.GAS' '>>FORD.GAS' '>>FORD.MNT' '2>>FORD.GAS' '2>>VEHICLE.CTL' '1<>vehicle.ctl'; do
    for args in "report gas" "export maint" "summary" "report maint -o $WORK/out.txt"; do
        ln -f "$WORK/VEHICLE.CTL" "$WORK/vehicle.ctl"  # a hard link: the same inode
        (cd "$WORK" && eval "\"\$RPT1\" $args $redirection" 2> "$WORK/err")
        status=$?
        [ $status = 1 ] || fail "rpt1 $args $redirection: status $status"
        case $redirection in
            2*) [ -s "$WORK/err" ] && fail "rpt1 $args $redirection: a message on standard error" ;;
            *) grep -qx "rpt1: Bad file name: standard output is the .* [A-Za-z]*\.[A-Za-z]*; nothing is written into it" \
                   "$WORK/err" || fail "rpt1 $args $redirection: $(cat "$WORK/err")" ;;
        esac
        for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
            cmp -s "$WORK/$file" "$DEMO/$file" || fail "rpt1 $args $redirection: $file changed"
        done
        [ -e "$WORK/out.txt" ] && fail "rpt1 $args $redirection: wrote its -o file"
    done
done
rm -f "$WORK/vehicle.ctl"

# Every subcommand and kind the help lists (the help is made from their
# tables) is named by the man page and the README. The completions read the
# help pages themselves.
SOURCE=$(cd "$DEMO/.." && pwd)
section() { sed -n "/^$1:/,/^\$/p" | awk 'NR > 1 && NF { print $1 }'; }
subcommands=$("$RPT1" --help | section Subcommands)
[ -n "$subcommands" ] || fail "the help lists no subcommand"
for command in $subcommands; do
    "$RPT1" --help | grep -q "^  $command  .*[a-z]" || fail "the help gives $command no purpose"
    grep -q "^\.B rpt1 $command\b\|^\.B $command\b" "$SOURCE/docs/rpt1.1.in" || fail "the man page has no $command"
    grep -q "rpt1 $command\b" "$SOURCE/README.md" || fail "the README has no rpt1 $command"
    kinds=$("$RPT1" "$command" --help | section Subcommands)
    kinds+=" $("$RPT1" "$command" --help | sed -n 's/^  kind \([a-z|]*\) REQUIRED$/\1/p' | tr '|' ' ')"
    for kind in $kinds; do
        grep -q "^\.B $command $kind\b" "$SOURCE/docs/rpt1.1.in" || fail "the man page has no $command $kind"
        [ "$command" = report ] && { grep -q "rpt1 $command $kind\b" "$SOURCE/README.md" || fail "the README has no rpt1 $command $kind"; }
    done
done

for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
    cmp -s "$WORK/$file" "$DEMO/$file" || fail "$file changed"
done
echo "command line: ok"
