# Helpers for driving the real rpt1 binary under tmux at 80x25.
# Each script gets its own tmux server (socket) and scratch folder.
set -u

RPT1=${RPT1:?path of the rpt1 binary}
# The screens are compared as a UTF-8 terminal shows them, whatever locale
# the tests are started in (a machine may have none set).
export LC_ALL=C.UTF-8
SOCKET="rpt1-e2e-$$-${RANDOM}"
WORK=$(mktemp -d /tmp/rpt1-e2e-XXXXXX)
TMUX_CMD=(tmux -L "$SOCKET" -f /dev/null)
MOUNTS=()

# full_disk_folder DIR : mounts a small tmpfs at DIR (root only), with the demo
# vehicle in it and the rest of its space taken; false where it cannot.
full_disk_folder() {
    local dir=$1
    [ "$(id -u)" = 0 ] || return 1
    mkdir -p "$dir"
    mount -t tmpfs -o size=64k tmpfs "$dir" 2>/dev/null || return 1
    MOUNTS+=("$dir")
    cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$dir"/
    dd if=/dev/zero of="$dir/FILLER" bs=1k 2>/dev/null
    return 0
}

cleanup() {
    "${TMUX_CMD[@]}" kill-server 2>/dev/null
    for mounted in "${MOUNTS[@]}"; do umount "$mounted" 2>/dev/null; done
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# A session of its own keeps the server up between the scripts' sessions: a
# server that exits with its last session races the next one.
"${TMUX_CMD[@]}" new-session -d -s keep -x 80 -y 25 "sleep 3600"
# Set before any session starts: a program that ends at once still leaves its screen.
"${TMUX_CMD[@]}" set-option -g remain-on-exit on

# The chart kinds as the help names them, from the table of charts, one a line.
chart_kinds() { "$RPT1" chart --help | sed -n 's/^ *kind \([a-z|]*\) REQUIRED$/\1/p' | tr '|' '\n'; }

fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    screen_text >&2
    exit 1
}

# start_rpt1 [rows] : runs rpt1 in $RPT1_DIR (default $WORK) in a detached
# 80-column session, with $WORK/bin first on PATH (or PATH=$RPT1_PATH), started
# through $RPT1_PREFIX, with the arguments in $RPT1_ARGS; $RPT1_AFTER runs after it.
start_rpt1() {
    local rows=${1:-25}
    local path=${RPT1_PATH:-$WORK/bin:$PATH}
    rm -f "$WORK/.status"
    "${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y "$rows" -c "${RPT1_DIR:-$WORK}" \
        "PATH='$path' ${RPT1_PREFIX:-} '$RPT1' ${RPT1_ARGS:-}; echo \$? > '$WORK/.status'; ${RPT1_AFTER:-}"
}

screen_text() { "${TMUX_CMD[@]}" capture-pane -t e2e -p 2>/dev/null; }
# The screen with its history, wrapped lines joined.
screen_joined() { "${TMUX_CMD[@]}" capture-pane -t e2e -p -J -S - 2>/dev/null; }
screen_escapes() { "${TMUX_CMD[@]}" capture-pane -t e2e -p -e 2>/dev/null; }
keys() { "${TMUX_CMD[@]}" send-keys -t e2e "$@"; }
pane_dead() { [ "$("${TMUX_CMD[@]}" display -p -t e2e '#{pane_dead}' 2>/dev/null)" = 1 ]; }
# rpt1's exit status, written by the shell that started it.
exit_status() { cat "$WORK/.status" 2>/dev/null; }
rpt1_pid() { pgrep -P "$("${TMUX_CMD[@]}" display -p -t e2e '#{pane_pid}')" | head -1; }
# wakeups PID SECONDS : how often PID was switched to over SECONDS of waiting.
wakeups() {
    local switches='/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' before after
    before=$(awk "$switches" "/proc/$1/status")
    sleep "$2"
    after=$(awk "$switches" "/proc/$1/status")
    echo $((after - before))
}

# wait_for TEXT [seconds] : waits until TEXT is on the screen.
wait_for() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen_text | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "did not see: $text"
}

wait_for_exit() {
    local limit=${1:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        pane_dead && [ -s "$WORK/.status" ] && return 0
        sleep 0.05
    done
    fail "rpt1 did not end"
}

demo_vehicle() { cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK"/; }
