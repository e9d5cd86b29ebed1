#!/usr/bin/env bash
# Sets up, builds and runs every test: first a normal build, then the same tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer with leak checking, then the monkey under the
# sanitizers and each fuzz target for a short while (tools/fuzz.sh); in between, the asset pack is
# regenerated and must equal the committed one, and the Debian package is built and run from its
# unpacked files, and the browser host is built with Emscripten and tested in headless Chromium
# (tools/test-web.sh). Any failure or report fails.
# Options: --quick skips the sanitizer, monkey and fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${ASSETGEN_PACKAGES[@]}"

jobs="$(nproc)"
echo "== build (warnings are errors)"
build_into build -DVELMORA_WERROR=ON
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"
echo "== asset pack: regenerated and compared with the committed one, byte for byte"
tools/check-regenerated-pack.sh
echo "== Debian package: built, unpacked, checked and toured from the unpacked files"
tools/check-package.sh build
echo "== the browser host: built for WebAssembly, walked in headless Chromium (tools/test-web.sh)"
tools/test-web.sh build

if [ "${1:-}" != "--quick" ]; then
    echo "== build with AddressSanitizer + UndefinedBehaviorSanitizer"
    build_into build-asan -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
    echo "== tests under the sanitizers (leaks count as failures)"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
    echo "== the monkey: 20,000 random events with a fixed seed, under the sanitizers"
    # The leaving check forks a copy of the app, which is slow under the sanitizers: every tenth
    # event in an activity gets it here (every one in a plain run).
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        build-asan/velmora --monkey 20000 --seed 1 --probe-every 10 --assets assets
    echo "== fuzz each reader briefly (clang, libFuzzer, ASan + UBSan)"
    tools/fuzz.sh 20
fi
