#!/usr/bin/env bash
# The browser build plays as the desktop does: its runner under node replays every
# golden run, whose hashes must be the pinned ones (tests/golden/*.pins, the
# desktop's), and every trap stage's recorded clear, whose trace must equal the
# desktop runner's byte for byte.
#   tools/web/check-runner.sh WEB_OBJ_DIR DESKTOP_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
web=$1
desktop=$2
status=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for kind in stages screens; do
    [ -f "$here/tests/golden/$kind.pins" ] && grep -v '^#' "$here/tests/golden/$kind.pins"
done >"$tmp/pinned.txt"
"$here/tools/golden-runs.sh" "$web" >"$tmp/web.txt"
if diff "$tmp/pinned.txt" "$tmp/web.txt" >"$tmp/diff.txt"; then
    echo "web runner: $(wc -l <"$tmp/web.txt") golden runs give the pinned hashes"
else
    echo "web runner: golden runs differ from the pinned hashes (< pinned, > node):"
    cat "$tmp/diff.txt"
    status=1
fi
# A replay is named by its stage, and by how the clear tests play it: NAME.plain
# from the stage's start in its own series, r_nbN.typeT in the bug series on the
# endless stage that has layout N and bug type T alone.
for replay in "$here"/tests/replays/*.input; do
    stage=$(basename "$replay" .input)
    scene=$stage where=()
    if [[ $stage =~ ^(r_nb([0-9]+))\.type([0-9]+)$ ]]; then
        scene=${BASH_REMATCH[1]}
        layout=${BASH_REMATCH[2]} type=${BASH_REMATCH[3]}
        where=(--mode 4 --stage $(((((type - layout) % 10 + 10) % 10) * 30 + layout)))
    elif [[ $stage =~ ^(.*)\.plain$ ]]; then
        scene=${BASH_REMATCH[1]}
        [[ $scene == r_nb* ]] && where=(--mode 5)
    fi
    for build in "$desktop" "$web"; do
        "$build/bugstage-sim" --scene "$scene" "${where[@]}" --ticks 3000 --trace --input "$replay" \
            >"$tmp/$stage.$(basename "$build").trace"
    done
    if ! cmp -s "$tmp/$stage.$(basename "$desktop").trace" "$tmp/$stage.$(basename "$web").trace"; then
        echo "web runner: the replay of $stage traces otherwise than the desktop's"
        status=1
    fi
done
# Ticks beyond what 32 bits hold, which is all a `long` holds in wasm.
printf '1 d\n3000000000 space\n' >"$tmp/far.input"
for build in "$desktop" "$web"; do
    "$build/bugstage-sim" --scene r_n1 --ticks 30 --trace --input "$tmp/far.input" \
        >"$tmp/far.$(basename "$build").trace" 2>&1 || echo "exit $?" >>"$tmp/far.$(basename "$build").trace"
done
if ! cmp -s "$tmp/far.$(basename "$desktop").trace" "$tmp/far.$(basename "$web").trace"; then
    echo "web runner: an input script's far tick reads otherwise than on the desktop"
    status=1
fi
[ $status -eq 0 ] && echo "web runner: the trap stages' replays trace byte for byte as the desktop's"
exit $status
