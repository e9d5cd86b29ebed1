"""Shared drawing kit for the asset pack: one style for every picture.

Everything here is deterministic: no clocks, no randomness except through
`rng(name)`, which is seeded from the picture's name. Pictures are drawn with
cairo (y grows downwards in picture space) and text with pango, using the
Noto fonts from Debian's fonts-noto-core.

Style rules (keep them, so the pack looks like one hand drew it):
- rounded shapes, a dark outline of OUTLINE_W around every shape (INK colour);
- bright, friendly fills from PALETTE; soft drop shadows under cards and buttons;
- text large and bold, INK on light fills or white with an INK outline on dark fills;
- Devanagari in "Noto Sans Devanagari Bold", Gujarati in "Noto Sans Gujarati Bold", Latin in
  "Noto Sans Bold".

Languages: with LANG set ("hi", "gu"; None is English) every text drawn goes through localise() first,
which takes its translation from texts.py (the Navkar stays in Devanagari, or in Gujarati script for
Gujarati), so that one drawing function makes a picture in every language.
"""
import math
import os
import random
import zlib

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

OUT = os.environ.get("VELMORA_ASSET_OUT", os.path.join(os.path.dirname(__file__), "..", "..", "assets"))

INK = (0.16, 0.12, 0.22)          # outline and text colour
WHITE = (1.0, 1.0, 1.0)
OUTLINE_W = 4.0

PALETTE = {
    "saffron": (1.00, 0.62, 0.10),
    "orange": (1.00, 0.50, 0.20),
    "yellow": (1.00, 0.85, 0.20),
    "cream": (1.00, 0.96, 0.84),
    "red": (0.90, 0.22, 0.25),
    "pink": (1.00, 0.55, 0.70),
    "purple": (0.55, 0.35, 0.80),
    "blue": (0.20, 0.55, 0.95),
    "sky": (0.55, 0.82, 1.00),
    "teal": (0.10, 0.70, 0.70),
    "green": (0.30, 0.75, 0.30),
    "leaf": (0.55, 0.85, 0.35),
    "brown": (0.55, 0.35, 0.20),
    "tan": (0.90, 0.75, 0.55),
    "skin": (0.95, 0.76, 0.60),
    "grey": (0.60, 0.60, 0.66),
    "gold": (0.95, 0.75, 0.15),
}

LATIN_FONT = "Noto Sans Bold"
DEVANAGARI_FONT = "Noto Sans Devanagari Bold"
GUJARATI_FONT = "Noto Sans Gujarati Bold"

LANG = None          # the language drawn now: None (English), "hi" or "gu"
SCALE = 1            # pixels per picture unit now: 1 for the pack, 2 for the pack at twice the size (2x/)
MISSING = set()      # English texts drawn or spoken in LANG that texts.py has no translation for


def localise(s):
    """The text as LANG writes it. English (LANG None) is the text itself."""
    if LANG is None or not s:
        return s
    import texts
    return texts.localise(s, LANG, MISSING)


def rng(name):
    """A random source seeded from a picture's name, so every run draws the same picture."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def canvas(w, h):
    """A transparent RGBA picture of w x h units and its drawing context. A unit is SCALE pixels: the
    device scale makes every drawing the same in units at both sizes (user_to_device and the outline
    widths see units), so one drawing makes the 1x and the 2x picture."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) * SCALE, int(h) * SCALE)
    if SCALE != 1:
        surface.set_device_scale(SCALE, SCALE)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def save(surface, name):
    """Write the picture into the pack under its exact file name."""
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    surface.flush()
    surface.write_to_png(path)
    return path


def rgb(c, a=1.0):
    return (c[0], c[1], c[2], a)


def lighter(c, f=0.35):
    return tuple(min(1.0, x + (1.0 - x) * f) for x in c)


