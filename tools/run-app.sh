#!/usr/bin/env bash
# Sets up, builds and starts the app. With a display it opens the desktop window; without one it
# runs the app headless: it checks the asset pack, writes a screenshot of every screen into
# build/tour/ (the tour), and plays a short script, printing the app's state.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build_into build -DVELMORA_BENCH=OFF

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/velmora --has-desktop >/dev/null 2>&1; then
    exec build/velmora "$@"
fi
echo "No display: running Velmora headless."
build/velmora --check-assets assets || true
echo "Screenshots of every screen:"
build/velmora --tour build/tour
exec build/velmora --headless --script tools/scripts/smoke.txt "$@"
