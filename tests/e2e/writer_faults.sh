#!/usr/bin/env bash
# Every writer of the log book (add, remove, import, new, due --init) failed
# at each of its system calls in turn, by strace's fault injection: an I/O
# error, a SIGINT and a SIGKILL at the first, the second, ... call of each
# kind a whole run makes. Every other file stays byte-identical; the log and
# its .bak are the old ones, or the new log with the earlier one left under
# its temporary name (which the message names), or both new; a new log book
# and rpt1.toml are there whole or not at all. The message says the change
# was made exactly when it was, and the next writer finishes what was left.
set -u
RPT1=${RPT1:?path of the rpt1 binary}
DEMO=${DEMO:?the folder of the demo vehicle}
command -v strace > /dev/null || { echo "writer faults: no strace (scripts/install-deps test installs it)"; exit 77; }
strace -qq -o /dev/null -e inject=getpid:error=EIO true 2> /dev/null ||
    { echo "writer faults: strace cannot trace here"; exit 77; }
# A sanitizer's runtime makes system calls of its own, and ends the program
# when one fails: a fault meant for the writer would fall on it.
if nm -D "$RPT1" 2> /dev/null | grep -q __asan_init; then echo "writer faults: a sanitizer build"; exit 77; fi
WORK=$(mktemp -d /tmp/rpt1-writer-faults-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/writer_lib.sh"

# Each system call of a trace, with how many times it was made: "write:3".
calls_made() { awk '{ sub(/\(.*/, "", $2); print $2 }' "$1" | sort | uniq -c | awk '{ print $2 ":" $1 }'; }

writer_fixture "$WORK/fixture" 40 || fail "the fixture"
CALLS=openat,open,write,fsync,fdatasync,close,link,linkat,rename,renameat,renameat2,unlink,unlinkat,flock,fchmod,mkdir

# faults NAME: every fault at every call of a run of NAME, in a folder of its
# own; the count of runs in DIR/runs.
faults() {
    local name=$1 dir=$WORK/$1 words entry call count n how what status state said_made after runs=0
    cp -r "$WORK/fixture" "$dir"
    writer_expect "$name" "$dir" || fail "$name: a run without faults failed"
    writer_reset "$dir"
    words=$(writer_words "$name")
    (cd "$dir" && eval "strace -f -qq -o '$dir/trace' -e trace=$CALLS \"$RPT1\" $words") > /dev/null 2>&1 ||
        fail "$name under strace"
    for entry in $(calls_made "$dir/trace"); do
        call=${entry%:*} count=${entry#*:}
        for ((n = 1; n <= count; n++)); do
            for how in error=EIO signal=SIGINT signal=SIGKILL; do
                what="$name, $how at $call #$n"
                writer_reset "$dir"
                (cd "$dir" && eval "strace -f -qq -o /dev/null -e trace=$call -e inject=$call:$how:when=$n \"$RPT1\" $words") \
                    > "$dir/out" 2> "$dir/err"
                status=$?
                runs=$((runs + 1))
                state=$(writer_state "$name" "$dir") || fail "$what: $state ($(cat "$dir/err"))"
                said_made=0
                grep -q "was changed\|was started\|was written" "$dir/err" && said_made=1
                case "$how:$state" in
                    *:old | *:none) [ $status != 0 ] && [ $said_made = 0 ] || fail "$what: nothing changed, yet status $status: $(cat "$dir/err")" ;;
                    error=EIO:new | error=EIO:whole) [ $status = 0 ] || [ $said_made = 1 ] || fail "$what: made, yet: $(cat "$dir/err")" ;;
                    error=EIO:new-with-link*)
                        grep -q "was changed; the earlier log is left as ${state#* }" "$dir/err" || fail "$what: $(cat "$dir/err")" ;;
                    signal=SIGINT:new* | signal=SIGINT:whole) [ $status = 130 ] || fail "$what: status $status" ;;
                    signal=SIGKILL:*) [ $status = 137 ] || [ $status = 0 ] || fail "$what: status $status" ;;
                    *) fail "$what: $state is left by a kill -9 alone" ;;
                esac
                after=$(writer_tidy "$name" "$dir") || fail "$what, then the next writer: $after"
                after=$(writer_state "$name" "$dir") || fail "$what, then the next writer: $after"
                case "$state:$after" in
                    old*:old | new*:new | *:whole) ;;
                    *) fail "$what: $state, then $after after the next writer" ;;
                esac
            done
        done
    done
    echo $runs > "$dir/runs"
}

# The writers side by side, each in its own folder.
pids=()
for name in "${WRITERS[@]}"; do
    faults "$name" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed = 0 ] || exit 1
echo "writer faults: ok ($(cat "$WORK"/*/runs | awk "{ s += \$1 } END { print s }") runs)"