def darker(c, f=0.25):
    return tuple(max(0.0, x * (1.0 - f)) for x in c)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def fill_stroke(ctx, fill, stroke=INK, width=OUTLINE_W):
    """Fill the current path and outline it; fill may be None, stroke may be None."""
    if fill is not None:
        ctx.set_source_rgba(*rgb(fill) if len(fill) == 3 else fill)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke is not None:
        ctx.set_source_rgba(*rgb(stroke) if len(stroke) == 3 else stroke)
        ctx.set_line_width(width)
        ctx.stroke()


def shadow(ctx, path_fn, dx=0, dy=5, alpha=0.22):
    """A soft drop shadow under the shape that path_fn draws."""
    ctx.save()
    ctx.translate(dx, dy)
    path_fn()
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.fill()
    ctx.restore()


def vertical_gradient(ctx, y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)


def card(ctx, x, y, w, h, fill, r=28, stroke=INK, width=OUTLINE_W, with_shadow=True):
    """A rounded card with shadow, outline and a light band along its top."""
    if with_shadow:
        shadow(ctx, lambda: rounded_rect(ctx, x, y, w, h, r))
    rounded_rect(ctx, x, y, w, h, r)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *lighter(fill, 0.25))
    g.add_color_stop_rgb(1, *fill)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def _layout(ctx, text, size, font, weight_bold=True):
    text = localise(text)
    if font in (None, LATIN_FONT, DEVANAGARI_FONT, GUJARATI_FONT):
        font = font_for(text)
    layout = PangoCairo.create_layout(ctx)
    desc = Pango.FontDescription.from_string(f"{font} {size}px")
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_text(text, -1)
    return layout


def font_for(text):
    """Devanagari text gets the Devanagari face, Gujarati the Gujarati one; everything else the Latin one."""
    if any("\u0a80" <= ch <= "\u0aff" for ch in text):
        return GUJARATI_FONT
    return DEVANAGARI_FONT if any("\u0900" <= ch <= "\u097f" for ch in text) else LATIN_FONT


def text_size(ctx, text, size, font=None):
    layout = _layout(ctx, text, size, font or font_for(text))
    ink, logical = layout.get_pixel_extents()
    return logical.width, logical.height


def fit_size(ctx, text, size, max_w, font=None, min_size=10):
    """The largest size at most `size` at which text fits in max_w pixels."""
    while size > min_size and text_size(ctx, text, size, font)[0] > max_w:
        size -= 1
    return size


def text(ctx, s, cx, cy, size, colour=INK, font=None, outline=None, outline_w=5.0, max_w=None):
    """Draw s centred at (cx, cy). With outline, the glyphs get a contour in that colour first."""
    s = localise(s)
    font = font or font_for(s)
    if max_w is not None:
        size = fit_size(ctx, s, size, max_w, font)
    layout = _layout(ctx, s, size, font)
    ink, logical = layout.get_pixel_extents()
    x = cx - logical.width / 2.0 - logical.x
    y = cy - logical.height / 2.0 - logical.y
    ctx.save()
    ctx.move_to(x, y)
    PangoCairo.layout_path(ctx, layout)
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.fill()
    ctx.restore()
    return size


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def round_button(ctx, cx, cy, r, fill, with_shadow=True):
    """A glossy round button face; draw its symbol on top."""
    if with_shadow:
        shadow(ctx, lambda: circle(ctx, cx, cy, r), dy=4)
    circle(ctx, cx, cy, r)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, *lighter(fill, 0.45))
    g.add_color_stop_rgb(1, *fill)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(OUTLINE_W)
    ctx.stroke()


