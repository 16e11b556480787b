#!/usr/bin/env bash
# The demo vehicle's economy chart (its 55 tanks) as SVG and as PNG of
# 1200x700 beside gnuplot drawing the same points with its svg and pngcairo
# terminals: instructions under callgrind, and the medians of paired runs.
# Usage: chart_vs_gnuplot.sh RPT1 [EARLIER_RPT1]
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
EARLIER=${2:+$(readlink -f "$2")}
DEMO=$(readlink -f "$(dirname "$0")/../demo")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
command -v gnuplot >/dev/null || { echo "chart_vs_gnuplot: no gnuplot"; exit 0; }
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$work"/
cd "$work"
"$RPT1" export gas -o fuel.csv
# The economy chart's points, as gnuplot reads them: interval end date and mpg.
python3 - fuel.csv > economy.dat <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
start = float(rows[0]["Odometer"]); gallons = 0.0
for row in rows[1:]:
    gallons += float(row["FuelConsumed"] or 0)
    if row["IsFillToFull"] == "TRUE":
        if gallons > 0: print(row["Date"], (float(row["Odometer"]) - start) / gallons)
        start = float(row["Odometer"]); gallons = 0.0
PY
for terminal in svg pngcairo; do
    ext=${terminal%cairo}
    cat > "economy-$ext.gp" <<GP
set terminal $terminal size 1200,700
set output 'gnuplot.$ext'
set xdata time
set timefmt '%Y-%m-%d'
set format x '%Y'
set title 'fuel economy'
set ylabel 'mpg'
plot 'economy.dat' using 1:2 with points pointtype 7 pointsize 0.4 title 'each tank'
GP
done
for ext in svg png; do
    theirs=$(instructions gnuplot "economy-$ext.gp")
    for binary in "$RPT1" ${EARLIER:+"$EARLIER"}; do
        name=rpt1
        [ "$binary" = "$RPT1" ] || name=earlier
        ours=$(instructions "$binary" chart economy -o "economy.$ext")
        read -r ourTime theirTime ratio <<<"$(paired "'$binary' chart economy -o economy.$ext" "gnuplot economy-$ext.gp")"
        table "$(awk -v n="$name" -v p="$(wc -l < economy.dat)" -v e="$ext" -v o="$ours" -v t="$theirs" -v a="$ourTime" -v b="$theirTime" -v r="$ratio" 'BEGIN {
            printf "%s chart economy (demo, %d points) as %s: %.1f M instructions, gnuplot %.1f M: %.2fx; wall %.1f ms beside %.1f ms: %.2fx (median of paired runs)", n, p, e, o / 1e6, t / 1e6, o / t, a * 1000, b * 1000, r }')"
    done
done
