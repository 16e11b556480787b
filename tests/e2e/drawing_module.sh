#!/usr/bin/env bash
# The drawing libraries are loaded only by the runs that draw: the binary links
# none of them, a text report and the menu map none, and the module is found
# beside the binary only. A copy of rpt1 without its module, or with a broken
# one, refuses only the runs that draw, with one line naming the module.
source "$(dirname "$0")/lib.sh"
demo_vehicle
libraries='cairo|pango|glib|gobject|harfbuzz|fontconfig|freetype'

linked=$(ldd "$RPT1" | grep -E "lib($libraries)") && fail "rpt1 links $linked"

# A text report too long for a pipe, its reader not reading: rpt1 waits in a
# write with everything it loads mapped.
"$MAKE_DEMO" --records 3000 "$WORK/big" >/dev/null
mkfifo "$WORK/pipe"
"$RPT1" report gas --format text -C "$WORK/big" > "$WORK/pipe" &
report=$!
exec 3< "$WORK/pipe"
for ((i = 0; i < 200; i++)); do [[ $(cat /proc/$report/wchan 2>/dev/null) == *pipe_write* ]] && break; sleep 0.02; done
[[ $(cat /proc/$report/wchan) == *pipe_write* ]] || fail "the text report never waited in its write"
grep -qE 'libstdc\+\+' /proc/$report/maps || fail "no libraries seen in the report's maps"
mapped=$(grep -E "lib($libraries)" /proc/$report/maps) && fail "a text report maps $mapped"
exec 3<&-
wait $report

start_rpt1
wait_for "REPORT MENU #1"
mapped=$(grep -E "lib($libraries)|drawing\.so" "/proc/$(rpt1_pid)/maps") && fail "the menu maps $mapped"
"${TMUX_CMD[@]}" kill-session -t e2e

# Without the faces it draws in, a run that draws is refused in one line and
# writes nothing: fontconfig with no font at all, and with only another face.
mkdir -p "$WORK/fonts/none" "$WORK/fonts/other" "$WORK/fonts/cache"
cp "$(fc-match -f '%{file}' 'Liberation Mono')" "$WORK/fonts/other/"
for fonts in none other; do
    printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$WORK/fonts/$fonts" "$WORK/fonts/cache" > "$WORK/fonts/$fonts.conf"
    found=$([ $fonts = none ] && echo "no font" || echo "Liberation Mono")
    for run in "report gas --format pdf -o $WORK/out.pdf|DejaVu Sans Mono" "history -o $WORK/out.pdf|DejaVu Sans" \
               "chart costs -o $WORK/out.png|DejaVu Sans" "chart economy -o $WORK/out.svg|DejaVu Sans"; do
        out=$(FONTCONFIG_FILE="$WORK/fonts/$fonts.conf" "$RPT1" ${run%|*} -C "$WORK" 2>&1)
        status=$?
        [ $status = 1 ] && [ "$out" = "rpt1: Device I/O Error: the font ${run#*|} cannot be found (found $found)" ] ||
            fail "rpt1 ${run%|*} with $fonts: status $status, $out"
        ls "$WORK"/out.* >/dev/null 2>&1 && fail "rpt1 ${run%|*} with $fonts wrote its file"
    done
done

# A copy of the binary in a folder of its own: the module is looked for in
# lib/rpt1/modules/ beside it, never through LD_LIBRARY_PATH or the current folder.
mkdir -p "$WORK/copy/bin" "$WORK/elsewhere/lib/rpt1/modules"
cp "$RPT1" "$WORK/copy/bin/rpt1"
cp "$(dirname "$RPT1")/lib/rpt1/modules/drawing.so" "$WORK/elsewhere/lib/rpt1/modules/drawing.so"
cp "$(dirname "$RPT1")/lib/rpt1/modules/drawing.so" "$WORK/elsewhere/drawing.so"
copy=$WORK/copy/bin/rpt1
missing="rpt1: Device I/O Error: the drawing module $WORK/copy/lib/rpt1/modules/drawing.so is missing"
for run in "report gas --format pdf -o r.pdf" "history -o h.pdf" "chart costs -o c.png" "chart costs -o c.svg"; do
    out=$(cd "$WORK/elsewhere" && LD_LIBRARY_PATH="$WORK/elsewhere:$WORK/elsewhere/lib/rpt1/modules" \
          "$copy" $run -C "$WORK" 2>&1)
    status=$?
    [ $status = 1 ] && [ "$out" = "$missing" ] || fail "rpt1 $run without its module: status $status, $out"
done
[ -z "$(ls "$WORK/elsewhere" | grep -v '^lib$\|^drawing.so$')" ] || fail "a file was left: $(ls "$WORK/elsewhere")"
"$copy" report gas --format text -C "$WORK" | grep -qF "** GAS-LOG **" || fail "no text report without the module"
"$copy" summary -C "$WORK" >/dev/null || fail "no summary without the module"

# A module that is no shared object, and one of another program.
mkdir -p "$WORK/copy/lib/rpt1/modules"
echo "not a module" > "$WORK/copy/lib/rpt1/modules/drawing.so"
out=$("$copy" chart costs -C "$WORK" -o "$WORK/c.png" 2>&1)
[ $? = 1 ] && [[ $out == "rpt1: Device I/O Error: the drawing module $WORK/copy/lib/rpt1/modules/drawing.so cannot be loaded: "* ]] &&
    [ "$(wc -l <<<"$out")" = 1 ] || fail "a broken module: $out"
cp "$(ldd "$RPT1" | awk '/libtinfo/ {print $3}')" "$WORK/copy/lib/rpt1/modules/drawing.so"
out=$("$copy" chart costs -C "$WORK" -o "$WORK/c.png" 2>&1)
[ $? = 1 ] && [ "$out" = "rpt1: Device I/O Error: the drawing module $WORK/copy/lib/rpt1/modules/drawing.so is not the one of rpt1 $("$RPT1" --version | cut -d' ' -f2)" ] ||
    fail "a library that is not the module: $out"
[ -e "$WORK/c.png" ] && fail "a chart was written without a module"

# The interactive printer's PDF job: Device I/O Error naming the module, and no job.
rm "$WORK/copy/lib/rpt1/modules/drawing.so"
mkdir -p "$WORK/bin"
printf '#!/bin/sh\ncat > "%s/job"\n' "$WORK" > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"
RPT1=$copy start_rpt1
wait_for "REPORT MENU #1"
keys F1
wait_for "PAGE-LENGTH:"
keys Enter
wait_for "PRINT TO PRINTER (P), SCREEN (S), OR FILE (F):"
keys p
wait_for "IS PRINTER READY (Y/N):"
keys Y
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "the printer path ended with status $(exit_status)"
screen_joined | grep -qF "Device I/O Error" || fail "no Device I/O Error on the printer path"
screen_joined | grep -qF "$WORK/copy/lib/rpt1/modules/drawing.so" || fail "the module is not named"
[ -e "$WORK/job" ] && fail "a job was handed to lp without a module"
echo "drawing module: ok"
