#!/usr/bin/python3
"""Makes the whole asset pack into assets/ (or $VELMORA_ASSET_OUT), deterministically.

Each group of screens has its own module with a `generate()` function; run one group with
`generate.py GROUP ...` (group names below), or all of them with no argument. At the end the
hand-made files of overrides/ replace the generated files of their names (overrides.py).

Then each other language (texts.LANGUAGES): the groups with words are made again with every text in
that language into the folder of its code (hi/, gu/), and every file that came out the same as the
English one is removed, so a language's folder holds only the files that differ. A text without its
translation is listed at the end and stays English in that language's pictures and recordings, so that
a new English text never stops the pack from being made; add its translation to texts.py.
"""
import importlib
import os
import shutil
import sys
import time

import pinned  # noqa: F401  (first: it fixes what cairo, pango and fontconfig read from the machine)
import common  # noqa: E402
import overrides  # noqa: E402
import texts  # noqa: E402

GROUPS = [
    "shell_menus",      # loading screen, title, menus, exit popup, shared buttons and backgrounds
    "navkar",           # Navkar learning and match pictures, level data, balloons, particles
    "emblems",          # Tirthankara pictures and emblems (learning and match)
    "worship",          # puja scene, pilgrimage gallery
    "lessons",          # lessons and worksheets
    "colouring",        # colouring book pages and tools
    "sounds",           # every effect, the title tune, recitations and lesson sentences
    "corner",           # the grown-ups' corner and the title screen's button to it
    "icons",            # the desktop icons at every size, from the app's icon
    "grownups",         # what the hosts draw: the muted sign, the grown-ups' gate, the window icon
]
# The groups without a word in any picture or recording are made once, in English.
WORDLESS = {"icons"}


def _same(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def make_language(lang, groups, english, whole):
    """The groups again in lang into english/lang/, keeping only the files that differ from english/'s.
    A whole run starts from an empty folder; a run of named groups keeps the other groups' files."""
    folder = os.path.join(english, lang)
    if whole:
        shutil.rmtree(folder, ignore_errors=True)
    common.LANG, common.OUT = lang, folder
    common.MISSING.clear()
    try:
        for name in groups:
            if name in WORDLESS:
                continue
            start = time.monotonic()
            importlib.import_module(name).generate()
            print(f"{lang} {name}: done in {time.monotonic() - start:.1f} s", flush=True)
    finally:
        common.LANG, common.OUT = None, english
    kept = 0
    for root, dirs, files in os.walk(folder, topdown=False):
        for f in files:
            path = os.path.join(root, f)
            twin = os.path.join(english, os.path.relpath(path, folder))
            if os.path.isfile(twin) and _same(path, twin):
                os.remove(path)
            else:
                kept += 1
        if not os.listdir(root):
            os.rmdir(root)
    print(f"{lang}: {kept} files differ from English", flush=True)
    return sorted(common.MISSING)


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

    untranslated = {}
    for lang in texts.LANGUAGES:
        missing = make_language(lang, groups, common.OUT, whole=not argv[1:])
        if missing:
            untranslated[lang] = missing
    for lang, missing in untranslated.items():
        print(f"{lang}: {len(missing)} texts have no translation in texts.py (English kept):", flush=True)
        for s in missing:
            print(f"  {s!r}", flush=True)


if __name__ == "__main__":
    main(sys.argv)
