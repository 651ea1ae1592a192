#!/usr/bin/env bash
# Draws the first endless stage under each of the ten bug types into docs/, as a
# player sees it: the hero walks onto the switch, stops beside it and jumps once.
# Usage: tools/bug-screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
names=(wall_invisible character_random wall_random jump_bug water_bug sight hero_invisible
    wall_move button_move rainbow)
# The tick of each picture: late enough for the slower types to show.
shots=(238 518 618 184 278 238 318 418 198 618)
work=$(mktemp -d /tmp/bugstage-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Up onto the low terrace, out of the ditch, onto the switch; then a jump in place.
printf '1 d\n27 d space\n28 d\n106 d space\n107 d\n154\n178 space\n179\n' >"$work/input"
for i in "${!names[@]}"; do
    type=$((i + 1))
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bugstage-sim" --scene r_nb1 \
        --stage "$type" --ticks $((shots[i] + 1)) --input "$work/input" \
        --screenshot "${shots[i]}:$root/docs/bug-$type-${names[i]}.png" >/dev/null
done
