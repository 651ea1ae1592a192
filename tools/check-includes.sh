#!/usr/bin/env bash
# Checks who may include whom under src/ (docs/engine.md): the engine stands on the
# standard library alone, each engine-layer folder includes only the folders below
# it, only platform/sdl/ and the programs that open a window include SDL, and the
# engine layer never includes the game. Prints every breach and fails on any.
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

# SDL: the SDL back ends, the two programs and the shell that assembles them.
while IFS= read -r hit; do
    file=${hit%%:*}
    case $file in
        platform/sdl/* | main_window.cpp | main_sim.cpp | shell/app.cpp | shell/app.h | \
            shell/headless_runner.cpp) ;;
        *) breach "$file includes SDL" ;;
    esac
done < <(grep -rHn -E '^\s*#\s*include\s*[<"]SDL' . | sed 's#^\./##')

# The engine layer knows nothing of the game.
while IFS= read -r hit; do
    breach "${hit%%:*} includes the game: ${hit#*#include }"
done < <(grep -rHn -E '^\s*#\s*include\s*"(core|bugs|monsters|pieces|editor|shell|state)/' platform)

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
