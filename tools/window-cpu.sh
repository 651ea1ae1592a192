#!/usr/bin/env bash
# The game's window, driven from outside under a virtual X display: its share of
# one processor core over ten seconds and the most memory it held (VmHWM).
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/window-cpu.sh build/bugstage [SCREEN]
# SCREEN is where the ten seconds are measured:
#   title   the title, after a click past the logo (the default)
#   logo    the logo waiting for a tap
#   stage   the first normal stage, reached by clicks through the title, the
#           choices and the list as a player would, the hero running right with
#           a jump every fifth of a second (past the pits to the checkpoint)
# Needs xvfb and xdotool (tools/debian-packages.txt).
set -euo pipefail
game=${1:-build/bugstage}
screen=${2:-title}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" &
pid=$!
window=$(xdotool search --sync --pid "$pid" | head -1)
# A click at a point of the 1280x720 canvas (the window opens at that size on a
# 1920x1080 display, so canvas and window points are the same).
click() {
    xdotool mousemove --window "$window" --sync "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep "${3:-0.5}"
}
sleep 3  # past the logo's zoom
if [ "$screen" != logo ]; then
    click 300 200 2  # the logo's prompt answers a press anywhere; the title fades in
fi
if [ "$screen" = stage ]; then
    click 640 470    # 게임 시작
    click 880 380    # 일반 스테이지
    click 400 380    # the first series
    click 744 350    # stage 1's 플레이
    click 490 432 2  # 예; the intro shows "Stage 1" for a second
    xdotool windowfocus --sync "$window"
    xdotool keydown d
    (
        while kill -0 "$pid" 2>/dev/null; do
            xdotool key --delay 30 space || true
            sleep 0.2
        done
    ) &
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep 10
t1=$(ticks)
s1=$(date +%s.%N)
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
python3 -c "print('share of one core on the $screen: %.2f' % (($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)))"
python3 -c "print('most memory held: %.1f MB' % ($peak / 1024))"
