#!/usr/bin/env bash
# The Debian package: its control data and contents match the install rules,
# lintian finds no error, and where this is root in CI, dpkg -i puts rpt1 on
# the PATH and dpkg -r removes it leaving nothing behind.
set -u
BUILD=${BUILD:?the build folder}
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

DEST=$OUT/dest
DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >/dev/null
[ "$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)" = \
  "$(cd "$DEST" && find . -type f | sed 's|^\./||' | sort)" ] || fail "the package holds other files than make install"

if command -v lintian >/dev/null; then
    errors=$(lintian --suppress-tags running-with-root-privileges "$deb" 2>&1 | grep '^E:')
    [ -z "$errors" ] || fail "lintian: $errors"
fi

if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ] && ! dpkg -s rpt1 >/dev/null 2>&1; then
    dpkg -i "$deb" >/dev/null || fail "dpkg -i"
    [ "$(PATH=/usr/bin:/bin rpt1 --version)" = "rpt1 $version" ] || fail "rpt1 is not on the PATH"
    dpkg -r rpt1 >/dev/null || fail "dpkg -r"
    [ -e /usr/bin/rpt1 ] || [ -e /usr/share/doc/rpt1 ] || [ -e /usr/share/man/man1/rpt1.1.gz ] &&
        fail "dpkg -r left files behind"
    echo "package: installed and removed"
fi
echo "package: ok"
