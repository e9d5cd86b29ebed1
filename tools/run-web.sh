#!/usr/bin/env bash
# Sets up, builds and serves the app as a web page: the app compiled to WebAssembly with Debian's
# Emscripten, on a page served on 127.0.0.1, whose address it prints. The libraries the app needs
# are built for WebAssembly from Debian's sources once, into a prefix kept outside the clone
# (tools/web/build-prefix.sh).
# Options: --no-serve only builds, and prints as its last line the folder that holds index.html and
# everything the page loads; --port N serves on port N (default 8024; 0 takes a free one).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

serve=1
port=8024
while [ $# -gt 0 ]; do
    case "$1" in
    --no-serve) serve=0 ;;
    --port) port="${2:?--port takes a number}"; shift ;;
    *) echo "usage: tools/run-web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

ensure_packages "${WEB_PACKAGES[@]}"
ensure_node

# Emscripten's optimizer needs Debian's own Node.js modules, which a Node.js from elsewhere does not
# search.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
prefix="$(tools/web/build-prefix.sh | tail -1)"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
# emcmake's default emulator flag is refused by newer Node.js: name the emulator plainly.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=ON \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build build-web -j "${VELMORA_JOBS:-$(nproc)}"

site="$(pwd)/build-web/site"
if [ "$serve" = 0 ]; then
    echo "$site"
    exit 0
fi
exec node tools/web/serve.mjs "$site" "$port"
