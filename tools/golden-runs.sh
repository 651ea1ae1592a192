#!/usr/bin/env bash
# The golden runs and drawings: every run of tests/golden/*.runs played by
# bugstage-sim, printed as `name hash` lines in the order of the runs file.
#   tools/golden-runs.sh [BUILD]          prints the hashes of today's build
#   tools/golden-runs.sh --pin [BUILD]    writes them over tests/golden/*.pins
# `make test` compares them with the pins (tests/golden_runs_test.cpp). A commit
# that changes a stage, a rule or a look on purpose re-pins in the same commit
# and says why (docs/runner.md).
set -euo pipefail
pin=0
if [ "${1:-}" = "--pin" ]; then
    pin=1
    shift
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
sim=$build/bugstage-sim
cd "$here"

# hashes RUNS FLAG: `name hash` for each run of RUNS, its hash taken from the
# runner's line that FLAG asks for.
hashes() {
    local runs=$1
    grep -v '^\s*\(#\|$\)' "$runs" | nl -ba -w1 -s' ' |
        xargs -P "${JOBS:-4}" -L 1 bash -c '
            n=$1 name=$2; shift 2
            line=$("'"$sim"'" "$@" | grep -o "\"\(state\|draw\)_hash\":\"[0-9a-f]*\"" | tail -1)
            [ -n "$line" ] || { echo "$name: no hash from bugstage-sim $*" >&2; exit 255; }
            echo "$n $name ${line: -17:16}"' _ |
        sort -n | cut -d' ' -f2-
}

for kind in stages screens; do
    runs=tests/golden/$kind.runs
    [ -f "$runs" ] || continue
    if [ $pin = 1 ]; then
        {
            echo "# Pinned by tools/golden-runs.sh --pin from tests/golden/$kind.runs."
            hashes "$runs"
        } > "tests/golden/$kind.pins.new"
        mv "tests/golden/$kind.pins.new" "tests/golden/$kind.pins"
        echo "pinned $(grep -vc '^#' "tests/golden/$kind.pins") runs in tests/golden/$kind.pins"
    else
        hashes "$runs"
    fi
done
