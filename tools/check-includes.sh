#!/usr/bin/env bash
# Checks who may include whom under src/ (docs/engine.md): the engine stands on the
# standard library alone, each engine-layer folder includes only the folders below
# it, only platform/sdl/ and the programs that open a window include SDL, the
# engine layer never includes the game, and each layer of the game includes only
# its own and the ones below. Prints every breach and fails on any.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src" || exit 2
status=0
breach() { echo "include rule: $1"; status=1; }

# The folders each engine-layer folder may include, besides itself.
declare -A may=(
    [engine]=""
    [text]=""
    [storage]="text"
    [art]="engine text"
    [sound]="engine text"
    [sdl]="engine text storage art sound"
)
for folder in "${!may[@]}"; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        target=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$hit")
        case $target in
            platform/$folder/*) continue ;;
        esac
        ok=0
        for other in ${may[$folder]}; do
            [[ $target == platform/$other/* ]] && ok=1
        done
        [ $ok -eq 1 ] || breach "$file includes \"$target\", which platform/$folder may not"
    done < <(grep -Hn '^\s*#\s*include\s*"' platform/$folder/*.h platform/$folder/*.cpp 2>/dev/null)
done

# The engine, text and storage: no library headers at all, only the standard
# library's (and, for storage, the POSIX calls that make a save crash-safe).
while IFS= read -r hit; do
    target=$(sed -E 's/.*#include <([^>]*)>.*/\1/' <<<"$hit")
    case $target in
        */* | *.h | *.hpp) breach "${hit%%:*} includes <$target>, outside the standard library" ;;
    esac
done < <(grep -Hn '^\s*#\s*include\s*<' platform/engine/* platform/text/* 2>/dev/null)
while IFS= read -r hit; do
    target=$(sed -E 's/.*#include <([^>]*)>.*/\1/' <<<"$hit")
    case $target in
        fcntl.h | unistd.h | sys/stat.h | sys/types.h) ;;
        */* | *.h | *.hpp) breach "${hit%%:*} includes <$target>, outside the standard library" ;;
    esac
done < <(grep -Hn '^\s*#\s*include\s*<' platform/storage/* 2>/dev/null)

# SDL: the SDL back ends, the three programs (window, runner, page) and the shell
# that assembles them.
while IFS= read -r hit; do
    file=${hit%%:*}
    case $file in
        platform/sdl/* | main_window.cpp | main_sim.cpp | main_web.cpp | shell/app.cpp | shell/app.h | \
            shell/headless_runner.cpp) ;;
        *) breach "$file includes SDL" ;;
    esac
done < <(grep -rHn -E '^\s*#\s*include\s*[<"]SDL' . | sed 's#^\./##')

# The engine layer knows nothing of the game.
while IFS= read -r hit; do
    breach "${hit%%:*} includes the game: ${hit#*#include }"
done < <(grep -rHn -E '^\s*#\s*include\s*"(core|bugs|monsters|pieces|editor|shell|state)/' platform)

# The game's layers, lowest first: a file includes files of its own layer and the
# ones below, never one above; where a lower layer must call up, the higher one
# fills a hook in state/game_hooks.h. A layer is a set of files, since a folder may
# span two (core/ holds the hero and the stage controller; editor/ holds custom
# play and the map reader under the editor's screens): the patterns are read top
# to bottom and the first that matches gives the layer.
layers=(
    "the base (state/)"
    "pieces and monsters"
    "the hero and the controls"
    "the bug engine"
    "the stage controllers"
    "the editor and the shell"
)
layer_of() {  # sets `layer`; -1 for a file of no layer
    case $1 in
        state/*) layer=0 ;;
        pieces/* | monsters/* | core/stage_extras.*) layer=1 ;;
        core/stage_controller.* | core/stage_layout.* | core/core_kinds.* | \
            editor/custom_play.* | editor/map_reader.* | editor/map_kinds.h | \
            editor/editor_pieces.*) layer=4 ;;
        core/*) layer=2 ;;
        bugs/*) layer=3 ;;
        editor/* | shell/* | main_*.cpp) layer=5 ;;
        *) layer=-1 ;;
    esac
}
while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $hit =~ include[[:space:]]*\"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    [[ $target == platform/* ]] && continue
    layer_of "$file"
    from=$layer
    if [ "$from" -lt 0 ]; then
        breach "$file is in no layer of the game; give it one in tools/check-includes.sh"
        continue
    fi
    layer_of "$target"
    if [ "$layer" -lt 0 ]; then
        breach "$file includes \"$target\", which is in no layer of the game"
    elif [ "$layer" -gt "$from" ]; then
        breach "$file (${layers[$from]}) includes \"$target\" (${layers[$layer]}), a layer above its own"
    fi
done < <(grep -rHn '^\s*#\s*include\s*"' state core pieces monsters bugs editor shell main_*.cpp \
    --include='*.h' --include='*.cpp' 2>/dev/null)

# Kinds are declared by their own folders; only the shell's catalogue gathers them.
while IFS= read -r hit; do
    file=${hit%%:*}
    case $file in
        ./shell/kind_catalogue.* | ./shell/app.*) ;;
        *) breach "${file#./} includes the shell's kind catalogue; declare kinds in the folder's own *_kinds.cpp" ;;
    esac
done < <(grep -rHn '#include "shell/kind_catalogue.h"' .)

[ $status -eq 0 ] && echo "include rules hold"
exit $status
