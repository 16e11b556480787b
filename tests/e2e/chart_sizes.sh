#!/usr/bin/env bash
# The charts' text measured on the pictures: at every size from the smallest
# accepted to 3840x2160 the date labels (the lowest text) and the title (the
# highest) keep their floors, and grow on a larger picture; SVGs are sized in
# points, which rsvg-convert renders at 4/3 pixels a point.
source "$(dirname "$0")/lib.sh"
demo_vehicle

# The heights in pixels of the highest and of the lowest band of ink (rows with
# a pixel darker than the grid lines), from the PNG through pngtopnm.
bands() {
    pngtopnm "$1" | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, maximum
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def inked(row):  # a channel darker than the grid lines: text, marks, fills
    return min(pixels[row * width * 3:(row + 1) * width * 3]) < 160
def band(order):
    order = iter(order)
    for row in order:
        if inked(row):
            break
    length = 1
    for row in order:
        if not inked(row):
            break
        length += 1
    return length
print(band(range(height)), band(reversed(range(height))), width, height)
'
}

for kind in $(chart_kinds); do
    for size in 200x200 480x320 600x400 1200x700 3840x2160; do
        "$RPT1" chart $kind -C "$WORK" --size $size -o "$WORK/$kind-$size.png" || fail "chart $kind at $size"
        read -r title labels width height < <(bands "$WORK/$kind-$size.png")
        [ "${width}x$height" = $size ] || fail "$kind at $size is ${width}x$height"
        # Digits stand 0.73 of the font's size: 11 px labels are 8 px of ink,
        # the title's letters with their ascenders and descenders near its size.
        [ "$labels" -ge 8 ] || fail "$kind at $size: the date labels are $labels px high"
        [ "$title" -ge 13 ] || fail "$kind at $size: the title is $title px high"
        eval "labels_${size/x/_}=$labels title_${size/x/_}=$title"
    done
    # The layout follows the size: on a picture of three times the room the text is larger.
    [ "$labels_3840_2160" -ge $((labels_1200_700 * 3 / 2)) ] ||
        fail "$kind: labels of $labels_3840_2160 px at 3840x2160 against $labels_1200_700 px at 1200x700"
    [ "$title_3840_2160" -ge $((title_1200_700 * 3 / 2)) ] || fail "$kind: the title does not grow"
    # As SVG: every kind small, one large (rsvg-convert draws it at 5120x2880).
    svg_sizes=480x320
    [ $kind = economy ] && svg_sizes="480x320 3840x2160"
    for size in $svg_sizes; do
        "$RPT1" chart $kind -C "$WORK" --size $size -o "$WORK/$kind-$size.svg" || fail "chart $kind as SVG at $size"
        grep -q "<svg [^>]*width=\"${size%x*}pt\" height=\"${size#*x}pt\"" "$WORK/$kind-$size.svg" ||
            fail "$kind.svg at $size is not sized in points: $(grep -o '<svg [^>]*>' "$WORK/$kind-$size.svg")"
        rsvg-convert "$WORK/$kind-$size.svg" -o "$WORK/$kind-$size-svg.png" || fail "rsvg-convert $kind at $size"
        read -r title labels width height < <(bands "$WORK/$kind-$size-svg.png")
        [ "${width}x$height" = "$(((${size%x*} * 4 + 2) / 3))x$(((${size#*x} * 4 + 2) / 3))" ] ||
            fail "$kind.svg at $size renders at ${width}x$height"
        [ "$labels" -ge 8 ] && [ "$title" -ge 13 ] || fail "$kind.svg at $size: labels $labels px, title $title px"
    done
done
echo "chart_sizes: ok"
