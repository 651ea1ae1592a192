#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own source
# packages: SDL2, zlib, FreeType (against that zlib, without HarfBuzz, PNG or
# bzip2) and SDL2_ttf.
# Emscripten's own ports download their sources, which this build never does.
# Everything lands in one prefix outside the repository, kept between builds:
#   ${BUGSTAGE_WEB_CACHE:-~/.cache/bugstage-web}/<key>/prefix
# where the key changes with the compiler's version and the recipe, so a later
# build takes no time at all. Prints the prefix as its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-4}
cache=${BUGSTAGE_WEB_CACHE:-$HOME/.cache/bugstage-web}
# Bump the recipe when a library is built differently.
key=$( (emcc --version | head -1; echo "recipe 1") | sha256sum | cut -c1-12)
root=$cache/$key
prefix=$root/prefix
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$root/src" "$prefix"

began=$SECONDS
step() {  # name, about how long the first time
    [ -z "${what:-}" ] || echo "web: $what took $((SECONDS - began)) s" >&2
    what=$1
    began=$SECONDS
    [ -z "$1" ] || echo "web: $1 (about $2 the first time)" >&2
}

fetch() {  # Debian source package -> its unpacked folder
    local package=$1
    local dir
    dir=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "${2}-*" | head -1)
    if [ -z "$dir" ]; then
        (cd "$root/src" && apt-get source -qq "$package" >"$root/fetch-$package.log" 2>&1) ||
            { echo "web: apt-get source $package failed, see $root/fetch-$package.log" >&2; exit 1; }
        dir=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "${2}-*" | head -1)
    fi
    echo "$dir"
}

flags="-O2 -fno-exceptions"

if [ ! -f "$prefix/lib/libz.a" ]; then
    step "building zlib from Debian's source" "10 seconds"
    src=$(fetch zlib zlib)
    (cd "$src" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >"$root/zlib.log" 2>&1 &&
        emmake make -j"$jobs" libz.a >>"$root/zlib.log" 2>&1 && emmake make install >>"$root/zlib.log" 2>&1) ||
        { echo "web: zlib failed, see $root/zlib.log" >&2; exit 1; }
fi

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    step "building SDL2 from Debian's source" "a minute"
    src=$(fetch libsdl2 libsdl2)
    rm -rf "$root/sdl2-build"
    (emcmake cmake -S "$src" -B "$root/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DCMAKE_C_FLAGS="$flags" >"$root/sdl2.log" 2>&1 &&
        cmake --build "$root/sdl2-build" -j "$jobs" >>"$root/sdl2.log" 2>&1 &&
        cmake --install "$root/sdl2-build" >>"$root/sdl2.log" 2>&1) ||
        { echo "web: SDL2 failed, see $root/sdl2.log" >&2; exit 1; }
fi

if [ ! -f "$prefix/lib/libfreetype.a" ]; then
    step "building FreeType from Debian's source" "15 seconds"
    src=$(fetch freetype freetype)
    rm -rf "$root/freetype-build"
    (emcmake cmake -S "$src" -B "$root/freetype-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DCMAKE_C_FLAGS="$flags" >"$root/freetype.log" 2>&1 &&
        cmake --build "$root/freetype-build" -j "$jobs" >>"$root/freetype.log" 2>&1 &&
        cmake --install "$root/freetype-build" >>"$root/freetype.log" 2>&1) ||
        { echo "web: FreeType failed, see $root/freetype.log" >&2; exit 1; }
fi

if [ ! -f "$prefix/lib/libSDL2_ttf.a" ]; then
    step "building SDL2_ttf from Debian's source" "5 seconds"
    src=$(fetch libsdl2-ttf SDL2_ttf)
    [ -n "$src" ] || src=$(fetch libsdl2-ttf libsdl2-ttf)
    # One source file: compiled on its own, against the FreeType above, no HarfBuzz.
    (cd "$root" && emcc $flags -DTTF_USE_HARFBUZZ=0 -I"$prefix/include" -I"$prefix/include/SDL2" \
        -I"$prefix/include/freetype2" -c "$src/SDL_ttf.c" -o SDL_ttf.o >"$root/sdl2_ttf.log" 2>&1 &&
        emar rcs "$prefix/lib/libSDL2_ttf.a" SDL_ttf.o && cp "$src/SDL_ttf.h" "$prefix/include/SDL2/") ||
        { echo "web: SDL2_ttf failed, see $root/sdl2_ttf.log" >&2; exit 1; }
fi

step ""
echo "$prefix"
