#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, from the corpus kept in the repo
# (tests/fuzz/corpus/<target>, read only: new inputs go to the build folder), and
# prints how many inputs each one tried. Fails when any target finds a fault; the
# input that broke it is left in BUILD/fuzz-found/ (copy it to
# tests/fuzz/found/<target>/ once the fault is mended, where every test run plays it).
set -uo pipefail
build=${1:?usage: tools/fuzz.sh BUILD SECONDS}
seconds=${2:?usage: tools/fuzz.sh BUILD SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
mkdir -p "$build/fuzz-found"
for target in ini map_reader map_import map_code input_script stage_layout; do
    work="$build/fuzz-work/$target"
    mkdir -p "$work"
    # The stage layout reader starts from the game's own legend, never a copy of it.
    if [ "$target" = stage_layout ]; then cp "$root/content/stages/default.legend" "$work/"; fi
    log="$build/fuzz-$target.log"
    # A fixed seed, so that a run can be repeated; one worker, so CI stays calm.
    "$build/fuzz_$target" -seed=1 -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-found/$target-" \
        "$work" "$root/tests/fuzz/corpus/$target" "$root/tests/fuzz/found/$target" >"$log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ $rc -ne 0 ]; then
        echo "fuzz $target: FAULT after ${runs:-?} inputs (see $log)"
        grep -m5 -E 'ERROR|broken|SUMMARY' "$log"
        status=1
    else
        echo "fuzz $target: ${runs:-?} inputs in ${seconds}s, no fault"
    fi
done
exit $status
