#!/usr/bin/env bash
# Builds the fuzz targets in fuzz/ with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for a bounded time. Any crash, hang, leak or sanitizer report fails
# the run; the input that caused it is kept in build-fuzz/artifacts/TARGET/.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (default: 20 seconds each, every target)
# Each target starts from its seed corpus in fuzz/corpus/TARGET/ and keeps what it finds in
# build-fuzz/corpus/TARGET/, so later runs go on from there.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(plist settings script particles navkar_level png)
fi

echo "== build the fuzz targets with clang"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
    -DVELMORA_BENCH=OFF -DVELMORA_DESKTOP=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

# Scratch files of the readers that take a path go to memory, not to the disk.
export TMPDIR="${TMPDIR:-/dev/shm}"
[ -d "$TMPDIR" ] && [ -w "$TMPDIR" ] || export TMPDIR=/tmp
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for t in "${targets[@]}"; do
    echo "== fuzz $t for ${seconds} s"
    work="build-fuzz/corpus/$t"
    artifacts="build-fuzz/artifacts/$t/"
    mkdir -p "$work" "$artifacts"
    dict=()
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    log="build-fuzz/$t.log"
    if ! "build-fuzz/fuzz/${t}_fuzzer" "$work" "fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$artifacts" -print_final_stats=1 \
        >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $t failed; the input is in $artifacts (replay: build-fuzz/fuzz/${t}_fuzzer FILE)" >&2
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | tr '\n' ' '
    echo "corpus: $(ls "$work" | wc -l) files"
done
