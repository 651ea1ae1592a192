#!/usr/bin/env bash
# The game's rules give the same run on every machine only if nothing that feeds
# their state calls the C library's inexact functions (docs/engine.md). Prints
# every such call outside the code that only makes sound or pictures, and fails on
# any. Angles go through platform/engine/steady_trig.h instead.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src" || exit 2
status=0
pattern='\b(std::)?(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|hypot|pow|exp|exp2|expm1|log|log2|log10|log1p|cbrt)[fl]?\s*\('
while IFS= read -r hit; do
    file=${hit%%:*}
    case $file in
        platform/sound/* | platform/art/* | platform/sdl/* | platform/engine/steady_trig.cpp) continue ;;
    esac
    # Calls only, not words in comments.
    code=$(sed -E 's#//.*##' <<<"${hit#*:*:}")
    grep -qE "$pattern" <<<"$code" || continue
    echo "inexact library math in a rule path: $hit"
    status=1
done < <(grep -rnE "$pattern" --include=*.cpp --include=*.h . | sed 's#^\./##')
exit $status
