# What the bench scripts share: the best of three runs, paired runs of two
# commands and their median ratio, the peak memory and the instruction count of
# a command.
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

# paired "A" "B" : the commands A and B (each a string for eval) run in turn
# RUNS times (nine unless set), which goes first changing each time, so that a
# busy machine weighs on both alike; prints "A B RATIO": the median seconds of
# each and the median of the pairs' ratios A / B.
paired() {
    local i start end ta tb
    local -a as=() bs=() rs=()
    for ((i = 0; i < ${RUNS:-9}; i++)); do
        if ((i % 2)); then
            start=$(date +%s%N); eval "$2" >/dev/null 2>&1; end=$(date +%s%N); tb=$((end - start))
            start=$(date +%s%N); eval "$1" >/dev/null 2>&1; end=$(date +%s%N); ta=$((end - start))
        else
            start=$(date +%s%N); eval "$1" >/dev/null 2>&1; end=$(date +%s%N); ta=$((end - start))
            start=$(date +%s%N); eval "$2" >/dev/null 2>&1; end=$(date +%s%N); tb=$((end - start))
        fi
        as+=("$ta") bs+=("$tb") rs+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN {printf "%.6f", a / b}')")
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
    awk -v a="$(median "${as[@]}")" -v b="$(median "${bs[@]}")" -v r="$(median "${rs[@]}")" \
        'BEGIN {printf "%.4f %.4f %.3f\n", a / 1e9, b / 1e9, r}'
}
# table LINE : a row of the table bench/run-all prints at its end.
table() { [ -n "${BENCH_TABLE:-}" ] && echo "$*" >> "$BENCH_TABLE"; echo "$*"; }
