#!/usr/bin/env bash
# The include check against a tree of one file at a time: each row is a file, the
# one include it holds, and whether the game's layers allow it. A row the check
# answers the other way fails the test, so a layer that the check reads wrong (a
# pattern in the wrong order, a file put in the wrong set) shows here.
set -uo pipefail
check=${1:?usage: include_order_test.sh tools/check-includes.sh}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cases=(
    # file                        include                      allowed
    "pieces/stone.cpp             monsters/monster.h           yes"
    "monsters/monster.cpp         pieces/liquids.h             yes"
    "pieces/stone.cpp             core/hero.h                  no"
    "monsters/fire.cpp            core/hero.h                  no"
    "core/stage_extras.cpp        core/hero.h                  no"
    "core/hero_motion.cpp         pieces/stone.h               yes"
    "core/hero_motion.cpp         core/stage_extras.h          yes"
    "core/hero_contacts.cpp       shell/progress_records.h     no"
    "core/controls.cpp            bugs/bug_engine.h            no"
    "bugs/bug_engine.cpp          core/controls.h              yes"
    "bugs/bug_engine.cpp          core/stage_controller.h      no"
    "core/stage_controller.h      bugs/bug_engine.h            yes"
    "core/stage_layout.cpp        core/hero.h                  yes"
    "core/stage_controller.cpp    editor/palette.h             no"
    "editor/custom_play.h         core/stage_controller.h      yes"
    "editor/custom_play.cpp       editor/map_reader.h          yes"
    "editor/custom_play.cpp       editor/palette.h             no"
    "editor/map_reader.cpp        shell/progress_records.h     no"
    "editor/palette.h             shell/shell_button.h         yes"
    "shell/scene_directory.cpp    editor/editor_scenes.h       yes"
    "main_sim.cpp                 shell/headless_runner.h      yes"
    "main_web.cpp                 lost/found.h                 no"
    "state/actor.h                state/bugstage_game.h        yes"
    "state/actor.h                pieces/stone.h               no"
    "state/collision.h            core/hero.h                  no"
    "core/hero.h                  lost/found.h                 no"
)

failures=0
for row in "${cases[@]}"; do
    read -r file include allowed <<<"$row"
    tree=$root/case
    rm -rf "$tree"
    mkdir -p "$tree/src/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/src/$file"
    if out=$("$check" "$tree" 2>&1); then answer=yes; else answer=no; fi
    if [ "$answer" != "$allowed" ]; then
        echo "FAIL: $file including \"$include\": expected allowed=$allowed, the check said $answer"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] && echo "the include check reads every layer as it should"
exit $((failures > 0))
