#!/usr/bin/env bash
# tools/thin-rock.py finds both kinds of rock that only cost, leaves rock the
# camera shows, and a stage it wrote has nothing more for it to take.
#   tests/layout/thin_rock_test.sh TOOL FIXTURES_DIR
set -euo pipefail
tool=$1 fixtures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "thin_rock_test: $*"; exit 1; }

python3 "$tool" --check "$fixtures/rock-four-rows.stage" >/dev/null ||
    fail "four rows of rock under the floor are the ground the camera shows, not spare"

out=$(python3 "$tool" --check "$fixtures/rock-eight-rows.stage") && fail "eight rows under the floor passed"
grep -q "4 bottom rows of rock go (height 960 -> 832)" <<<"$out" || fail "the four spare bottom rows were not found: $out"

out=$(python3 "$tool" --check "$fixtures/rock-out-of-sight.stage") && fail "rock out of every view passed"
grep -q "0 bottom rows of rock go" <<<"$out" || fail "rock with air beside it was trimmed: $out"

# Written once, a stage is clean; what the writing left keeps its size line true.
for f in rock-eight-rows rock-out-of-sight; do
    cp "$fixtures/$f.stage" "$scratch/$f.stage"
    python3 "$tool" --write "$scratch/$f.stage" >/dev/null
    python3 "$tool" --check "$scratch/$f.stage" >/dev/null || fail "$f still carries spare rock once written"
    rows=$(sed -n '/^grid$/,/^end$/p' "$scratch/$f.stage" | grep -vc '^\(grid\|end\)$')
    height=$(awk '/^size /{print $3}' "$scratch/$f.stage")
    [ $((rows * 32)) -eq "$height" ] || fail "$f: $rows rows under a size of $height"
done
echo "thin_rock_test: ok"
