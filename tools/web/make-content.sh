#!/usr/bin/env bash
# The content of the browser build, into the folder given: the game's content
# sources as they are (sounds are rendered from their sources as they load: no
# WAV files) and the fonts the desktop build copies. With --page, for the page
# that a phone downloads: each font cut down (Debian's fonttools) to the
# characters the game can draw, every printable ASCII character and every other
# character written in the game's sources and content, with the same metrics,
# kerning and hinting, so texts measure and look as on the desktop.
set -euo pipefail
cd "$(dirname "$0")/../.."
dest=$1
page=${2:-}
fonts=/usr/share/fonts/truetype/nanum
mkdir -p "$dest/fonts"
cp -r content/. "$dest/"
find "$dest/sound" -name '*.wav' -delete
names="NanumGothic.ttf NanumGothicBold.ttf NanumSquareRoundB.ttf NanumSquareRoundR.ttf
    NanumBarunGothicBold.ttf NanumMyeongjoBold.ttf"
if [ "$page" != "--page" ]; then
    for f in $names; do cp -u "$fonts/$f" "$dest/fonts/$f"; done
    exit 0
fi
chars="$dest/../page-characters.txt"
python3 - "$chars" <<'PY'
import pathlib, sys
seen = {chr(c) for c in range(0x20, 0x7F)}
for root in ("src", "content"):
    for path in pathlib.Path(root).rglob("*"):
        if path.is_file() and path.suffix not in (".wav", ".png", ".ttf"):
            seen |= {c for c in path.read_text(errors="ignore") if ord(c) > 0x7F}
pathlib.Path(sys.argv[1]).write_text("".join(sorted(seen)), encoding="utf-8")
PY
for f in $names; do
    if [ ! "$dest/fonts/$f" -nt "$chars" ] || [ ! "$dest/fonts/$f" -nt "$fonts/$f" ]; then
        /usr/bin/python3 -m fontTools.subset "$fonts/$f" --text-file="$chars" --output-file="$dest/fonts/$f" \
            --layout-features="*" --legacy-kern --notdef-outline 2>"$dest/../fonttools.log" ||
            { cat "$dest/../fonttools.log" >&2; exit 1; }
    fi
done
