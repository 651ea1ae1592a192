#!/usr/bin/env bash
# make web: everything the browser build needs, then the build itself into
# build/web/ (the page, its script, its wasm, its content) and the runner for node
# into build/web-obj/. The first run says what it builds and about how long each
# step takes; later runs take seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-4}
out=${WEB_OUT:-build/web}
obj=${WEB_OBJ:-build/web-obj}
# Debian's emscripten runs its JavaScript tools on node with Debian's acorn.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
tools/web/install.sh
mkdir -p "$obj" "$out"
prefix=$(JOBS=$jobs tools/web/companions.sh | tail -1)
if [ ! -f "$obj/CMakeCache.txt" ]; then
    echo "web: configuring the game for the browser (about 10 seconds)" >&2
fi
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DBUGSTAGE_WEB_PREFIX="$prefix" \
    -DBUGSTAGE_WERROR="${WERROR:-OFF}" >"$obj.configure.log" 2>&1 ||
    { cat "$obj.configure.log" >&2; exit 1; }
[ -f "$obj/bugstage-sim.wasm" ] || echo "web: compiling the game for the browser (about a minute)" >&2
tools/web/make-content.sh "$obj/content"
tools/web/make-content.sh "$obj/page-content" --page
touch "$obj/page-content.stamp"
cmake --build "$obj" -j "$jobs"
# The runner under node, called as the desktop's is (tools/golden-runs.sh $obj).
cat >"$obj/bugstage-sim" <<'SH'
#!/bin/sh
exec node --no-experimental-fetch "$(dirname "$0")/bugstage-sim.js" "$@"
SH
chmod +x "$obj/bugstage-sim"
mkdir -p "$out"
cp "$obj/bugstage.js" "$obj/bugstage.wasm" "$obj/bugstage.data" "$out/"
cp tools/web/page/* "$out/"
[ -f "$out/icon-512.png" ] && [ "$out/icon-512.png" -nt tools/web/make-icon.py ] ||
    /usr/bin/python3 tools/web/make-icon.py "$out" 192 512
echo "web: built $obj/bugstage-sim.js (node) and the page in $out/" >&2
