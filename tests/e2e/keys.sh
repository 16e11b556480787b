#!/usr/bin/env bash
# Home, End and Backspace as terminals send them, in both cursor-key modes and
# as vt220, rxvt and tmux send them: End moves from FROM to TO, Home back, and
# Backspace (DEL or ^H) takes back a digit.
source "$(dirname "$0")/lib.sh"
demo_vehicle

cursor() { "${TMUX_CMD[@]}" display -p -t e2e '#{cursor_x},#{cursor_y}'; }

# wait_cursor X,Y : waits until the cursor stands there (0-based).
wait_cursor() {
    local i
    for ((i = 0; i < 200; i++)); do
        [ "$(cursor)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "cursor at $(cursor), not $1"
}

start_rpt1
wait_for "REPORT MENU #1"
keys F1
wait_for "PRINT GAS-LOG"
wait_cursor 6,3                          # FROM, row 4 column 7
# Normal mode, application mode, vt220/tmux, rxvt.
for pair in "1b5b46 1b5b48" "1b4f46 1b4f48" "1b5b347e 1b5b317e" "1b5b387e 1b5b377e"; do
    read -r end home <<<"$pair"
    keys -H $(sed 's/../& /g' <<<"$end")
    wait_cursor 19,3                     # TO, column 20
    keys -H $(sed 's/../& /g' <<<"$home")
    wait_cursor 6,3
done
for backspace in 7f 08; do
    keys 1
    wait_cursor 7,3
    keys -H "$backspace"
    wait_cursor 6,3
done
grep -qF "FROM: ▒▒-▒▒-▒▒" <<<"$(screen_text)" || fail "Backspace did not shade the digit"
keys Escape
wait_for "REPORT MENU #1"
echo "keys: ok"
