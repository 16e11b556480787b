#!/usr/bin/env bash
# A terminal of 80x24 shows the size notice; at 80x25 the menu appears. On a
# narrow terminal the notice is wrapped to fit and still says it all.
source "$(dirname "$0")/lib.sh"
demo_vehicle
start_rpt1 24
wait_for "at least 80 columns and 25 rows"
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 25
wait_for "REPORT MENU #1"
wait_for "DEFAULT DRIVE:  A"
"${TMUX_CMD[@]}" kill-session -t e2e

"${TMUX_CMD[@]}" new-session -d -s e2e -x 40 -y 20 -c "$WORK" "'$RPT1'"
wait_for "rpt1 needs a terminal"
notice=$(screen_text | tr '\n' ' ' | tr -s ' ')
for text in "at least 80 columns and 25 rows" "this one has 40 columns and 20 rows" "Ctrl-C to quit"; do
    grep -qF "$text" <<<"$notice" || fail "the notice lacks: $text"
done
screen_text | awk 'length > 40 { exit 1 }' || fail "the notice is wider than the terminal"
echo "terminal size: ok"
