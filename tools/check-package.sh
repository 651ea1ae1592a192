#!/usr/bin/env bash
# Checks the Debian package as a player's machine would get it, without installing
# anything onto this one:
#   tools/check-package.sh [--hide DIR] PACKAGE.deb
# The package is unpacked into a temporary root; its files, its desktop entry
# (desktop-file-validate), its metadata (appstreamcli validate) and its declared
# dependencies are checked; then the unpacked runner plays the first stage from the
# installed content and must play it exactly as the build's runner does. With
# --hide, DIR (the build folder) is moved away while the unpacked runner plays, so
# that nothing of it can be used; it is put back however the check ends.
set -euo pipefail
hide=
if [ "${1:-}" = --hide ]; then hide=$2; shift 2; fi
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/bugstage-unpacked-XXXXXX")
data=$(mktemp -d "${TMPDIR:-/tmp}/bugstage-data-XXXXXX")
restore() {
    [ -n "$hide" ] && [ -e "$hide.hidden" ] && mv "$hide.hidden" "$hide"
    rm -rf "$root" "$data"
}
trap restore EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
control=$(dpkg-deb -f "$deb")
for want in "Package: bugstage" "Section: games"; do
    grep -qx "$want" <<<"$control" || fail "the control file lacks '$want'"
done
depends=$(dpkg-deb -f "$deb" Depends)
for pkg in fonts-nanum libsdl2-2.0-0 libsdl2-ttf-2.0-0 zlib1g libc6; do
    grep -Eq "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends lacks $pkg: $depends"
done

id=com.padosom.bugstage
for f in usr/bin/bugstage usr/bin/bugstage-sim \
         usr/share/bugstage/stages/r_n1.stage usr/share/bugstage/stages/default.legend \
         usr/share/bugstage/sprites/order.txt usr/share/bugstage/sound/jump.wav \
         usr/share/bugstage/links.txt \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/doc/bugstage/copyright usr/share/doc/bugstage/COPYING.md; do
    [ -f "$root/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/bugstage.png
    [ -f "$icon" ] || fail "missing the ${size}px icon"
    file -b "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}px icon is not a $size by $size PNG: $(file -b "$icon")"
done
# The fonts are fonts-nanum's, linked rather than copied.
fonts=("$root"/usr/share/bugstage/fonts/*.ttf)
[ ${#fonts[@]} -ge 1 ] || fail "no fonts linked"
for f in "${fonts[@]}"; do
    [ -L "$f" ] || fail "$(basename "$f") is copied, not linked"
    case $(readlink "$f") in /usr/share/fonts/truetype/nanum/*) ;; *) fail "$(basename "$f") links elsewhere";; esac
    [ -e "$f" ] || fail "$(basename "$f") links to nothing (is fonts-nanum installed?)"
done

desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

# The first stage from the installed content, played as the build's runner plays it.
input=$here/docs/examples/r_n1-tour.input
play() { "$1" --data "$data" --scene r_n1 --ticks 600 --input "$input" --trace | tail -1; }
want=
[ -n "$hide" ] && [ -x "$hide/bugstage-sim" ] && want=$(play "$hide/bugstage-sim")
[ -n "$hide" ] && mv "$hide" "$hide.hidden"
got=$(play "$root/usr/bin/bugstage-sim") || fail "the unpacked runner failed"
grep -q '"scene":"r_n1"' <<<"$got" || fail "the unpacked runner did not play r_n1: $got"
if [ -n "$want" ] && [ "$got" != "$want" ]; then
    fail "the unpacked runner played r_n1 otherwise than the build's runner"
fi
"$root/usr/bin/bugstage" --version >/dev/null || fail "the unpacked game does not start"
echo "check-package: $(basename "$deb") unpacks, validates and plays r_n1 from its own content"
