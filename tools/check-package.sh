#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks it with lintian and its menu entry with
# desktop-file-validate (both must be silent), unpacks it into a scratch folder and runs the
# unpacked program from there: the asset checker and the tour must pass on the installed layout
# alone. Any fault fails. Usage: tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${PACKAGE_PACKAGES[@]}"
build="${1:-build}"

rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/velmora_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "cpack made no package" >&2; exit 1; }
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"

fail() { echo "package check: $*" >&2; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libmpg123-0; do
    [[ "$depends" == *"$lib "* || "$depends" == *"$lib" ]] || fail "Depends lacks $lib (were the linked libraries read?)"
done

root="$(cd "$build" && pwd)/package-root"
rm -rf "$root" "$build/package-tour"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/velmora usr/share/applications/velmora.desktop usr/share/doc/velmora/README.md \
         usr/share/doc/velmora/CREDITS usr/share/velmora/assets/CREDITS \
         usr/share/icons/hicolor/scalable/apps/velmora.svg; do
    [ -f "$root/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/velmora.png" ] || fail "missing the ${size} px icon"
done
[ ! -e "$root/usr/share/velmora/assets/icons" ] || fail "the icons belong in share/icons, not in the pack"
for f in usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.gz usr/share/man/man1/velmora.1.gz; do
    [ -f "$root/$f" ] || fail "missing $f"
done
# The menu entry validates without a hint, and Debian's own checker says nothing at all: any error,
# warning or other tag fails (the lines about running as root are lintian's, not the package's).
validated="$(desktop-file-validate "$root/usr/share/applications/velmora.desktop" 2>&1)" || true
[ -z "$validated" ] || { echo "$validated" >&2; fail "the menu entry does not validate cleanly"; }
tags="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)"
[ -z "$tags" ] || { echo "$tags" >&2; fail "lintian reports the package"; }
echo "desktop-file-validate and lintian: clean"

# The unpacked program must find the unpacked pack by itself.
exe="$root/usr/bin/velmora"
report="$(env -u VELMORA_ASSETS "$exe" --check-assets)" || { echo "$report" >&2; fail "the asset check failed"; }
first="$(head -n 1 <<<"$report")"
[ "$first" = "Checking the asset pack in $root/usr/share/velmora/assets" ] || fail "it checked another pack: $first"
env -u VELMORA_ASSETS "$exe" --tour "$build/package-tour" >"$build/package-tour.log" ||
    { cat "$build/package-tour.log" >&2; fail "the tour failed"; }
shots=$(find "$build/package-tour" -name '*.png' | wc -l)
[ "$shots" -gt 0 ] || fail "the tour wrote no screenshot"
"$exe" --version
echo "The unpacked package passed the asset check and the tour ($shots screenshots)."
