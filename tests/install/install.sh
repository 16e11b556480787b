#!/usr/bin/env bash
# make install into a scratch DESTDIR: every file in its place, the installed
# rpt1 runs a report from the installed example log book, the man pages render
# cleanly and rpt1(1) names every option of every --help page, and uninstall
# removes exactly what was installed, a package built in between or not.
set -u
BUILD=${BUILD:?the build folder}
SOURCE=${SOURCE:?the source folder}
DEST=$(mktemp -d /tmp/rpt1-install-XXXXXX)
trap 'rm -rf "$DEST"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Files of the same names where a package or another program would have them:
# uninstall leaves them alone.
others="usr/bin/rpt1 usr/share/man/man1/rpt1.1.gz usr/local/bin/other"
for other in $others; do mkdir -p "$DEST/$(dirname "$other")" && echo other > "$DEST/$other"; done
not_others() { grep -vxF -e usr/bin/rpt1 -e usr/share/man/man1/rpt1.1.gz -e usr/local/bin/other; }

DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr/local >/dev/null || fail "cmake --install"
docs=$(cd "$SOURCE/docs" && find . -name '*.md' -o -name '*.png' | sed 's|^\./|usr/local/share/doc/rpt1/docs/|')
[ -n "$docs" ] || fail "no docs pages found"
expected=$(sort <<EOF
usr/local/bin/rpt1
usr/local/lib/rpt1/modules/drawing.so
usr/local/lib/rpt1/modules/notify.so
usr/local/share/bash-completion/completions/rpt1
usr/local/share/doc/rpt1/README.md
usr/local/share/doc/rpt1/changelog.gz
usr/local/share/doc/rpt1/copyright
usr/local/share/doc/rpt1/examples/ford/FORD.GAS
usr/local/share/doc/rpt1/examples/ford/FORD.MNT
usr/local/share/doc/rpt1/examples/ford/VEHICLE.CTL
usr/local/share/fish/vendor_completions.d/rpt1.fish
usr/local/share/man/man1/rpt1.1.gz
usr/local/share/man/man5/rpt1.5.gz
$docs
EOF
)
[ "$(cd "$DEST" && find . -type f | sed 's|^\./||' | not_others | sort)" = "$expected" ] ||
    fail "installed files: $(diff <(cd "$DEST" && find . -type f | sed 's|^\./||' | not_others | sort) - <<<"$expected")"

