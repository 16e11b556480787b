#!/usr/bin/env bash
# rpt1 summary of the 32767-record logs beside the same yearly figures computed
# by pandas from rpt1 export's CSV; rpt1 chart economy beside gnuplot drawing
# the same points into a PNG of the same size, and into an SVG (best of seven,
# in turn, with both instruction counts); rpt1 history's time and peak memory
# for small and large logs. Each ratio the median of paired runs (bench/lib.sh),
# best of three runs otherwise.
set -u
RPT1=$(readlink -f "${1:-build/rpt1}")
MAKE_DEMO=$(readlink -f "${2:-build/src/make_demo}")
PYTHON=/usr/bin/python3  # Debian's, with python3-pandas
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$MAKE_DEMO" --records 32767 "$work" >/dev/null

source "$(dirname "$0")/lib.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", b / a}'; }

"$RPT1" export gas -C "$work" -o "$work/fuel.csv"
"$RPT1" export maint -C "$work" -o "$work/maint.csv"
cat > "$work/yearly.py" <<'PY'
import sys
import pandas as pd
fuel = pd.read_csv(sys.argv[1], parse_dates=["Date"])
maint = pd.read_csv(sys.argv[2], parse_dates=["Date"], keep_default_na=False, na_values=[""])
fuel["Year"] = fuel["Date"].dt.year
fills = fuel.iloc[1:]
yearly = fills.groupby("Year").agg(Fills=("Odometer", "size"), Fuel=("FuelConsumed", "sum"),
                                   FuelCost=("Cost", "sum"))
last = fuel.groupby("Year")["Odometer"].last()
yearly["Distance"] = last - last.shift(1).fillna(fuel["Odometer"].iloc[0])
# Tank to tank: an interval starts at record 1 or a full tank and ends at the next full tank.
start = (fuel.index == 0) | fuel["IsFillToFull"]
interval = start.cumsum().shift(1).fillna(0)
gallons = fuel.iloc[1:].groupby(interval.iloc[1:])["FuelConsumed"].sum()
ends = fuel[fuel["IsFillToFull"] & (fuel.index > 0)]
begin_odometer = fuel[start]["Odometer"].values
economy = pd.DataFrame({"Year": ends["Year"].values,
                        "Distance": ends["Odometer"].values - begin_odometer[:len(ends)],
                        "Gallons": gallons.loc[interval[ends.index]].values})
pooled = economy.groupby("Year").sum()
yearly["Economy"] = pooled["Distance"] / pooled["Gallons"]
maint["Year"] = maint["Date"].dt.year
loan = maint["Loan"].isin(["paid-off", "open"])
yearly["Maintenance"] = maint[~loan].groupby("Year")["Total"].sum()
yearly["Loans"] = maint[loan].groupby("Year")["Total"].sum()
by_code = maint[~loan].pivot_table(index="Year", columns="MaintCode", values="Total", aggfunc="sum")
yearly = yearly.join(by_code).fillna(0)
yearly["RunningCost"] = yearly["FuelCost"] + yearly["Maintenance"]
yearly["RunningCostPerDistance"] = yearly["RunningCost"] / yearly["Distance"]
yearly.to_csv(sys.stdout)
PY
ours=$(best "$RPT1" summary -C "$work" --format csv -o "$work/summary.csv")
export_time=$(best "$RPT1" export gas -C "$work" -o "$work/fuel2.csv")
echo "rpt1 summary (32767 fuel and 32767 maintenance records): ${ours} s, peak memory $(peak "$RPT1" summary -C "$work" -o "$work/summary.txt") kB"
if "$PYTHON" -c "import pandas" 2>/dev/null; then
    read -r ours theirs paired_ratio <<<"$(paired "'$RPT1' summary -C '$work' --format csv -o '$work/summary.csv'" \
        "'$PYTHON' '$work/yearly.py' '$work/fuel.csv' '$work/maint.csv'")"
    echo "pandas, the same yearly figures from the CSV: ${theirs} s (rpt1 export gas alone: ${export_time} s), peak memory $(peak "$PYTHON" "$work/yearly.py" "$work/fuel.csv" "$work/maint.csv") kB"
    table "rpt1 summary (32767 records) takes ${paired_ratio} of pandas's time (median of paired runs: ${ours} s, ${theirs} s)"
fi

# The economy chart's points, as gnuplot reads them: interval end date and mpg.
"$PYTHON" - "$work/fuel.csv" > "$work/economy.dat" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
start = float(rows[0]["Odometer"]); gallons = 0.0
for row in rows[1:]:
    gallons += float(row["FuelConsumed"] or 0)
    if row["IsFillToFull"] == "TRUE":
        if gallons > 0: print(row["Date"], (float(row["Odometer"]) - start) / gallons)
        start = float(row["Odometer"]); gallons = 0.0
PY
ours=$(best "$RPT1" chart economy -C "$work" -o "$work/economy.png")
echo "rpt1 chart economy ($(wc -l < "$work/economy.dat") points, 1200x700 PNG): ${ours} s"
if command -v gnuplot >/dev/null; then
    cat > "$work/economy.gp" <<GP
set terminal pngcairo size 1200,700
set output '$work/gnuplot.png'
set xdata time
set timefmt '%Y-%m-%d'
set format x '%Y'
set title 'fuel economy'
set ylabel 'mpg'
plot '$work/economy.dat' using 1:2 with points pointtype 7 pointsize 0.4 title 'each tank'
GP
    read -r ours theirs paired_ratio <<<"$(paired "'$RPT1' chart economy -C '$work' -o '$work/economy.png'" "gnuplot '$work/economy.gp'")"
    echo "gnuplot, the same points into a 1200x700 PNG: ${theirs} s"
    table "rpt1 chart economy (32766 points, PNG) takes ${paired_ratio} of gnuplot's time (median of paired runs)"
    # The same as SVG, each in its own units of 1200x700.
    # The same as SVG, each in its own units of 1200x700: the two run in turn,
    # best of seven, and their instructions counted.
    sed -e 's/^set terminal .*/set terminal svg size 1200,700/' -e "s|gnuplot.png|gnuplot.svg|" \
        "$work/economy.gp" > "$work/economy-svg.gp"
    read -r ours theirs paired_ratio <<<"$(paired "'$RPT1' chart economy -C '$work' -o '$work/economy.svg'" "gnuplot '$work/economy-svg.gp'")"
    echo "rpt1 chart economy as SVG: ${ours} s, $(stat -c %s "$work/economy.svg") bytes; gnuplot's SVG: ${theirs} s, $(stat -c %s "$work/gnuplot.svg") bytes"
    table "rpt1's SVG (32766 points) takes ${paired_ratio} of gnuplot's time (median of paired runs)"
    ourCount=$(instructions "$RPT1" chart economy -C "$work" -o "$work/economy.svg")
    theirCount=$(instructions gnuplot "$work/economy-svg.gp")
    if [ -n "$ourCount" ]; then
        echo "instructions, SVG: rpt1 ${ourCount}, gnuplot ${theirCount}; rpt1 summary alone $(instructions "$RPT1" summary -C "$work" -o "$work/summary.txt")"
    fi
fi

for records in 100 3000 32767; do
    small=$(mktemp -d)
    "$MAKE_DEMO" --records $records "$small" >/dev/null
    seconds=$(best "$RPT1" history -C "$small" -o "$small/history.pdf")
    echo "$records records: rpt1 history ${seconds} s, $(pdfinfo "$small/history.pdf" | awk '/^Pages:/ {print $2}') pages, peak memory $(peak "$RPT1" history -C "$small" -o "$small/history.pdf") kB"
    rm -rf "$small"
done