def arrow_shape(ctx, cx, cy, size, direction):
    """A fat arrow centred at (cx, cy); direction in 'left', 'right', 'up', 'down'."""
    angle = {"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[direction]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    s = size / 2.0
    ctx.move_to(-s * 0.8, -s * 0.35)
    ctx.line_to(s * 0.05, -s * 0.35)
    ctx.line_to(s * 0.05, -s * 0.8)
    ctx.line_to(s * 0.9, 0)
    ctx.line_to(s * 0.05, s * 0.8)
    ctx.line_to(s * 0.05, s * 0.35)
    ctx.line_to(-s * 0.8, s * 0.35)
    ctx.close_path()
    ctx.restore()


def sky_background(ctx, w, h, top=(0.55, 0.82, 1.0), bottom=(0.85, 0.95, 1.0), ground=(0.55, 0.85, 0.35), ground_y=None):
    """A soft sky with rolling green ground: the base of the full-screen backgrounds."""
    vertical_gradient(ctx, 0, h, top, bottom)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    if ground_y is not None:
        ctx.move_to(0, ground_y)
        ctx.curve_to(w * 0.3, ground_y - 40, w * 0.6, ground_y + 30, w, ground_y - 20)
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        ctx.set_source_rgb(*ground)
        ctx.fill()


# ---- Added helpers (placement, multi-line text, stars) -------------------------------------------

SCREEN_W, SCREEN_H = 1024, 768


def placed_canvas(cx, cy, w, h):
    """A w x h picture that will stand centred at design point (cx, cy) (y up); its context draws in
    screen pixels (x right, y down from the top of the 1024 x 768 screen). Drawing a whole scene this way
    and cutting it into pieces keeps the pieces lined up exactly."""
    surface, ctx = canvas(w, h)
    ctx.translate(-(cx - w / 2.0), -(SCREEN_H - cy - h / 2.0))
    return surface, ctx


def screen_y(y):
    """Design y (up from the bottom) to screen pixel row (down from the top)."""
    return SCREEN_H - y


def text_lines(ctx, lines, cx, cy, size, colour=INK, font=None, outline=None, outline_w=5.0, max_w=None,
               spacing=1.15):
    """Several centred lines around (cx, cy), all at one size (the largest that fits max_w for every line)."""
    lines = [localise(s) for s in lines]
    if max_w is not None:
        size = min(fit_size(ctx, s, size, max_w, font or font_for(s)) for s in lines)
    step = size * spacing
    top = cy - step * (len(lines) - 1) / 2.0
    for i, s in enumerate(lines):
        text(ctx, s, cx, top + i * step, size, colour, font, outline, outline_w)
    return size


def split_two(s):
    """Split a caption into two lines of nearly equal length at a space."""
    words = s.split()
    best = None
    for i in range(1, len(words)):
        a, b = " ".join(words[:i]), " ".join(words[i:])
        score = max(len(a), len(b))
        if best is None or score < best[0]:
            best = (score, a, b)
    return [s] if best is None else [best[1], best[2]]


def caption(ctx, s, cx, cy, w, h, size, colour=INK, outline=None, outline_w=5.0):
    """A caption fitted into a w x h box: one line if it fits at a good size, else two balanced lines."""
    s = localise(s)
    one = fit_size(ctx, s, size, w)
    if one >= size * 0.8 or " " not in s:
        return text(ctx, s, cx, cy, min(one, int(h / 1.25)), colour, None, outline, outline_w)
    two = split_two(s)
    size = min(size, int(h / (1.15 * 2 + 0.2)))
    return text_lines(ctx, two, cx, cy, size, colour, None, outline, outline_w, max_w=w)


def star_path(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    """A star outline (points tips) centred at (cx, cy)."""
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        if i == 0:
            ctx.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def thick_line(ctx, points, width, fill, stroke=INK, outline_w=OUTLINE_W):
    """A limb or pole: a round-capped polyline with an outline, e.g. an arm from shoulder to hand."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for colour, w in ((stroke, width + 2 * outline_w), (fill, width)):
        if colour is None:
            continue
        ctx.new_path()
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgba(*rgb(colour) if len(colour) == 3 else colour)
        ctx.set_line_width(w)
        ctx.stroke()
    ctx.restore()
