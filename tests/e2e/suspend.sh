#!/usr/bin/env bash
# Ctrl-Z in an interactive shell gives the terminal back; fg draws the program
# again as it was, and resizing the terminal draws it again too.
source "$(dirname "$0")/lib.sh"
demo_vehicle
"${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y 25 -c "$WORK" "env PS1='prompt$ ' bash --norc -i"
wait_for 'prompt$'
keys "'$RPT1'" Enter
wait_for "REPORT MENU #1"
keys F3
wait_for "PRINT MAINT/ACCESS/MISC-LOG"
keys C-z
wait_for "Stopped"
screen_text | grep -qF "PRINT MAINT" && fail "Ctrl-Z did not give the terminal back"
keys fg Enter
wait_for "PRINT MAINT/ACCESS/MISC-LOG"
wait_for "Esc   = RETURN TO REPORT MENU"
"${TMUX_CMD[@]}" resize-window -t e2e -x 100 -y 30
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 25
wait_for "MAINT CODES:  G = OIL & LUBE"
keys Escape
wait_for "REPORT MENU #1"
echo "suspend: ok"
