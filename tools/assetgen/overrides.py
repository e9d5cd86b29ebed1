"""Hand-made pictures and sounds that replace the generated files of the same names.

An artist puts a file into tools/assetgen/overrides/ under the name it has in the pack, in the
pack's sub-folders where it has them (icons/hicolor/48x48/apps/velmora.png). At the end of every
run the generator copies each one over the file it made, so the next regeneration keeps it. An
override must name a file the generator makes (a misspelt name is an error, not a silent extra
file) and must be a picture or a sound of the kind its name says (PNG, SVG or MP3, by its first
bytes). The pack checker (velmora --check-assets) then judges it like every other file of the pack.

Pictures come at two sizes: X.png and 2x/X.png, twice as wide and high. An artist may give either or
both. A picture given at one size only is scaled for the other (Lanczos, on premultiplied pixels, so no
dark fringe grows at transparent edges) and the scaled file says so in a text chunk (SCALED_KEY, the
override it came from), which the checker reports as a note. A picture at twice the size must have
even sides, so that its half is whole. Pictures the generator makes at one size only (the desktop
icons) have no twin to scale.
"""
import os
import shutil

from PIL import Image, PngImagePlugin

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "overrides")
README = "README.md"   # the folder's own note, not an override
TWICE = "2x"           # the pack's folder of the pictures at twice the size
SCALED_KEY = "velmora-scaled-from"   # PNG text chunk of a picture scaled from an override of the other size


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


def twin(name):
    """The name of the same picture at the other size: X.png <-> 2x/X.png."""
    prefix = TWICE + "/"
    return name[len(prefix):] if name.startswith(prefix) else prefix + name


def scaled(src, factor):
    """The picture in src scaled by factor (2 or 1/2), or a reason it cannot be."""
    try:
        with Image.open(src) as picture:
            picture = picture.convert("RGBA")
    except (OSError, ValueError, SyntaxError) as e:   # what Pillow raises for a damaged file
        return None, f"is not a readable PNG ({e})"
    w, h = picture.size
    if factor < 1 and (w % 2 or h % 2):
        return None, f"is {w} x {h} pixels; a picture at twice the size needs even sides, so that its half is whole"
    size = (w * 2, h * 2) if factor == 2 else (w // 2, h // 2)
    return picture.resize(size, Image.Resampling.LANCZOS), None


def save_scaled(picture, dst, source_name):
    info = PngImagePlugin.PngInfo()
    info.add_text(SCALED_KEY, source_name)
    picture.save(dst, "PNG", pnginfo=info)


def apply(out, folder=FOLDER, complete=True):
    """Copies every override over the file of its name in `out`, and scales each picture given at one
    size only for the other. Returns (name, None) for each file copied and (name, override) for each
    file scaled from an override, in name order.

    With `complete` (every group was generated) an override whose file the run did not make is an
    error; after a run of some groups only, such an override belongs to a group that did not run and
    waits for it. Nothing is written when any override is faulty.
    """
    faults, copies, scalings = [], [], []
    given = set(find(folder))
    for name in sorted(given):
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
        other = twin(name)
        other_dst = os.path.join(out, *other.split("/"))
        if ext != ".png" or other in given or not os.path.isfile(other_dst):
            continue
        picture, why = scaled(src, 2 if other.startswith(TWICE + "/") else 0.5)
        if why:
            faults.append(f"{name}: {why}")
            continue
        scalings.append((other, picture, other_dst, name))
    if faults:
        raise OverrideError("overrides: " + "; ".join(faults))
    for name, src, dst in copies:
        shutil.copyfile(src, dst)
    for name, picture, dst, source_name in scalings:
        save_scaled(picture, dst, source_name)
    done = [(name, None) for name, _, _ in copies] + [(name, source) for name, _, _, source in scalings]
    return sorted(done)
