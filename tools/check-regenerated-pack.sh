#!/usr/bin/env bash
# Regenerates the asset pack into a fresh folder and fails on any difference from the committed
# assets/: a file whose bytes differ, one the generator no longer makes, or one it makes that is not
# committed. So the pack stays what its generator (with the overrides) makes, byte for byte.
# First the generator's own tests (the overrides). Prints how long the regeneration took.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${ASSETGEN_PACKAGES[@]}"

tests="$(cd tools/assetgen && /usr/bin/python3 -B -m unittest -q test_overrides test_speech 2>&1)" || { echo "$tests" >&2; exit 1; }
echo "generator tests: ${tests##*$'\n'}"

fresh="$(mktemp -d "${TMPDIR:-/tmp}/velmora-pack.XXXXXX")"
trap 'rm -rf "$fresh"' EXIT
start="$(date +%s%N)"
PYTHONDONTWRITEBYTECODE=1 tools/make-assets.sh "$fresh" >"$fresh.log" 2>&1 || { cat "$fresh.log" >&2; rm -f "$fresh.log"; exit 1; }
rm -f "$fresh.log"
tenths=$(( ($(date +%s%N) - start) / 100000000 ))
echo "regenerated in $((tenths / 10)).$((tenths % 10)) s"
if ! diff -rq assets "$fresh"; then
    echo "the committed asset pack differs from what the generator makes: regenerate it with tools/make-assets.sh" >&2
    exit 1
fi
echo "the committed pack is what the generator makes: $(find assets -type f | wc -l) files"
