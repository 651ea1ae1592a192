#!/usr/bin/env bash
# The game's window on its start screen (the logo waiting for a tap), as a share
# of one processor core over ten seconds, under a virtual X display:
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/window-cpu.sh build/bugstage
# SDL_RENDER_DRIVER=software picks SDL's software renderer.
set -euo pipefail
game=${1:-build/bugstage}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" &
pid=$!
sleep 4  # past the logo's zoom
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep 10
t1=$(ticks)
s1=$(date +%s.%N)
kill "$pid"
wait "$pid" 2>/dev/null || true
python3 -c "print('share of one core: %.2f' % (($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)))"
