#!/usr/bin/env bash
# Plays every built-in stage headless with a fixed input and prints one hash per
# stage over its trace and its dumps, so that a change meant to keep behaviour
# (a restructuring, a speed-up) can be checked to keep it byte for byte:
#   tools/golden-runs.sh build > before.txt; ...; tools/golden-runs.sh build | diff before.txt -
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
input=$here/docs/examples/r_n1-tour.input
for f in "$here"/content/stages/*.stage; do
    stage=$(basename "$f" .stage)
    out=$("$build/bugstage-sim" --scene "$stage" --ticks 600 --trace --input "$input" \
        --dump wall@1 --dump water@300 --dump hero@600 --dump button@450 --dump mob@600 \
        --dump heart@2 --dump gasi@599)
    echo "$stage $(printf '%s' "$out" | sha256sum | cut -c1-16) $(printf '%s' "$out" | wc -c)"
done
