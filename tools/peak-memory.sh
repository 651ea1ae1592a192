#!/usr/bin/env bash
# The most memory the game held on each path a player takes, measured from outside:
# the peak resident size of the whole process (/usr/bin/time's maximum resident
# set, the kernel's VmHWM), one line a path, in MB (docs/performance.md):
#   tools/peak-memory.sh build            every path
#   tools/peak-memory.sh build quick      one screenshot in ten on the trap stages
# (bugstage-stage-tool, built beside the game, records the tallest stages' runs.)
# The window's own paths (under a virtual display) are tools/window-cpu.sh's.
set -euo pipefail
build=${1:-build}
every=1
[ "${2:-}" = quick ] && every=10
sim=$build/bugstage-sim
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
peak() {
    local label=$1
    shift
    /usr/bin/time -f %M -o "$out/time" "$sim" --data "$out/data" "$@" >"$out/stdout"
    rm -rf "$out/data"
    printf '%-58s %6.1f MB\n' "$label" "$(awk '{print $1 / 1024}' "$out/time")"
}
# The tick of an input script's last line.
last_tick() { grep -v '^#' "$1" | awk 'NF {t = $1} END {print t}'; }

peak "from launch by taps into the first stage, every tick drawn" \
    --ticks 220 --input "$here/docs/examples/into-a-stage.input" --draw
for n in 1 2 3 4; do
    replay=$here/tests/replays/r_b$n.input
    ticks=$(last_tick "$replay")
    shots=()
    for ((t = 1; t <= ticks; t += every)); do shots+=(--screenshot "$t:$out/shot.png"); done
    peak "r_b$n's replay to the flag, a screenshot every $every tick(s)" \
        --scene "r_b$n" --input "$replay" --ticks "$ticks" "${shots[@]}"
done
peak "the editor zoomed in and out, every tick drawn" \
    --scene editor --input "$here/tools/paths/editor-zoom.input" --draw \
    --ticks "$(last_tick "$here/tools/paths/editor-zoom.input")"
# The tallest stages (their `size` lines), each played to its flag by the clear
# test's scripted player, recorded afresh (stages change), every tick drawn; the
# shared layouts among them also with every bug armed (stage 2700 + layout).
tool=$build/bugstage-stage-tool
tallest=$(for f in "$here"/content/stages/r_n*.stage; do
    awk -v s="$(basename "$f" .stage)" '$1 == "size" {print $3, s; exit}' "$f"
done | sort -rn | head -5 | awk '{print $2}')
for s in $tallest; do
    "$tool" record "$s" "$out/$s.input" >/dev/null
    ticks=$(($(last_tick "$out/$s.input") + 60))
    peak "$s (tall) played to the flag, every tick drawn" \
        --scene "$s" --input "$out/$s.input" --ticks "$ticks" --draw
    case $s in
    r_nb*)
        peak "$s (tall) the same with every bug armed" --scene "$s" \
            --stage $((2700 + ${s#r_nb})) --input "$out/$s.input" --ticks "$ticks" --draw
        ;;
    esac
done
worst=0
worst_at=
for n in $(seq 1 30); do
    /usr/bin/time -f %M -o "$out/time" "$sim" --data "$out/data" --scene "r_nb$n" \
        --stage $((2700 + n)) --input "$here/tools/paths/run-and-jump.input" --ticks 1500 --draw \
        --state-hash >"$out/stdout"
    rm -rf "$out/data"
    kb=$(cat "$out/time")
    armed=$(grep -o '"armed_ticks":[0-9]*' "$out/stdout" | cut -d: -f2)
    if [ "$kb" -gt "$worst" ]; then worst=$kb worst_at="r_nb$n, armed $armed of 1500 ticks"; fi
done
printf '%-58s %6.1f MB\n' "the endless layouts, all ten bugs armed, drawn (worst)" \
    "$(awk -v k="$worst" 'BEGIN {print k / 1024}')"
echo "  (the worst: $worst_at)"
