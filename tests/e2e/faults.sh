#!/usr/bin/env bash
# Failures while a report is written end the program with their text on a
# given-back terminal, and leave the control file and the logs unchanged.
source "$(dirname "$0")/lib.sh"

# expect_failure P|F TEXT DETAIL : a gas-log report to the printer (answered
# ready) or the file, expected to end with TEXT and the DETAIL line after it.
expect_failure() {
    local destination=$1 text=$2 detail=$3 folder=${RPT1_DIR:-$WORK}
    start_rpt1
    wait_for "REPORT MENU #1"
    keys F1
    wait_for "PRINT GAS-LOG"
    keys Enter
    wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
    keys "$destination"
    if [ "$destination" = P ]; then
        wait_for "IS PRINTER READY (Y/N):"
        keys y
    fi
    wait_for_exit
    [ "$(exit_status)" = 1 ] || fail "status $(exit_status) for $text"
    local screen
    screen=$(screen_text)
    grep -qF "$text" <<<"$screen" || fail "no \"$text\""
    grep -A1 -F "$text" <<<"$screen" | tail -1 | grep -qF "$detail" || fail "no \"$detail\" after $text"
    grep -qF "PRINT GAS-LOG" <<<"$screen" && fail "terminal not given back after $text"
    for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
        cmp -s "$folder/$file" "$DEMO/$file" || fail "$file changed after $text"
    done
    "${TMUX_CMD[@]}" kill-session -t e2e
}

demo_vehicle
mkdir -p "$WORK/bin"

# A spooler that refuses the job, and says why on its standard error.
printf '#!/bin/sh\ncat >/dev/null\necho "lp: warming up" >&2\necho "lp: The printer or class does not exist." >&2\nexit 1\n' > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"
expect_failure P "Device Fault" "lp: The printer or class does not exist."

# No spooler at all.
rm "$WORK/bin/lp"
RPT1_PATH="$WORK/bin" expect_failure P "Device Timeout" "no lp command"

# A full disk: a small tmpfs, where the machine lets us mount one.
if full_disk_folder "$WORK/full"; then
    RPT1_DIR="$WORK/full" expect_failure F "Disk full" "REPORT.GAS: no space left on the device"
fi

# A folder the user may not write in (as root, the run drops to an unprivileged user).
chmod 755 "$WORK"
chmod 666 "$WORK"/VEHICLE.CTL "$WORK"/FORD.GAS "$WORK"/FORD.MNT
if [ "$(id -u)" = 0 ]; then
    # A copy the unprivileged user can reach, wherever the build lives.
    cp "$RPT1" "$WORK/bin/rpt1"
    chmod 755 "$WORK/bin" "$WORK/bin/rpt1"
    unprivileged="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    RPT1="$WORK/bin/rpt1" RPT1_PREFIX="$unprivileged" expect_failure F "Disk Write Protect" "permission denied (creating REPORT.GAS)"

    # A log the user may not read: the text stays, the detail says what happened.
    chmod 600 "$WORK/FORD.GAS"
    RPT1="$WORK/bin/rpt1" RPT1_PREFIX="$unprivileged" start_rpt1
    wait_for "REPORT MENU #1"
    keys F1
    wait_for_exit
    grep -A1 -F "Disk Write Protect" <<<"$(screen_text)" | grep -qF "permission denied (reading FORD.GAS)" ||
        fail "no detail for a log that may not be read"
    "${TMUX_CMD[@]}" kill-session -t e2e
    chmod 666 "$WORK/FORD.GAS"

    # A read-only VEHICLE.CTL: fine with a blank command, refused with one to blank.
    chmod 444 "$WORK/VEHICLE.CTL"
    RPT1="$WORK/bin/rpt1" RPT1_PREFIX="$unprivileged" start_rpt1
    wait_for "REPORT MENU #1"
    "${TMUX_CMD[@]}" kill-session -t e2e
    printf 'F1' | dd of="$WORK/VEHICLE.CTL" bs=1 seek=227 conv=notrunc status=none
    RPT1="$WORK/bin/rpt1" RPT1_PREFIX="$unprivileged" start_rpt1
    wait_for_exit
    grep -A1 -F "Disk Write Protect" <<<"$(screen_text)" | grep -qF "permission denied (writing VEHICLE.CTL)" ||
        fail "a read-only VEHICLE.CTL with a command did not end with Disk Write Protect"
    "${TMUX_CMD[@]}" kill-session -t e2e
else
    chmod a-w "$WORK"
    expect_failure F "Disk Write Protect" "permission denied (creating REPORT.GAS)"
    chmod u+w "$WORK"
fi

# Standard error into a log: refused at start-up with status 1 and nothing
# written anywhere, the terminal included.
demo_vehicle
RPT1_ARGS='2>>FORD.GAS' start_rpt1
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "standard error into the fuel log: status $(exit_status)"
grep -q "rpt1\|Bad file name\|REPORT MENU" <<<"$(screen_joined)" &&
    fail "standard error into the fuel log: written on the terminal: $(screen_joined)"
cmp -s "$WORK/FORD.GAS" "$DEMO/FORD.GAS" || fail "standard error was written into the fuel log"
"${TMUX_CMD[@]}" kill-session -t e2e
echo "faults: ok"
