#!/usr/bin/env bash
# Whatever ends rpt1: every ending signal gives the terminal back as it was
# (stty -a compared before and after), a file-size limit is "Disk full", an lp
# that ignores SIGTERM is killed, and kill -9 never leaves half a print job.
source "$(dirname "$0")/lib.sh"
demo_vehicle
mkdir -p "$WORK/bin" "$WORK/jobs"

# start_guarded CMD : runs CMD in the pane between two `stty -a` of its terminal.
start_guarded() {
    rm -f "$WORK/.status" "$WORK/stty.before" "$WORK/stty.after"
    "${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "stty -a > '$WORK/stty.before'; PATH='$WORK/bin:$PATH' $1; echo \$? > '$WORK/.status'; stty -a > '$WORK/stty.after'"
}
terminal_given_back() {
    for ((i = 0; i < 40; i++)); do [ -s "$WORK/stty.after" ] && break; sleep 0.05; done
    cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
        fail "$1: the terminal's settings changed: $(diff "$WORK/stty.before" "$WORK/stty.after")"
    [ -z "$(find "$WORK" -name '.*.rpt1-*')" ] || fail "$1: a temporary file was left"
}

for signal in USR1 USR2 ALRM VTALRM PROF PWR HUP; do
    start_guarded "'$RPT1'"
    wait_for "REPORT MENU #1"
    kill -s "$signal" "$(rpt1_pid)"
    wait_for_exit
    [ "$(exit_status)" = $((128 + $(kill -l "$signal"))) ] || fail "status $(exit_status) after SIG$signal"
    terminal_given_back "SIG$signal"
    grep -qF "REPORT MENU" <<<"$(screen_text)" && fail "SIG$signal: the program's screen stayed"
    "${TMUX_CMD[@]}" kill-session -t e2e
done

# A file-size limit: the write fails and takes the "Disk full" path; the earlier report stays.
printf 'last month' > "$WORK/REPORT.GAS"
start_guarded "sh -c 'ulimit -f 4; exec \"$RPT1\"'"
wait_for "REPORT MENU #1"
keys F1; wait_for "PAGE-LENGTH:"; keys Enter; wait_for "OR FILE (F):"; keys f
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "status $(exit_status) under ulimit -f"
screen=$(screen_text)
grep -qx "Disk full" <<<"$screen" || fail "no Disk full under ulimit -f"
grep -qF "REPORT.GAS: the file is too large" <<<"$screen" || fail "no detail under ulimit -f"
[ "$(cat "$WORK/REPORT.GAS")" = "last month" ] || fail "the earlier report was lost"
terminal_given_back "ulimit -f"
"${TMUX_CMD[@]}" kill-session -t e2e

print_start() { keys F1; wait_for "PAGE-LENGTH:"; keys Enter; wait_for "OR FILE (F):"; keys p; wait_for "(Y/N):"; keys Y; }

