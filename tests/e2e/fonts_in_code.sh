#!/usr/bin/env bash
# The drawing's faces given to fontconfig in code draw what fontconfig's own
# configuration draws: the same PNG, SVG and PDF bytes whether rpt1 reads that
# configuration (FONTCONFIG_FILE names it) or not; and a text with a character
# those faces lack (the currency ₿) still falls back to the fonts of the
# configuration, as before.
source "$(dirname "$0")/lib.sh"
demo_vehicle
system=/etc/fonts/fonts.conf
[ -r "$system" ] || { echo "fonts in code: no $system here, skipped"; exit 0; }
strip() { grep -av CreationDate "$1"; }
for run in "chart economy|png" "chart costs|svg" "chart price --currency ₿|png" "chart costs --currency ₿|svg" \
           "history --currency ₿|pdf" "report gas --format pdf|pdf"; do
    words=${run%|*} ext=${run#*|}
    "$RPT1" $words -C "$WORK" -o "$WORK/code.$ext" || fail "rpt1 $words"
    FONTCONFIG_FILE=$system "$RPT1" $words -C "$WORK" -o "$WORK/system.$ext" || fail "rpt1 $words (system)"
    cmp -s <(strip "$WORK/code.$ext") <(strip "$WORK/system.$ext") ||
        fail "rpt1 $words draws otherwise with the faces given in code"
done
echo "fonts in code: ok"
