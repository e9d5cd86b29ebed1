#!/usr/bin/python3
"""Makes the whole asset pack into assets/ (or $VELMORA_ASSET_OUT), deterministically.

Each group of screens has its own module with a `generate()` function; run one group with
`generate.py GROUP ...` (group names below), or all of them with no argument. At the end the
hand-made files of overrides/ replace the generated files of their names (overrides.py).
"""
import importlib
import os
import shutil
import sys
import time

import pinned  # noqa: F401  (first: it fixes what cairo, pango and fontconfig read from the machine)
import common  # noqa: E402
import overrides  # noqa: E402

GROUPS = [
    "shell_menus",      # loading screen, title, menus, exit popup, shared buttons and backgrounds
    "navkar",           # Navkar learning and match pictures, level data, balloons, particles
    "emblems",          # Tirthankara pictures and emblems (learning and match)
    "worship",          # puja scene, pilgrimage gallery
    "lessons",          # lessons and worksheets
    "colouring",        # colouring book pages and tools
    "sounds",           # every effect, the title tune, recitations and lesson sentences
    "icons",            # the desktop icons at every size, from the app's icon
    "grownups",         # what the hosts draw: the muted sign, the grown-ups' gate, the window icon
]


def main(argv):
    groups = argv[1:] or GROUPS
    for name in groups:
        if name not in GROUPS:
            sys.exit(f"unknown group {name!r}; groups: {', '.join(GROUPS)}")
        start = time.monotonic()
        importlib.import_module(name).generate()
        print(f"{name}: done in {time.monotonic() - start:.1f} s", flush=True)
    os.makedirs(common.OUT, exist_ok=True)
    try:
        replaced = overrides.apply(common.OUT, complete=not argv[1:])
    except overrides.OverrideError as e:
        sys.exit(str(e))
    for name in replaced:
        print(f"override: {name}", flush=True)
    shutil.copyfile(os.path.join(os.path.dirname(__file__), "CREDITS.txt"), os.path.join(common.OUT, "CREDITS"))


if __name__ == "__main__":
    main(sys.argv)
