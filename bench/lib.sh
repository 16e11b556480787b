# What the bench scripts share: the best of three runs and the peak memory of a command.
best() {  # the best of three wall-clock seconds of the command
    local best="" start end
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        best=$(awk -v a="$best" -v s="$start" -v e="$end" 'BEGIN {b = e - s; print (a == "" || b < a) ? b : a}')
    done
    echo "$best"
}
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }  # kB
