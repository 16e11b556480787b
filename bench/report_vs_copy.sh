#!/usr/bin/env bash
# `rpt1 report gas -o` (dos) and `--format text` of a 32767-record log beside
# the durable copy floor of the same bytes (bench/report_bench: read the log,
# write, fsync, rename, folder fsync), their repetitions interleaved at random
# so that a busy machine weighs on each alike: the medians and their ratios.
set -eu
BENCH=${1:-build/bench/report_bench}
"$BENCH" --benchmark_filter='GasCopyFloor|CommandLineGasReport|CommandLineGasTextReport' \
    --benchmark_repetitions="${REPETITIONS:-15}" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
runs = {b["run_name"]: b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"}
floor, dos, text = ((runs[n]["real_time"], runs[n]["cpu_time"])
                    for n in ("BM_GasCopyFloor", "BM_CommandLineGasReport", "BM_CommandLineGasTextReport"))
print("copy floor          %6.2f ms (cpu %.2f)" % floor)
print("report gas -o (dos) %6.2f ms (cpu %.2f)  %.2fx the floor" % (dos + (dos[0] / floor[0],)))
print("--format text       %6.2f ms (cpu %.2f)  %.2fx the dos format" % (text + (text[0] / dos[0],)))
'
