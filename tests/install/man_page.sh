#!/usr/bin/env bash
# rpt1(1) as man renders it: no warning from groff, no words run together, and
# for every subcommand of the table (the top help lists them) one SYNOPSIS
# line of its own and an entry in COMMANDS.
set -u
BUILD=${BUILD:?the build folder}
SOURCE=${SOURCE:?the source folder}
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
page=$BUILD/rpt1.1
[ -s "$page" ] || { echo "FAIL: no $page" >&2; exit 1; }

for each in "$page" "$BUILD/rpt1.5"; do
    warnings=$(groff -ww -z -man "$each" 2>&1)
    [ -z "$warnings" ] || fail "groff warns of $(basename "$each"): $warnings"
done

# Rendered with lines long enough that none is folded.
rendered=$(groff -man -Tutf8 -P-cbou -rLL=400n "$page" 2>/dev/null)
section() { awk -v title="$1" '$0 == title { inside = 1; next } inside && /^[A-Z]/ { exit } inside'; }
synopsis=$(section SYNOPSIS <<< "$rendered" | sed -e 's/^ *//' -e '/^$/d')
while IFS= read -r line; do
    [[ $line == "rpt1"* ]] || fail "a SYNOPSIS line that is no command: $line"
    [ "$(grep -o '\<rpt1\>' <<< "$line" | wc -l)" = 1 ] || fail "two commands on one SYNOPSIS line: $line"
done <<< "$synopsis"
# Words run together (a macro that alternates fonts over a sentence).
joined=$(grep -oE '[A-Za-z]{22,}' <<< "$rendered" | head -3)
[ -z "$joined" ] || fail "words run together in rpt1(1): $joined"

# The entries of COMMANDS: the tag after each .TP, as the source gives it.
entries=$(awk '/^\.SH/ { inside = ($0 ~ /^\.SH COMMANDS/) } inside && tagged { gsub(/"/, ""); print $2; tagged = 0 } inside && /^\.TP/ { tagged = 1 }' \
              "$SOURCE/docs/rpt1.1.in" | sort -u)
subcommands=$("$BUILD/rpt1" --help | awk '$0 == "Subcommands:" { s = 1; next } s && NF == 0 { exit } s { print $1 }')
[ "$(wc -w <<< "$subcommands")" -ge 11 ] || fail "the help lists no subcommands: $subcommands"
for subcommand in $subcommands; do
    grep -qE "^rpt1 $subcommand( |$)" <<< "$synopsis" || fail "no SYNOPSIS line for rpt1 $subcommand"
    grep -qx "$subcommand" <<< "$entries" || fail "no .TP entry for $subcommand in COMMANDS"
done
# The top help's line for each subcommand says its purpose whole: none stops
# at a word that leaves it open ("status 1 when something is").
while IFS= read -r line; do
    [[ $line =~ [[:space:]](is|are|a|an|the|of|and|or|when|to|by|for|with)$ ]] && fail "a purpose cut short: $line"
done < <("$BUILD/rpt1" --help | awk '$0 == "Subcommands:" { s = 1; next } s && NF == 0 { exit } s')
[ $failed = 0 ] || exit 1
echo "man page: ok"
