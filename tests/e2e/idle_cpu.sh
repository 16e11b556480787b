#!/usr/bin/env bash
# Waiting for a key costs next to no CPU and wakes the program only when
# something comes: no wake-ups at the menu, in a form or after a screen report
# while no key comes; a resize or a resume (SIGCONT) alone still draws the
# screen again, with no key after it.
source "$(dirname "$0")/lib.sh"
"${MAKE_DEMO:?path of make_demo}" --short "$WORK"
start_rpt1
wait_for "REPORT MENU #1"
pid=$(rpt1_pid)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# idle WHERE : the context switches over 3 s with no key; a timed poll makes hundreds.
idle() {
    local woke
    woke=$(wakeups "$pid" 3)
    echo "wake-ups in 3 s $1: $woke"
    [ "$woke" -le 2 ] || fail "rpt1 woke $woke times in 3 s $1"
}
before=$(ticks)
idle "at the menu"
after=$(ticks)
hz=$(getconf CLK_TCK)
percent=$(( (after - before) * 100 / (3 * hz) ))
echo "idle CPU at the menu: ${percent}%"
[ "$percent" -lt 25 ] || fail "rpt1 used ${percent}% of a core while idle"

# A resize to too small and back, with no key: the notice, then the menu.
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
wait_for "at least 80 columns and 25 rows" 3
"${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 25
wait_for "REPORT MENU #1" 3
# A blanked terminal and a resume, with no key: the whole screen again.
keys -R
wait_for_gone() { local i; for ((i = 0; i < 60; i++)); do screen_text | grep -qF "$1" || return 0; sleep 0.05; done; fail "still see: $1"; }
wait_for_gone "REPORT MENU #1"
kill -CONT "$pid"
wait_for "REPORT MENU #1" 3
wait_for "DEFAULT DRIVE:  A" 3

keys F1
wait_for "PRINT GAS-LOG"
idle "in the gas-log form"
keys Enter
wait_for "SCREEN (S)"
idle "at the destination prompt"
keys S
wait_for "AVERAGE MILES PER GALLON =" 8
wait_for "REPORT MENU #1" 8
idle "after a screen report"
keys F1
wait_for "PRINT GAS-LOG"
echo "idle cpu: ok"
