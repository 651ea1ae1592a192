#!/usr/bin/env bash
# The content of the browser build, into the folder given: the game's content
# sources as they are (sounds are rendered from their sources as they load, no
# WAV files) and the fonts the desktop build copies.
set -euo pipefail
cd "$(dirname "$0")/../.."
dest=$1
fonts=/usr/share/fonts/truetype/nanum
mkdir -p "$dest/fonts"
cp -r content/. "$dest/"
find "$dest/sound" -name '*.wav' -delete
for f in NanumGothic.ttf NanumGothicBold.ttf NanumSquareRoundB.ttf NanumSquareRoundR.ttf \
    NanumBarunGothicBold.ttf NanumMyeongjoBold.ttf; do
    cp -u "$fonts/$f" "$dest/fonts/$f"
done
