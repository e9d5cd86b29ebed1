#!/usr/bin/python3
"""Makes the whole asset pack into assets/ (or $VELMORA_ASSET_OUT), deterministically.

Each group of screens has its own module with a `generate()` function; run one group with
`generate.py GROUP ...` (group names below), or all of them with no argument.

Every picture is drawn twice from the one drawing: at its own size, and at twice the width and
height into 2x/ under the same name (common.SCALE; sharp on a screen of twice the design size).
Recordings, property lists and the desktop icons are made once, at 1x only.

Then each other language (texts.LANGUAGES): the groups with words are made again with every text in
that language into the folder of its code (hi/, and 2x/hi/ at twice the size), and every file that
came out the same as the English one is removed, so a language's folder holds only the files that
differ; a picture stays at both sizes or goes at both, so 2x/hi/ holds the same names as hi/. A text
without its translation is listed at the end and stays English in that language's pictures and
recordings, so that a new English text never stops the pack from being made; add its translation to
texts.py.

The six runs (three languages, two sizes) are independent, so they run side by side in processes of
their own. Last, the hand-made files of overrides/ replace the generated files of their names
(overrides.py); an override at one size only is scaled for the other.
"""
import importlib
import multiprocessing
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
# The groups made at 1x only: recordings, and the desktop icons, which have a size of their own each.
ONE_SIZE = {"sounds", "icons"}
TWICE = overrides.TWICE   # the folder of the pictures at twice the size


def _same(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def folder_of(root, lang, scale):
    """Where one run writes: root/, root/hi/, root/2x/, root/2x/hi/."""
    parts = ([TWICE] if scale == 2 else []) + ([lang] if lang else [])
    return os.path.join(root, *parts)


def run(job):
    """One language at one size: every group of it, into its own folder. Returns the English texts
    that had no translation. Runs in a process of its own (fork), so the module state it sets is its own."""
    lang, scale, groups, root = job
    common.LANG, common.SCALE, common.OUT = lang, scale, folder_of(root, lang, scale)
    common.MISSING.clear()
    label = " ".join(x for x in (lang, "2x" if scale == 2 else None) if x)
    for name in groups:
        if (lang and name in WORDLESS) or (scale != 1 and name in ONE_SIZE):
            continue
        start = time.monotonic()
        importlib.import_module(name).generate()
        print(f"{label + ' ' if label else ''}{name}: done in {time.monotonic() - start:.1f} s", flush=True)
    return sorted(common.MISSING)


def _files(folder):
    return sorted(os.path.join(r, f) for r, _, fs in os.walk(folder) for f in fs)


def _prune(folder):
    for r, dirs, files in os.walk(folder, topdown=False):
        if not os.listdir(r):
            os.rmdir(r)


def keep_differences(root, lang):
    """Removes from lang/ and 2x/lang/ every file the same as English's; a picture goes only when it is
    the same at both sizes, so the two folders keep the same pictures. Returns how many files stay."""
    one, two = folder_of(root, lang, 1), folder_of(root, lang, 2)
    for path in _files(one):
        rel = os.path.relpath(path, one)
        same = _same(path, os.path.join(root, rel)) if os.path.isfile(os.path.join(root, rel)) else False
        if rel.endswith(".png"):
            twice, english_twice = os.path.join(two, rel), os.path.join(root, TWICE, rel)
            if os.path.isfile(twice):
                same = same and os.path.isfile(english_twice) and _same(twice, english_twice)
                if same:
                    os.remove(twice)
        if same:
            os.remove(path)
    _prune(one)
    _prune(two)
    return len(_files(one))


def main(argv):
    groups = argv[1:] or GROUPS
    for name in groups:
        if name not in GROUPS:
            sys.exit(f"unknown group {name!r}; groups: {', '.join(GROUPS)}")
    root = common.OUT
    whole = not argv[1:]
    os.makedirs(root, exist_ok=True)
    if whole:
        # A whole run starts the other folders afresh; a run of named groups keeps the other groups' files.
        for folder in [TWICE] + list(texts.LANGUAGES):
            shutil.rmtree(os.path.join(root, folder), ignore_errors=True)

    # The 2x runs take longest: they go first.
    jobs = [(lang, scale, groups, root) for scale in (2, 1) for lang in (None,) + tuple(texts.LANGUAGES)]
    common.text_size(common.canvas(4, 4)[1], "warm", 10)   # the font setup once, before the processes part
    with multiprocessing.get_context("fork").Pool(min(len(jobs), len(os.sched_getaffinity(0)))) as pool:
        results = pool.map(run, jobs, chunksize=1)

    # What a group writes besides pictures (level data, particles) belongs to the 1x pack alone.
    for path in _files(os.path.join(root, TWICE)):
        if not path.endswith(".png"):
            os.remove(path)
    for lang in texts.LANGUAGES:
        print(f"{lang}: {keep_differences(root, lang)} files differ from English", flush=True)

    try:
        done = overrides.apply(root, complete=whole)
    except overrides.OverrideError as e:
        sys.exit(str(e))
    for name, scaled_from in done:
        print(f"override: {name}" + (f" (scaled from {scaled_from})" if scaled_from else ""), flush=True)
    shutil.copyfile(os.path.join(os.path.dirname(__file__), "CREDITS.txt"), os.path.join(root, "CREDITS"))

    untranslated = {}
    for (lang, scale, _, _), missing in zip(jobs, results):
        if lang and missing:
            untranslated.setdefault(lang, set()).update(missing)
    for lang in texts.LANGUAGES:
        missing = sorted(untranslated.get(lang, ()))
        if missing:
            print(f"{lang}: {len(missing)} texts have no translation in texts.py (English kept):", flush=True)
            for s in missing:
                print(f"  {s!r}", flush=True)


if __name__ == "__main__":
    main(sys.argv)
