#!/usr/bin/env bash
# Prints each test that skipped itself, with the reason it gave (GTEST_SKIP() << why),
# from ctest's log of the last run. ctest itself only says "Skipped".
log=${1:-Testing/Temporary/LastTest.log}
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; next }
    want { print "skipped: " name ": " $0; want = 0; next }
    /: Skipped$/ { want = 1 }
' "$log"
