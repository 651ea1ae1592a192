#!/usr/bin/env bash
# The game's window as a share of one processor core over ten seconds, under a
# virtual X display, on the title (a click past the logo) or, with `logo` as the
# second argument, on the logo waiting for a tap:
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/window-cpu.sh build/bugstage
# Needs xvfb and xdotool (tools/debian-packages.txt).
set -euo pipefail
game=${1:-build/bugstage}
screen=${2:-title}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" &
pid=$!
sleep 3  # past the logo's zoom
if [ "$screen" = title ]; then
    # The logo's prompt answers a press anywhere in the window.
    xdotool search --sync --pid "$pid" >/dev/null
    xdotool mousemove --sync 640 400 mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 2  # the title's buttons fade in
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep 10
t1=$(ticks)
s1=$(date +%s.%N)
kill "$pid"
wait "$pid" 2>/dev/null || true
python3 -c "print('share of one core on the $screen: %.2f' % (($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)))"
