#!/usr/bin/env bash
# Regenerates the whole asset pack into assets/ (or the folder given), deterministically; the
# hand-made files of tools/assetgen/overrides/ replace the generated files of their names.
# Usage: tools/make-assets.sh [OUT_DIR] [GROUP...]     (groups: see tools/assetgen/generate.py)
#        tools/make-assets.sh --contact-sheet SHEET.png [FILES...]   (a labelled contact sheet)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages "${ASSETGEN_PACKAGES[@]}"

if [ "${1:-}" = "--contact-sheet" ]; then
    ensure_packages imagemagick
    sheet="${2:?name the sheet to write}"
    shift 2
    [ $# -gt 0 ] || set -- assets/*.png
    exec montage -label '%f' -pointsize 10 -geometry '160x160+4+4' -background '#8a8a8a' "$@" "$sheet"
fi

out="${1:-assets}"
[ $# -gt 0 ] && shift
mkdir -p "$out"
VELMORA_ASSET_OUT="$(cd "$out" && pwd)" /usr/bin/python3 tools/assetgen/generate.py "$@"
