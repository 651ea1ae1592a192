#!/usr/bin/env bash
# What the web build needs from Debian besides the desktop's packages: the
# compiler, the browser the page is tested in, and Debian's source packages of the
# libraries the game links (SDL2, zlib, FreeType, SDL2_ttf), built for the browser
# by tools/web/companions.sh. As root it installs them itself; otherwise it prints
# the lines to run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | tr -s ' \t' '\n' | grep -v '^$')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Debian's npm is a package of its own; node from elsewhere may bring its own npm.
command -v npm >/dev/null || missing+=(npm)
# `apt-get source` needs the source lists beside the binary ones.
sources=/etc/apt/sources.list.d/bugstage-web-src.sources
need_src=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    need_src=1
fi
[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs Debian packages and source lists. Run this once, then try again:"
    [ $need_src -eq 1 ] && echo "  sudo sh -c 'sed \"s/^Types: deb\$/Types: deb-src/\" /etc/apt/sources.list.d/debian.sources > $sources'"
    [ ${#missing[@]} -gt 0 ] && echo "  sudo apt-get install ${missing[*]}"
    exit 1
fi
if [ $need_src -eq 1 ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        echo "web: adding Debian's source lists ($sources)"
        # The main archive's stanzas only: the security archive's mirror here keeps
        # no sources, and the libraries' main versions serve.
        awk -v RS= -v ORS='\n\n' '!/debian-security/' /etc/apt/sources.list.d/debian.sources |
            sed 's/^Types: deb$/Types: deb-src/' >"$sources"
    else
        echo "web: adding Debian's source lists (/etc/apt/sources.list.d/bugstage-web-src.list)"
        grep -v security /etc/apt/sources.list | sed -n 's/^deb /deb-src /p'  >/etc/apt/sources.list.d/bugstage-web-src.list
    fi
fi
echo "web: installing ${missing[*]:-nothing new} (a minute or two the first time)"
apt-get update -qq
[ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
