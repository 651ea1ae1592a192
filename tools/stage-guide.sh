#!/usr/bin/env bash
# Writes docs/stage-guide.md: every built-in stage in the order it is played, its
# one idea and what it teaches first (the stage file's first two comment lines),
# its size, and its whole layout drawn small by the stage tool into
# docs/stage-guide/NAME.png.
#   tools/stage-guide.sh [BUILD]      BUILD defaults to build
# Run it after changing a stage.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$top/$build" ;; esac
tool="$build/bugstage-stage-tool"
[ -x "$tool" ] || { echo "stage-guide: build the stage tool first (make build)" >&2; exit 2; }
stages="$top/content/stages"
out="$top/docs/stage-guide.md"
pics="$top/docs/stage-guide"
mkdir -p "$pics"

names=()
for i in $(seq 1 10); do names+=("r_n$i"); done
for i in $(seq 1 30); do names+=("r_nb$i"); done
for i in $(seq 1 4); do names+=("r_b$i"); done

# The idea line is "# NAME: the idea", the next "# new: what it teaches first".
idea() { sed -n "1s/^# $1: //p" "$stages/$1.stage"; }
teaches() { sed -n '2s/^# new: //p' "$stages/$1.stage"; }
size() { awk '$1 == "size" { print $2, $3; exit }' "$stages/$1.stage"; }
screens() { awk -v w="$1" -v h="$2" 'BEGIN { printf "%.1f × %.1f", w / 1280, h / 720 }'; }
draft() { grep -q 'Made by tools/stagegen.py' "$stages/$1.stage"; }

# Tables in markdown cells: a bar in a text would end its cell.
cell() { sed 's/|/\\|/g'; }

{
    echo "# The stages"
    echo
    echo "Every built-in stage in the order it is played, written by \`tools/stage-guide.sh\`"
    echo "from the stage files' first two lines: the stage's one idea and the one thing it"
    echo "teaches first. The normal series \`r_n1\`..\`r_n10\` and the thirty shared layouts"
    echo "\`r_nb1\`..\`r_nb30\` (played without bugs in the second normal series and with"
    echo "them in the endless series) are followed by the four trap stages."
    echo
    echo "The pictures are drawn by \`bugstage-stage-tool map\` at a quarter of the size:"
    echo "brown ground, blue water, orange-red lava, red spikes, tan ladders, grey stones,"
    echo "pale yellow planks, light-brown crumbling ground, teal bug blocks, the magenta"
    echo "bug switch, pink hearts, orange fruit, green checkpoints, the white flag, black"
    echo "monsters and the cyan hero; hidden and trap pieces in the colours of"
    echo "docs/traps.md. Size is in screens of 1280 × 720."
    echo
    echo "## The teaching order"
    echo
    echo "| Stage | The idea | New in it | Size |"
    echo "|---|---|---|---|"
    for n in "${names[@]}"; do
        read -r w h < <(size "$n")
        new=$(teaches "$n")
        if draft "$n"; then new="(still a generator draft)"; fi
        echo "| [\`$n\`](#$n) | $(idea "$n" | cell) | $(echo "$new" | cell) | $(screens "$w" "$h") |"
    done
    echo
    for n in "${names[@]}"; do
        echo "## $n"
        echo
        echo "$(idea "$n")"
        echo
        echo "![$n drawn whole](stage-guide/$n.png)"
        echo
    done
} > "$out.new"
mv "$out.new" "$out"

for n in "${names[@]}"; do
    mode=2
    case "$n" in r_nb*) mode=4 ;; r_b*) mode=1 ;; esac
    "$tool" map "$n" "$pics/$n.png" --mode "$mode" > /dev/null
done
echo "stage-guide: wrote $out and ${#names[@]} pictures"
