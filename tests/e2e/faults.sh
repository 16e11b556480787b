#!/usr/bin/env bash
# Failures while a report is written end the program with their text on a
# given-back terminal, and leave the control file and the logs unchanged.
source "$(dirname "$0")/lib.sh"

# expect_failure P|F TEXT : a gas-log report to the printer (answered ready) or
# the file, expected to end with TEXT.
expect_failure() {
    local destination=$1 text=$2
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
    grep -qF "PRINT GAS-LOG" <<<"$screen" && fail "terminal not given back after $text"
    for file in VEHICLE.CTL FORD.GAS FORD.MNT; do
        cmp -s "$WORK/$file" "$DEMO/$file" || fail "$file changed after $text"
    done
    "${TMUX_CMD[@]}" kill-session -t e2e
}

demo_vehicle
mkdir -p "$WORK/bin"

# A spooler that refuses the job.
printf '#!/bin/sh\ncat >/dev/null\nexit 1\n' > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"
expect_failure P "Device Fault"

# No spooler at all.
rm "$WORK/bin/lp"
RPT1_PATH="$WORK/bin" expect_failure P "Device Timeout"

# A full disk.
ln -s /dev/full "$WORK/REPORT.GAS"
expect_failure F "Disk full"
rm "$WORK/REPORT.GAS"

# A folder the user may not write in (as root, the run drops to an unprivileged user).
chmod 755 "$WORK"
chmod 666 "$WORK"/VEHICLE.CTL "$WORK"/FORD.GAS "$WORK"/FORD.MNT
if [ "$(id -u)" = 0 ]; then
    # A copy the unprivileged user can reach, wherever the build lives.
    cp "$RPT1" "$WORK/bin/rpt1"
    chmod 755 "$WORK/bin" "$WORK/bin/rpt1"
    RPT1="$WORK/bin/rpt1" RPT1_PREFIX="setpriv --reuid=65534 --regid=65534 --clear-groups --" expect_failure F "Disk Write Protect"
else
    chmod a-w "$WORK"
    expect_failure F "Disk Write Protect"
    chmod u+w "$WORK"
fi
echo "faults: ok"
