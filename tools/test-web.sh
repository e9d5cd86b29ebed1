#!/usr/bin/env bash
# The browser host's test (tests/host/web/browser-test.mjs): builds the site with Emscripten
# (tools/run-web.sh --no-serve) and the headless runner beside it, installs puppeteer-core from the
# npm registry (no browser of its own: it drives Debian's Chromium) and runs the test, bounded in
# time. Its report and the page's screenshots go into build-web/browser-test/.
# Usage: tools/test-web.sh [NATIVE_BUILD_DIR]   (default build; its velmora must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
native="${1:-build}"
[ -x "$native/velmora" ] || { echo "test-web: no $native/velmora: build it first" >&2; exit 1; }

site="$(tools/run-web.sh --no-serve | tail -1)"
(
    cd tests/host/web
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null
)
out="$(pwd)/build-web/browser-test"
rm -rf "$out"
timeout --kill-after=10 300 node tests/host/web/browser-test.mjs --site "$site" --velmora "$native/velmora" \
    --assets "$(pwd)/assets" --out "$out" --chromium "$(command -v chromium)"
