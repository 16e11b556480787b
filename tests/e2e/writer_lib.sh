# The writers of a log book and the states a failure or a kill may leave,
# shared by tests/e2e/writer_faults.sh (a failure or a signal at each system
# call in turn) and bench/writer_kills.sh (kill -9 at random moments).
#   writer_fixture DIR ROWS   DIR/base: the demo vehicle with a .bak of each
#                             log that differs from the log; DIR/rows.csv and
#                             DIR/more.csv: ROWS fill-ups to import
#   WRITERS                   the writers by name; writer_words NAME the words
#   writer_state NAME DIR     one word for the state of DIR after a run of NAME
#                             that failed or was killed, else a line saying what
#                             is wrong (and status 1)
#   writer_tidy NAME DIR      the next writer that holds the lock, refused
#                             after taking it (finishes what a kill left)
set -u
WRITERS=(add remove import new due-init)

# The bytes of a file, or "-" when it is missing.
sum_of() { if [ -e "$1" ]; then md5sum < "$1" | cut -c1-32; else echo -; fi; }

writer_fixture() {
    local dir=$1 rows=$2
    mkdir -p "$dir/base"
    cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$dir/base/"
    # ROWS fill-ups from 2027-01-01 at 200,000 miles, and as many after them.
    python3 - "$rows" "$dir/rows.csv" "$dir/more.csv" <<'EOF'
import datetime, sys
count = int(sys.argv[1])
for name, first in ((sys.argv[2], 0), (sys.argv[3], count)):
    with open(name, "w") as out:
        print("Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes", file=out)
        for i in range(first, first + count):
            day = datetime.date(2027, 1, 1) + datetime.timedelta(days=i // 8)
            print(f"{day.isoformat()},{200000 + i * 7.5:.1f},1.25,4.5,TRUE,,B,VISA,ROW {i}", file=out)
EOF
    # A .bak that is not the log: the log is one change further.
    "$RPT1" import gas -C "$dir/base" "$dir/rows.csv" > /dev/null 2>&1 &&
        "$RPT1" add maint -C "$dir/base" --date 2026-12-30 --description WIPERS --cost 12 --code K > /dev/null
}

writer_words() {
    case $1 in
        add) echo "add gas -C run --date 2060-12-31 --odometer 900000 --gallons 10 --cost 35" ;;
        remove) echo "remove maint -C run --record 3" ;;
        import) echo "import gas -C run more.csv" ;;
        new) echo "new -C run/van --name VAN --date 2026-12-01 --odometer 1250" ;;
        due-init) echo "due -C run --init" ;;
    esac
}

# The file a writer changes, and the other files of the folder that it leaves alone.
writer_log() { case $1 in add | import) echo FORD.GAS ;; remove) echo FORD.MNT ;; esac; }

# writer_expect NAME DIR : runs NAME on a fresh copy of the base in DIR/run
# once, whole, and keeps the files it writes in DIR/expected-NAME.
writer_expect() {
    local name=$1 dir=$2
    rm -rf "$dir/run" "$dir/expected-$name" && cp -r "$dir/base" "$dir/run"
    (cd "$dir" && eval "\"$RPT1\" $(writer_words "$name")") > /dev/null 2>&1 || return 1
    mv "$dir/run" "$dir/expected-$name"
}

# writer_reset DIR : DIR/run is a fresh copy of the base.
writer_reset() { rm -rf "$1/run" && cp -r "$1/base" "$1/run"; }

writer_state() {
    local name=$1 dir=$2 run=$2/run base=$2/base expected=$2/expected-$1 file
    # Every file of the base that the writer does not write is as it was.
    for file in $(ls -A "$base"); do
        case "$name:$file" in
            add:FORD.GAS* | import:FORD.GAS* | remove:FORD.MNT*) continue ;;
        esac
        [ "$(sum_of "$run/$file")" = "$(sum_of "$base/$file")" ] || { echo "$file changed"; return 1; }
    done
    case $name in
        new)
            local made=0 whole=1 extra
            for file in VEHICLE.CTL VAN.GAS VAN.MNT; do
                [ -e "$run/van/$file" ] && made=$((made + 1))
                [ "$(sum_of "$run/van/$file")" = "$(sum_of "$expected/van/$file")" ] || whole=0
                if [ -e "$run/van/$file" ] && [ "$(sum_of "$run/van/$file")" != "$(sum_of "$expected/van/$file")" ]; then
                    echo "van/$file is not what new writes"; return 1
                fi
            done
            extra=$(ls -A "$run/van" 2>/dev/null | grep -v -e '^VEHICLE.CTL$' -e '^VAN.GAS$' -e '^VAN.MNT$' -e '^\.VEHICLE\.CTL\.rpt1-' -e '^\.VAN\.\(GAS\|MNT\)\.rpt1-')
            [ -z "$extra" ] || { echo "van holds $extra"; return 1; }
            if [ $whole = 1 ]; then echo whole
            elif [ -e "$run/van/VEHICLE.CTL" ]; then echo "VEHICLE.CTL without both logs"; return 1
            elif [ $made = 0 ]; then echo none
            else echo logs-only
            fi ;;
        due-init)
            case "$(sum_of "$run/rpt1.toml")" in
                -) echo none ;;
                "$(sum_of "$expected/rpt1.toml")") echo whole ;;
                *) echo "rpt1.toml is not what due --init writes"; return 1 ;;
            esac ;;
        *)
            local log bak old new oldbak links
            log=$(writer_log "$name")
            old=$(sum_of "$base/$log") oldbak=$(sum_of "$base/$log.bak") new=$(sum_of "$expected/$log")
            links=$(cd "$run" && ls -A | grep "^\.$log\.bak\.rpt1-")
            case "$(sum_of "$run/$log") $(sum_of "$run/$log.bak") $(echo "$links" | grep -c .)" in
                "$old $oldbak 0") echo old ;;
                "$old $oldbak 1") echo "old-with-link" ;;  # killed between the link and the log's rename
                "$new $oldbak 1")
                    [ "$(sum_of "$run/$links")" = "$old" ] || { echo "$links is not the earlier log"; return 1; }
                    echo "new-with-link $links" ;;
                "$new $old 0") echo new ;;
                *) echo "log $(sum_of "$run/$log") bak $(sum_of "$run/$log.bak") links ${links:-none}:" \
                        "neither old ($old $oldbak) nor new ($new $old)"; return 1 ;;
            esac ;;
    esac
}

writer_tidy() {
    case $1 in
        new) (cd "$2" && "$RPT1" $(writer_words new)) > /dev/null 2>&1 ;;
        due-init) "$RPT1" due -C "$2/run" --init > /dev/null 2>&1 ;;
        *) "$RPT1" remove gas -C "$2/run" --record 32767 > /dev/null 2>&1 ;;
    esac
    local left
    left=$(cd "$2/run" && find . -name '.*.rpt1-*')
    [ -z "$left" ] || { echo "left after the next writer: $left"; return 1; }
}
