#!/usr/bin/env bash
# The Debian package: its control data and contents match the install rules,
# lintian finds no error, and where this is root in CI, dpkg -i puts rpt1 on
# the PATH and dpkg -r removes it leaving nothing behind.
# The package's copyright file is Debian's machine-readable format, naming the
# MIT licence as Expat.
set -u
BUILD=${BUILD:?the build folder}
SOURCE=${SOURCE:?the source folder}
OUT=$(mktemp -d /tmp/rpt1-package-XXXXXX)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD" && cpack -G DEB -B "$OUT" >/dev/null) || fail "cpack"
deb=$(ls "$OUT"/rpt1_*_*.deb) || fail "no rpt1_VERSION_ARCH.deb"
version=$("$BUILD/rpt1" --version | cut -d' ' -f2)
[ "$(basename "$deb")" = "rpt1_${version}_$(dpkg --print-architecture).deb" ] || fail "named $(basename "$deb")"
info=$(dpkg-deb --info "$deb")
grep -qx " Version: $version" <<<"$info" || fail "not version $version: $info"
grep -q "^ Depends:.*libncursesw6" <<<"$info" || fail "no library dependencies: $info"
grep -q "^ Depends:.*fonts-dejavu-core" <<<"$info" || fail "the fonts are no dependency: $info"
# The drawing module's libraries and the notice module's libcurl, which only the modules link.
for library in libcairo2 libpango-1.0-0 libpangocairo-1.0-0 'libcurl4(t64)?'; do
    grep -qE "^ Depends:.*\b$library\b" <<<"$info" || fail "$library is no dependency: $info"
done

DEST=$OUT/dest
# Staged as cpack stages it, leaving make uninstall's list alone.
RPT1_PACKAGING=1 DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >/dev/null
[ "$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)" = \
  "$(cd "$DEST" && find . -type f | sed 's|^\./||' | sort)" ] || fail "the package holds other files than make install"

# lintian's status tells: an error or a warning tag fails the test, and so
# does a lintian that cannot run.
command -v lintian >/dev/null || fail "no lintian (scripts/install-deps installs it)"
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
grep -q '^[EW]: ' <<<"$report" && fail "lintian: $report"

copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/rpt1/copyright) || fail "no copyright file"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" <<<"$copyright" &&
    grep -qx "Files: \*" <<<"$copyright" && [ "$(grep -c '^License: Expat$' <<<"$copyright")" = 2 ] ||
    fail "the copyright file names no Expat licence: $copyright"
licence_line=$(grep -n '^License: Expat$' <<<"$copyright" | tail -1 | cut -d: -f1)
[ "$(tail -n +$((licence_line + 1)) <<<"$copyright" | sed 's/^ //; s/^\.$//')" = \
  "$(sed -n '/^Permission/,$p' "$SOURCE/LICENSE")" ] || fail "the copyright file's licence text is not LICENSE's"

if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ] && ! dpkg -s rpt1 >/dev/null 2>&1; then
    dpkg -i "$deb" >/dev/null || fail "dpkg -i"
    [ "$(PATH=/usr/bin:/bin rpt1 --version)" = "rpt1 $version" ] || fail "rpt1 is not on the PATH"
    dpkg -r rpt1 >/dev/null || fail "dpkg -r"
    [ -e /usr/bin/rpt1 ] || [ -e /usr/share/doc/rpt1 ] || [ -e /usr/share/man/man1/rpt1.1.gz ] &&
        fail "dpkg -r left files behind"
    echo "package: installed and removed"
fi
echo "package: ok"
