#!/usr/bin/env bash
# What the writers promise beyond one change: of several new or due --init at
# once one makes its files and the others leave nothing; new after a kill
# completes exactly its own logs; a file system without hard links; no write
# permission bit is write-protected for root too; the .bak named as it is on
# disk; a change whose last steps fail, or whose standard output does, says
# that it was made.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
DEMO=${DEMO:?the folder of the demo vehicle}
WORK=$(mktemp -d /tmp/rpt1-book-writes-XXXXXX)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The leak check of a sanitizer build does not work under ptrace, as strace runs it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
cd "$WORK" || exit 1
# The names and bytes of every file of a folder, hidden ones included.
state() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(md5sum < "$f")"; done); }
demo() { rm -rf "$1" && mkdir "$1" && cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$1"/; }
ADD="add gas --date 2060-01-01 --odometer 900000 --gallons 10 --cost 35"

# Eight new at once into one folder, each its own vehicle: one log book, whole.
for i in 1 2 3 4 5 6 7 8; do
    "$RPT1" new -C race --name "CAR$i" --date 2026-12-01 --odometer 100 > "out$i" 2>&1 &
done
wait
winners=$(grep -l "the log book of CAR. started" out? | wc -l)
[ "$winners" = 1 ] || fail "$winners of eight new made a log book: $(cat out?)"
car=$(od -An -c -j5 -N4 race/VEHICLE.CTL | tr -d ' ')
[ "$(ls -A race | tr '\n' ' ')" = "$car.GAS $car.MNT VEHICLE.CTL " ] || fail "the folder after eight new: $(ls -A race)"
grep -L "the log book of CAR. started" out? | xargs grep -L "is there already" | grep . && fail "a refused new said something else"

# Twenty due --init at once: one rpt1.toml, no temporary, one status 0.
demo init
for i in $(seq 20); do ("$RPT1" due -C init --init > /dev/null 2>&1; echo $? > "status$i") & done
wait
[ "$(cat status* | grep -c '^0$')" = 1 ] || fail "due --init at once: statuses $(cat status* | tr '\n' ' ')"
[ "$(ls -A init | tr '\n' ' ')" = "FORD.GAS FORD.MNT VEHICLE.CTL rpt1.toml " ] || fail "after due --init: $(ls -A init)"

# new after a kill that left logs: exactly its own are completed, others refused.
"$RPT1" new -C whole --name VAN --date 2026-12-01 --odometer 1250 > /dev/null || fail "new"
mkdir -p killed odd cased
cp whole/VAN.GAS killed/ && cp whole/VAN.MNT odd/ && printf x >> odd/VAN.MNT && cp whole/VAN.GAS cased/van.gas
"$RPT1" new -C killed --name VAN --date 2026-12-01 --odometer 1250 > out || fail "new over its own log: $(cat out)"
[ "$(state killed)" = "$(state whole)" ] || fail "new did not complete the log book: $(ls -A killed)"
for folder in odd cased; do
    before=$(state $folder)
    "$RPT1" new -C $folder --name VAN --date 2026-12-01 --odometer 1250 > out 2>&1
    [ $? = 1 ] && grep -q "is there already" out || fail "new over a log not its own ($folder): $(cat out)"
    [ "$(state $folder)" = "$before" ] || fail "a refused new changed $folder"
done
before=$(state killed)
"$RPT1" new -C killed --name VAN --date 2026-12-01 --odometer 1250 > out 2>&1
[ $? = 1 ] && grep -q "VEHICLE.CTL is there already" out || fail "new over a whole log book: $(cat out)"
[ "$(state killed)" = "$before" ] || fail "new changed a whole log book"

# The .bak as it is named on disk.
demo lower && cp lower/FORD.GAS lower/ford.gas.bak
"$RPT1" $ADD -C lower > out || fail "add beside ford.gas.bak"
grep -q "the earlier log is kept as ford.gas.bak$" out || fail "the .bak named: $(tail -1 out)"
[ -e lower/FORD.GAS.bak ] && fail "a second .bak"
cmp -s lower/ford.gas.bak "$DEMO/FORD.GAS" || fail "ford.gas.bak is not the earlier log"

# No write permission bit: "Disk Write Protect", whoever runs it, nothing written.
demo guarded && chmod 0444 guarded/FORD.GAS
before=$(state guarded)
"$RPT1" $ADD -C guarded > out 2>&1
[ $? = 1 ] && grep -q "Disk Write Protect: FORD.GAS may not be written" out || fail "a 0444 log: $(cat out)"
chmod 0644 guarded/FORD.GAS && before=$(state guarded) && chmod 0555 guarded
for words in "$ADD -C guarded" "due -C guarded --init"; do
    "$RPT1" $words > out 2>&1
    [ $? = 1 ] && grep -q "Disk Write Protect" out || fail "rpt1 $words in a 0555 folder: $(cat out)"
    [ "$(state guarded)" = "$before" ] || fail "rpt1 $words wrote into a 0555 folder"
done
mkdir empty && chmod 0555 empty
"$RPT1" new -C empty --name VAN --date 2026-12-01 --odometer 1 > out 2>&1
[ $? = 1 ] && grep -q "Disk Write Protect: empty may not be written" out || fail "new in a 0555 folder: $(cat out)"
[ -z "$(ls -A empty)" ] || fail "new wrote into a 0555 folder"
chmod 0755 guarded empty

# Standard output that fails after the change: status 1, and the change said to be made.
demo full
for words in "$ADD" "remove gas --last"; do
    before=$(md5sum < full/FORD.GAS)
    "$RPT1" $words -C full > /dev/full 2> err
    [ $? = 1 ] && grep -q "^rpt1: FORD.GAS was changed (.*); standard output could not be written: no space left" err ||
        fail "rpt1 $words > /dev/full: $(cat err)"
    [ "$(md5sum < full/FORD.GAS)" != "$before" ] || fail "rpt1 $words > /dev/full changed nothing"
done

if command -v strace > /dev/null && strace -qq -o /dev/null true 2> /dev/null; then
    # No hard links (as on FAT): the earlier log copied and synced; new and due --init work.
    demo fat
    strace -f -qq -o /dev/null -e trace=link,linkat -e inject=link,linkat:error=EPERM "$RPT1" $ADD -C fat > out 2>&1 ||
        fail "add without links: $(cat out)"
    cmp -s fat/FORD.GAS.bak "$DEMO/FORD.GAS" || fail "the copied .bak is not the earlier log"
    # Without an exclusive rename either (an older kernel): a look, then a rename, under the lock.
    for words in "new -C fat/van --name VAN --date 2026-12-01 --odometer 1250" "due -C fat --init"; do
        strace -f -qq -o /dev/null -e trace=link,linkat,renameat2 -e inject=link,linkat:error=EPERM \
            -e inject=renameat2:error=EINVAL "$RPT1" $words > out 2>&1 || fail "rpt1 $words without links: $(cat out)"
    done
    [ "$(state fat/van)" = "$(state whole)" ] || fail "new without links"
    [ -z "$(find fat -name '.*rpt1-*')" ] || fail "a temporary left without links: $(find fat -name '.*rpt1-*')"

    # The folder's sync fails after the rename: the change is made and said to be.
    for case in "add|$ADD -C sync|fsync:when=2|FORD.GAS was changed" \
                "new|new -C sync/van --name VAN --date 2026-12-01 --odometer 1250|fsync:when=4|the log book of VAN in sync/van was started" \
                "due --init|due -C sync --init|fsync:when=2|rpt1.toml was written"; do
        IFS='|' read -r what words inject said <<<"$case"
        demo sync
        strace -f -qq -o /dev/null -e trace=fsync -e inject="${inject%%:*}:error=EIO:${inject#*:}" "$RPT1" $words > out 2> err
        [ $? = 1 ] && [ "$(cat err)" = "rpt1: $said; the folder could not be synced: input/output error" ] ||
            fail "$what, the folder's sync failed: $(cat err)"
        [ "$what" != new ] || [ "$(state sync/van)" = "$(state whole)" ] || fail "new whose folder's sync failed"
    done

    # The backup's rename fails: the earlier log is named where it is, and the next change moves it.
    demo moved && cp moved/FORD.GAS moved/FORD.GAS.bak && printf x >> moved/FORD.GAS.bak
    strace -f -qq -o /dev/null -e trace=rename,renameat -e inject=rename,renameat:error=EIO:when=2 "$RPT1" $ADD -C moved > out 2> err
    left=$(cd moved && ls -A | grep '^\.FORD\.GAS\.bak\.rpt1-')
    [ $? = 0 ] && grep -qx "rpt1: FORD.GAS was changed; the earlier log is left as $left, not as FORD.GAS.bak (the next change moves it): input/output error" err ||
        fail "the backup's rename failed: $(cat err)"
    cmp -s "moved/$left" "$DEMO/FORD.GAS" || fail "$left is not the earlier log"
    "$RPT1" remove gas -C moved --record 32767 > /dev/null 2>&1
    cmp -s moved/FORD.GAS.bak "$DEMO/FORD.GAS" && [ ! -e "moved/$left" ] || fail "the next change did not move $left"
fi
echo "log book writes: ok"
