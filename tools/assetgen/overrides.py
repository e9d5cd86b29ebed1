"""Hand-made pictures and sounds that replace the generated files of the same names.

An artist puts a file into tools/assetgen/overrides/ under the name it has in the pack, in the
pack's sub-folders where it has them (icons/hicolor/48x48/apps/velmora.png). At the end of every
run the generator copies each one over the file it made, so the next regeneration keeps it. An
override must name a file the generator makes (a misspelt name is an error, not a silent extra
file) and must be a picture or a sound of the kind its name says (PNG, SVG or MP3, by its first
bytes). The pack checker (velmora --check-assets) then judges it like every other file of the pack.
"""
import os
import shutil

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "overrides")
README = "README.md"   # the folder's own note, not an override


class OverrideError(Exception):
    pass


def _is_png(head):
    return head.startswith(b"\x89PNG\r\n\x1a\n")


def _is_mp3(head):
    return head.startswith(b"ID3") or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)


def _is_svg(head):
    text = head.lstrip(b"\xef\xbb\xbf \t\r\n")
    return text.startswith(b"<?xml") or text.startswith(b"<svg")


KINDS = {".png": ("a PNG picture", _is_png), ".svg": ("an SVG picture", _is_svg), ".mp3": ("an MP3 sound", _is_mp3)}


def find(folder=FOLDER):
    """Every override in the folder as a pack-relative name with '/' separators, sorted."""
    names = []
    for root, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
            if f.startswith(".") or rel == README:
                continue
            names.append(rel)
    return sorted(names)


def apply(out, folder=FOLDER, complete=True):
    """Copies every override over the file of its name in `out`, and returns the names copied.

    With `complete` (every group was generated) an override whose file the run did not make is an
    error; after a run of some groups only, such an override belongs to a group that did not run and
    waits for it. Nothing is copied when any override is faulty.
    """
    faults, copies = [], []
    for name in find(folder):
        src = os.path.join(folder, *name.split("/"))
        dst = os.path.join(out, *name.split("/"))
        ext = os.path.splitext(name)[1].lower()
        if ext not in KINDS:
            faults.append(f"{name}: only pictures and sounds can be overridden ({', '.join(sorted(KINDS))})")
            continue
        what, looks_right = KINDS[ext]
        with open(src, "rb") as f:
            if not looks_right(f.read(16)):
                faults.append(f"{name}: is not {what}")
                continue
        if not os.path.isfile(dst):
            if complete:
                faults.append(f"{name}: the generator makes no file of this name")
            continue
        copies.append((name, src, dst))
    if faults:
        raise OverrideError("overrides: " + "; ".join(faults))
    for name, src, dst in copies:
        shutil.copyfile(src, dst)
    return [name for name, _, _ in copies]
