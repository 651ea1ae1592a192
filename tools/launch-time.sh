#!/usr/bin/env bash
# Launch as a player sees it: from the moment the game's process is made to the
# first pixel of its first frame on the screen, under a virtual X display, five
# runs and their median (docs/performance.md):
#   tools/launch-time.sh build [RUNS]
# Needs xvfb (tools/debian-packages.txt); the game draws with its software
# renderer there, as on a machine without a graphics card.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
screen=$(mktemp -d)
trap 'rm -rf "$screen"' EXIT
xvfb-run -a -s "-screen 0 1920x1080x24 -br -fbdir $screen" \
    "$build/bugstage-first-frame" "$screen/Xvfb_screen0" "$runs" "$build/bugstage"
