#!/usr/bin/env bash
# The menu on the real terminal: texts, colours, F10 to a fake RPT.EXE that
# gets no typed-ahead key and no arguments.
source "$(dirname "$0")/lib.sh"
demo_vehicle
cat > "$WORK/rpt.exe" <<'SCRIPT'
#!/usr/bin/env bash
key=""
read -r -t 1 -n 1 key
ignored=$(awk '/^SigIgn/ {print $2}' /proc/$$/status)
pipe=$(( (0x$ignored >> 12) & 1 ))  # SIGPIPE, signal 13
echo "args=$# key=[$key] sigpipe-ignored=$pipe" > started.txt
SCRIPT
chmod +x "$WORK/rpt.exe"

start_rpt1
wait_for "REPORT MENU #1"
screen=$(screen_text)
for text in "PRINT REPORTS" "F1   GAS-LOG" "F3   MAINT/ACCESS/MISC-LOG" "F10  RETURN TO REPORT MENU" \
    "DEFAULT FILE:  FORD" "DEFAULT DRIVE:  A" "- THE APPROPRIATE FILE(S) MUST BE IN THE DEFAULT DRIVE"; do
    grep -qF -- "$text" <<<"$screen" || fail "menu lacks: $text"
done
grep -q '^▀▀▀▀ FORD ▀▀▀▀' <<<"$(sed -n 1p <<<"$screen")" || fail "no name in the line on row 1"
grep -q '▄▄▄▄' <<<"$(sed -n 19p <<<"$screen")" || fail "no half-block line on row 19"
escapes=$(screen_escapes)
grep -qE $'\e\\[32m(\e\\[[0-9;]*m)*GAS-LOG' <<<"$escapes" || fail "GAS-LOG is not green"
grep -qE $'\e\\[91m(\e\\[[0-9;]*m)*  PRINT REPORTS' <<<"$escapes" || fail "title is not light red"

# Alt+1 stands in for F1, which many terminals keep for themselves.
keys M-1
wait_for "PRINT GAS-LOG"
keys Escape
wait_for "REPORT MENU #1"

keys F10 x y
wait_for_exit
for ((i = 0; i < 40; i++)); do [ -f "$WORK/started.txt" ] && break; sleep 0.05; done
[ "$(cat "$WORK/started.txt" 2>/dev/null)" = "args=0 key=[] sigpipe-ignored=0" ] ||
    fail "RPT.EXE not started cleanly: $(cat "$WORK/started.txt" 2>/dev/null)"
echo "menu: ok"
