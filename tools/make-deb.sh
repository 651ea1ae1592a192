#!/usr/bin/env bash
# Builds the Debian package of the game from a configured build folder:
#   tools/make-deb.sh [BUILD]      (make deb)
# The programs, the content, the icons, the desktop entry and the metadata are
# installed under /usr into a staging folder, the libraries the programs link are
# turned into Debian package names by dpkg-shlibdeps, and dpkg-deb packs the lot
# into BUILD/bugstage_VERSION_ARCH.deb. The fonts are fonts-nanum's own, linked.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=$(cd "$build" && pwd)

version=$(sed -n 's/.*kVersion = "\([0-9.]*\)".*/\1/p' src/shell/version.h)
arch=$(dpkg --print-architecture)
stage=$(mktemp -d "${TMPDIR:-/tmp}/bugstage-deb-XXXXXX")
trap 'rm -rf "$stage"' EXIT

echo "Building the programs, the content and the icons"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target bugstage bugstage-sim icons >/dev/null
echo "Installing into a staging folder"
DESTDIR="$stage/root" cmake --install "$build" --prefix /usr --strip >/dev/null

# What the programs need, as Debian package names: dpkg-shlibdeps reads the libraries
# they link and asks the package database who ships each.
mkdir -p "$stage/shlibs/debian"
printf 'Source: bugstage\n\nPackage: bugstage\nArchitecture: any\n' > "$stage/shlibs/debian/control"
libs=$(cd "$stage/shlibs" &&
       dpkg-shlibdeps -O "$stage/root/usr/bin/bugstage" "$stage/root/usr/bin/bugstage-sim" 2>/dev/null |
       sed -n 's/^shlibs:Depends=//p')
[ -n "$libs" ] || { echo "make-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

size=$(du -sk "$stage/root" | cut -f1)
mkdir -p "$stage/root/DEBIAN"
cat > "$stage/root/DEBIAN/control" <<CONTROL
Package: bugstage
Version: $version
Architecture: $arch
Maintainer: the bugstage developers <bugstage@padosom.com>
Installed-Size: $size
Depends: $libs, fonts-nanum
Section: games
Priority: optional
Homepage: https://play.google.com/store/apps/dev?id=padosom
Description: platform game whose stages misbehave
 Run, jump, swim and climb a small hero through stages built on a grid, and
 watch them misbehave: trap stages full of fake and vanishing blocks, and a bug
 engine that makes walls blink, sprites swap, walls and water trade places,
 sight shrink and the controls wander. Five play modes, a map editor with
 numbered save slots, progress kept between runs. Every text is in Korean.
 .
 The package also holds bugstage-sim, which plays the game headless from an
 input script.
CONTROL

# Debian's copyright file, in its machine-readable form; COPYING.md beside it tells
# the same by folder.
doc="$stage/root/usr/share/doc/bugstage"
cat > "$doc/copyright" <<COPYRIGHT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: bugstage

Files: *
Copyright: 2026 the bugstage developers
License: GPL-3.0-or-later
 On Debian systems the full text is in /usr/share/common-licenses/GPL-3.

Files: usr/share/bugstage/* usr/share/icons/*
Copyright: 2026 the bugstage developers
License: CC-BY-SA-4.0
 The full text is in /usr/share/doc/bugstage/CC-BY-SA-4.0.txt.

Files: usr/share/metainfo/*
Copyright: 2026 the bugstage developers
License: CC0-1.0
 On Debian systems the full text is in /usr/share/common-licenses/CC0-1.0.

Files: usr/share/bugstage/fonts/*
Copyright: NAVER Corporation
License: OFL-1.1
 Links into fonts-nanum; see /usr/share/doc/fonts-nanum/copyright.
COPYRIGHT

out="$build/bugstage_${version}_${arch}.deb"
rm -f "$build"/bugstage_*.deb
dpkg-deb --root-owner-group -Zxz --build "$stage/root" "$out" >/dev/null
echo "Wrote $out"