# Every stand-in lp ends with the test, whatever happens: one that ignores
# SIGTERM would otherwise outlive a failure before rpt1 kills it.
stop_stand_ins() {
    for pid in $(cat "$WORK/lp.pids" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    cleanup
}
trap stop_stand_ins EXIT

# An lp that ignores SIGTERM: Ctrl-C still ends rpt1 within a few seconds. The
# sleep is the lp itself (exec keeps the ignored signals), so the kill that
# ends lp leaves no process behind.
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
trap '' TERM INT HUP
echo \$\$ > "$WORK/lp.pid"
echo \$\$ >> "$WORK/lp.pids"
exec sleep 1000
SCRIPT
chmod +x "$WORK/bin/lp"
rm -f "$WORK/lp.pid"
start_guarded "'$RPT1'"
wait_for "REPORT MENU #1"
print_start
for ((i = 0; i < 100; i++)); do [ -s "$WORK/lp.pid" ] && break; sleep 0.05; done
[ -s "$WORK/lp.pid" ] || fail "lp was not started"
started=$(date +%s)
keys C-c
wait_for_exit 8
[ $(($(date +%s) - started)) -le 5 ] || fail "Ctrl-C took $(($(date +%s) - started)) s with an lp that ignores SIGTERM"
[ "$(exit_status)" = 130 ] || fail "status $(exit_status) after Ctrl-C"
kill -0 "$(cat "$WORK/lp.pid")" 2>/dev/null && fail "lp still runs"
terminal_given_back "Ctrl-C while lp ignores SIGTERM"
"${TMUX_CMD[@]}" kill-session -t e2e

# kill -9 while lp has not yet read its job: lp still gets the whole report.
# The pane's shell stays, as a user's would: its end would hang up lp.
mkdir "$WORK/big" && "$MAKE_DEMO" --records 3000 "$WORK/big" >/dev/null
cat > "$WORK/bin/lp" <<SCRIPT
#!/bin/sh
echo \$\$ > "$WORK/lp.pid"
echo \$\$ >> "$WORK/lp.pids"
sleep 1
cat > "$WORK/jobs/job"
echo done > "$WORK/jobs/done"
SCRIPT
rm -f "$WORK/lp.pid"
"${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y 25 -c "$WORK/big" \
    "PATH='$WORK/bin:$PATH' RPT1_PRINTER_FORMAT=text '$RPT1'; echo \$? > '$WORK/.status'; sleep 30"
wait_for "REPORT MENU #1"
print_start
for ((i = 0; i < 100; i++)); do [ -s "$WORK/lp.pid" ] && break; sleep 0.05; done
kill -9 "$(rpt1_pid)"
for ((i = 0; i < 100; i++)); do [ -e "$WORK/jobs/done" ] && break; sleep 0.05; done
[ -e "$WORK/jobs/done" ] || fail "lp did not finish after kill -9"
tail -c 200 "$WORK/jobs/job" | grep -qF "AVERAGE MILES PER GALLON" || fail "lp got a partial job after kill -9"
"$RPT1" report gas -C "$WORK/big" --format dos -o "$WORK/whole.txt"
[ "$(grep -c "FILL " "$WORK/jobs/job")" = "$(grep -c "FILL " "$WORK/whole.txt")" ] ||
    fail "the job after kill -9 does not hold every record"
[ $(($(grep -c $'\r$' "$WORK/jobs/job") % 66)) = 0 ] || fail "the job after kill -9 ends within a page"
# kill -9 while the output is written: the file has no name until it is
# complete, so nothing is left beside it (only a kill between the link and
# the rename could leave one).
killed=0
for delay in 0.02 0.05 0.1 0.15 0.2 0.3; do
    rm -f "$WORK/h.pdf"
    "$RPT1" history -C "$WORK/big" -o "$WORK/h.pdf" 2> /dev/null &
    sleep "$delay"
    kill -9 $! 2> /dev/null
    wait $! 2> /dev/null
    [ -e "$WORK/h.pdf" ] || killed=$((killed + 1))
    [ -z "$(find "$WORK" -name '.*.rpt1-*')" ] || fail "kill -9 after ${delay}s left a temporary file"
done
[ $killed -gt 0 ] || fail "no kill -9 came before the history was complete"

# Out of stack or address space while drawing: whether the run gets through
# or not, it never leaves a temporary file, and an end by a signal says so in
# one line. (Running out of memory inside the drawing libraries is not caught
# otherwise: they abort or fault.) A small environment: it lives on the stack.
# A sanitizer's build reserves its shadow memory beyond any small address
# space, so there only the stack limits are tried.
rm -f "$WORK/whole.txt" "$WORK"/*.png "$WORK"/*.pdf
limits=("-s 32" "-s 64" "-v 60000" "-v 80000")
nm -D "$RPT1" 2>/dev/null | grep -q ' __asan_init' && limits=("-s 32" "-s 64")
for limit in "${limits[@]}"; do
    for args in "chart economy -o $WORK/e.png" "history -o $WORK/h.pdf" "report gas --format pdf -o $WORK/g.pdf"; do
        (ulimit $limit && exec env -i PATH=/usr/bin:/bin "$RPT1" $args -C "$WORK") 2> "$WORK/err"
        status=$?
        [ -z "$(find "$WORK" -name '.*.rpt1-*')" ] || fail "ulimit $limit, rpt1 $args: a temporary file was left"
        if [ $status -gt 128 ]; then
            [ "$(grep -c '^rpt1: ended by SIG' "$WORK/err")" = 1 ] ||
                fail "ulimit $limit, rpt1 $args: status $status without its one line: $(tail -3 "$WORK/err")"
        elif [ $status != 0 ]; then
            # (a sanitizer's build reports a stack overflow itself; a program
            # the loader could not map never started)
            grep -q '^rpt1: \|AddressSanitizer\|error while loading shared libraries' "$WORK/err" ||
                fail "ulimit $limit, rpt1 $args: status $status without a word"
        fi
    done
done
echo "signals: ok"
