#!/usr/bin/env bash
# A terminal of 80x24 shows the size notice; at 80x25 the menu appears.
source "$(dirname "$0")/lib.sh"
demo_vehicle
start_rpt1 24
wait_for "at least 80 columns and 25 rows"
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 25
wait_for "REPORT MENU #1"
wait_for "DEFAULT DRIVE:  A"
echo "terminal size: ok"
