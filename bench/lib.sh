# What the bench scripts share: the best of three runs, the peak memory and the
# instruction count of a command.
best() {  # the best of RUNS (three unless set) wall-clock seconds of the command
    local best="" start end
    for _ in $(seq "${RUNS:-3}"); do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        best=$(awk -v a="$best" -v s="$start" -v e="$end" 'BEGIN {b = e - s; print (a == "" || b < a) ? b : a}')
    done
    echo "$best"
}
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }  # kB
# Instructions the command runs, user and libraries, counted by callgrind: steady
# where wall-clock times on a busy machine are not. Empty without valgrind.
instructions() {
    command -v valgrind >/dev/null || return 0
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected :/ {print $NF}'
}