installed="$DEST/usr/local/bin/rpt1"
example="$DEST/usr/local/share/doc/rpt1/examples/ford"
"$installed" --version | grep -qx "rpt1 [0-9]*\.[0-9]*\.[0-9]*" || fail "--version: $("$installed" --version)"
"$installed" report gas -C "$example" | grep -qF "** GAS-LOG **" || fail "no report from the installed example"
# The installed binary finds its drawing module and draws with it.
ldd "$installed" | grep -qE 'lib(cairo|pango)' && fail "the installed rpt1 links the drawing libraries"
"$installed" report gas -C "$example" --format pdf -o "$DEST/report.pdf" || fail "no PDF from the installed rpt1"
pdftotext -layout "$DEST/report.pdf" - | grep -qF "** GAS-LOG **" || fail "the installed rpt1's PDF holds no report"
"$installed" chart economy -C "$example" -o "$DEST/chart.png" || fail "no chart from the installed rpt1"
[ "$(head -c 4 "$DEST/chart.png" | tail -c 3)" = PNG ] || fail "the installed rpt1's chart is no PNG"
rm "$DEST/report.pdf" "$DEST/chart.png"
# ... and its notice module, which only it links libcurl into; the post
# reaches no server on port 1, and says so.
ldd "$installed" | grep -q curl && fail "the installed rpt1 links libcurl"
out=$("$installed" due -C "$example" --quiet --notify http://127.0.0.1:1/t 2>&1 >/dev/null)
[ $? = 3 ] && [[ $out == "rpt1: the notice was not sent: http://127.0.0.1:1: "* ]] || fail "the installed notice: $out"

man=$(mktemp /tmp/rpt1-man-XXXXXX)
zcat "$DEST/usr/local/share/man/man1/rpt1.1.gz" > "$man"
warnings=$(groff -man -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
text=$(MANWIDTH=100 man -l "$man" 2>/dev/null | col -b)
grep -q "^VERSION\|rpt1 $("$installed" --version | cut -d' ' -f2)" <<<"$text" || fail "the man page names another version"
for section in NAME SYNOPSIS DESCRIPTION KEYS COMMANDS OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || fail "no $section section in the man page"
done
for variable in TERM NO_COLOR ESCDELAY LPDEST PRINTER RPT1_PRINTER_CHARSET RPT1_PRINTER_FORMAT PAPERSIZE; do
    grep -qw "$variable" <<<"$text" || fail "the man page does not name $variable"
done

# rpt1(5): its tables through tbl without a warning, a section for each file.
zcat "$DEST/usr/local/share/man/man5/rpt1.5.gz" > "$man"
warnings=$(groff -t -man -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "groff warns on rpt1(5): $warnings"
files=$(MANWIDTH=100 man -l "$man" 2>/dev/null | col -bx)
for section in NAME DESCRIPTION VEHICLE.CTL NAME.GAS NAME.MNT "REPORT FILES" "SEE ALSO"; do
    grep -qx "$section" <<<"$files" || fail "no $section section in rpt1(5)"
done
for field in "odometer" "full tank" "paid code" "maintenance code" "loan mark" "command"; do
    grep -q "^ *[0-9]\+ .* $field " <<<"$files" || fail "rpt1(5) has no row for the $field"
done
for page in "$text" "$files"; do
    [ "$(grep -v '^ *$' <<<"$page" | tail -2 | head -1 | sed 's/^ *//')" = "rpt1 is released under the MIT licence." ] ||
        fail "a man page does not end with the licence: $(tail -3 <<<"$page")"
done
rm -f "$man"

# Every option of every help page, the subcommands found from the pages themselves.
pages=("")
for ((i = 0; i < ${#pages[@]}; i++)); do
    help=$("$installed" ${pages[i]} --help) || fail "rpt1 ${pages[i]} --help"
    for option in $(grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' <<<"$help" | tr -d ' ,' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "the man page lacks $option of rpt1 ${pages[i]} --help"
    done
    for sub in $(sed -n '/^Subcommands:/,/^$/p' <<<"$help" | awk 'NR > 1 && $1 != "" {print $1}'); do
        grep -qE "rpt1 .*\b${pages[i]:+${pages[i]##* } ?}$sub\b|^ *(${pages[i]:+${pages[i]##* } })?$sub\b" <<<"$text" ||
            fail "the man page lacks the command ${pages[i]} $sub"
        pages+=("${pages[i]:+${pages[i]} }$sub")
    done
done
[ ${#pages[@]} -ge 7 ] || fail "only ${#pages[@]} help pages found"

# A package built in between installs into its own staging folder through the
# same rules: the uninstall still removes this install's files.
OUT=$(mktemp -d /tmp/rpt1-install-package-XXXXXX)
(cd "$BUILD" && cpack -G DEB -B "$OUT" >/dev/null) || { rm -rf "$OUT"; fail "cpack"; }
rm -rf "$OUT"

DESTDIR="$DEST" cmake --build "$BUILD" --target uninstall >/dev/null || fail "uninstall"
[ -z "$(find "$DEST" -type f | sed "s|^$DEST/||" | not_others)" ] || fail "left after uninstall: $(find "$DEST" -type f)"
for other in $others; do [ "$(cat "$DEST/$other" 2>/dev/null)" = other ] || fail "uninstall removed $other"; done
[ -z "$(find "$DEST" -mindepth 1 -type d -name 'rpt1*')" ] || fail "folders left: $(find "$DEST" -mindepth 1 -type d -name 'rpt1*')"
echo "install: ok"
