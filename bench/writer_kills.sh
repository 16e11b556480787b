#!/usr/bin/env bash
# kill -9 at random moments of each writer of the log book (add, remove,
# import, new, due --init): RUNS kills each (default 120), at a moment drawn
# evenly from the length of a whole run. After each, the log and its .bak are
# the old ones, the new log with the earlier one under its temporary name, or
# both new; a new log book and rpt1.toml are whole or absent (new's logs
# alone, which new with the same words completes); every other file is as it
# was; the next writer leaves no temporary and the final state. Prints how
# often each state was met; ends with 1 at the first other state.
#   bench/writer_kills.sh build/rpt1 [RUNS] [ROWS]
set -u
RPT1=$(realpath "${1:?the rpt1 binary}")
RUNS=${2:-120}
ROWS=${3:-6000}  # fill-ups imported: the log the writers rewrite is about 1.5 MB
DEMO=$(realpath "$(dirname "$0")/../demo")
WORK=$(mktemp -d /tmp/rpt1-bench-kills-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/../tests/e2e/writer_lib.sh"
fail() { echo "writer kills: FAIL: $*" >&2; exit 1; }

writer_fixture "$WORK" "$ROWS" || fail "the fixture"
# A pipe that never has a line: `read -t` on it waits to the microsecond, with
# no process started as `sleep` would.
exec {never}<> <(:)
total=0
for name in "${WRITERS[@]}"; do
    writer_expect "$name" "$WORK" || fail "$name: a run without a kill failed"
    words=$(writer_words "$name")
    # The length of a whole run, started as the killed ones are.
    writer_reset "$WORK"
    start=$(date +%s%N)
    (cd "$WORK" && eval "exec \"$RPT1\" $words") > /dev/null 2>&1 &
    wait $!
    length=$(( ($(date +%s%N) - start) / 1000 ))  # microseconds
    declare -A seen=()
    for ((run = 0; run < RUNS; run++)); do
        writer_reset "$WORK"
        delay=$(( (RANDOM * 32768 + RANDOM) % (length + 1) ))
        (cd "$WORK" && eval "exec \"$RPT1\" $words") > /dev/null 2>&1 &
        pid=$!
        read -r -t "$(printf '0.%06d' "$delay")" -u "$never"
        kill -9 $pid 2> /dev/null
        wait $pid 2> /dev/null
        state=$(writer_state "$name" "$WORK") || fail "$name killed after $delay us: $state"
        state=${state%% *}
        seen[$state]=$(( ${seen[$state]:-0} + 1 ))
        left=$(writer_tidy "$name" "$WORK") || fail "$name killed after $delay us ($state), then the next writer: $left"
        after=$(writer_state "$name" "$WORK") || fail "$name killed after $delay us ($state), then: $after"
        case "$state:$after" in
            old*:old | new*:new | *:whole) ;;
            *) fail "$name killed after $delay us: $state, then $after after the next writer" ;;
        esac
    done
    line="$name: $RUNS kills over a run of $((length / 1000)) ms:"
    for state in old old-with-link none logs-only new-with-link new whole; do
        [ -n "${seen[$state]:-}" ] && line+=" $state ${seen[$state]},"
    done
    echo "writer kills: ${line%,}"
    total=$((total + RUNS))
    unset seen
done
echo "writer kills: $total kills, every one left one of the states above"
