"""Drawings shared by the emblem and worship groups: the meditating Tirthankara and the 24 emblems.

The seated figure is drawn in "idol units": origin at the centre of the big puja idol, x right,
y down, one unit = one pixel of that idol at scale 1. The nine-limb puja places on that idol are
fixed design points, so the figure's joints below are placed on them; smaller pictures draw the
same figure scaled down.

Emblems are drawn in a 100 x 100 unit box (y down), facing right where they have a face.
"""
import math

import cairo

import common as C
from common import INK

# Body colours that tradition gives the Tirthankaras; everyone else is golden.
GOLD_BODY = (0.96, 0.76, 0.30)
RED_BODY = (0.88, 0.36, 0.30)
WHITE_BODY = (0.97, 0.96, 0.92)
DARK_BODY = (0.22, 0.26, 0.42)
GREEN_BODY = (0.22, 0.58, 0.52)

_BODY_BY_NUMBER = {6: RED_BODY, 12: RED_BODY, 8: WHITE_BODY, 9: WHITE_BODY,
                   20: DARK_BODY, 22: DARK_BODY, 19: GREEN_BODY, 23: GREEN_BODY}


def arch(ctx, x, y, w, h):
    """A niche outline: straight sides and a round top (the frames of idols and emblem cards)."""
    r = w / 2.0
    ctx.new_sub_path()
    ctx.move_to(x, y + h)
    ctx.line_to(x, y + r)
    ctx.arc(x + r, y + r, r, math.pi, 2 * math.pi)
    ctx.line_to(x + w, y + h)
    ctx.close_path()


def body_colour(number):
    """The traditional colour of Tirthankara `number` (1..24)."""
    return _BODY_BY_NUMBER.get(number, GOLD_BODY)


def _is_dark(c):
    return 0.3 * c[0] + 0.55 * c[1] + 0.15 * c[2] < 0.45


# ---- small path helpers in the current user space ----------------------------------------------

def _fs(ctx, fill, lw, stroke=INK):
    """Fill and outline the current path; lw None means fill only."""
    C.fill_stroke(ctx, fill, stroke if lw is not None else None, lw if lw is not None else 0)


def _ell(ctx, cx, cy, rx, ry, rot=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rot)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def _poly(ctx, pts, close=True):
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def _smooth(ctx, pts, close=True):
    """A closed smooth curve through pts (Catmull-Rom turned into Beziers)."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if close or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if close or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        ctx.close_path()


def _line(ctx, pts, lw, colour=INK):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(lw)
    ctx.stroke()


def _curve(ctx, p0, c1, c2, p1, lw, colour=INK):
    ctx.new_path()
    ctx.move_to(*p0)
    ctx.curve_to(*c1, *c2, *p1)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(lw)
    ctx.stroke()


def _limb(ctx, pts, width, fill, lw):
    C.thick_line(ctx, pts, width, fill, INK, lw)


# ---- the seated meditating figure ---------------------------------------------------------------

X0 = -4.0          # the figure's middle line in idol units

# Where the nine-limb puja places lie on the idol (idol units, y down); the figure is built on them.
PUJA_POINTS = [(142, 165), (-174, 167), (-217, 197), (225, 202), (-73, 131), (76, 122),
               (-127, -40), (116, -53), (-5, -273), (-8, -213), (-5, -78), (-5, 24), (-5, 110)]

# Extent of the drawing in idol units: (left, top, right, bottom), without and with the snake hood.
SEATED_BOX = (-262, -296, 262, 292)
SEATED_BOX_HOOD = (-262, -352, 262, 292)


def _halo(ctx, lw, detail):
    cx, cy, r = X0, -180.0, 112.0
    if detail:
        ctx.save()
        for i in range(24):
            a = i * math.pi / 12
            ctx.move_to(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55)
            ctx.line_to(cx + math.cos(a) * (r - 10), cy + math.sin(a) * (r - 10))
        ctx.restore()
    C.circle(ctx, cx, cy, r)
    g = cairo.RadialGradient(cx, cy, r * 0.2, cx, cy, r)
    g.add_color_stop_rgb(0, 1.0, 0.97, 0.78)
    g.add_color_stop_rgb(1, 1.0, 0.82, 0.38)
    ctx.new_path()
    C.circle(ctx, cx, cy, r)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(lw)
    ctx.stroke()
    C.circle(ctx, cx, cy, r - 16)
    _fs(ctx, None, lw * 0.5, (0.93, 0.62, 0.18))
    if detail:
        for i in range(24):
            a = i * math.pi / 12 + math.pi / 24
            _line(ctx, [(cx + math.cos(a) * (r - 30), cy + math.sin(a) * (r - 30)),
                        (cx + math.cos(a) * (r - 20), cy + math.sin(a) * (r - 20))], lw * 0.5,
                  (0.93, 0.62, 0.18))


def _hood(ctx, lw, detail):
    """Seven cobra heads spread over the head, for Parshvanatha."""
    skin = (0.20, 0.52, 0.36)
    belly = (0.78, 0.88, 0.55)
    cx, cy = X0, -190.0
    # The hood's back: a broad fan behind the head.
    ctx.new_sub_path()
    ctx.arc(cx, cy, 150, math.pi * 1.0, math.pi * 2.0)
    ctx.line_to(cx + 110, cy + 110)
    ctx.line_to(cx - 110, cy + 110)
    ctx.close_path()
    _fs(ctx, skin, lw)
    _ell(ctx, cx, cy - 10, 100, 118)
    _fs(ctx, C.lighter(skin, 0.25), lw * 0.6)
    for k in range(7):
        a = math.pi + math.pi * (k + 0.5) / 7.0
        hx, hy = cx + math.cos(a) * 140, cy + math.sin(a) * 140
        _ell(ctx, hx, hy, 26, 32, a + math.pi / 2)
        _fs(ctx, skin, lw)
        _ell(ctx, hx + math.cos(a) * 4, hy + math.sin(a) * 4, 12, 18, a + math.pi / 2)
        _fs(ctx, belly, None)
        for side in (-1, 1):
            ex = hx + math.cos(a + side * 0.9) * 14
            ey = hy + math.sin(a + side * 0.9) * 14
            C.circle(ctx, ex, ey, 4.5)
            _fs(ctx, INK, None)
    # Hide the snake's eyes behind the halo line: a soft light ring around the head.
    C.circle(ctx, cx, cy + 6, 82)
    _fs(ctx, (1.0, 0.93, 0.66), lw * 0.6)


def _pedestal(ctx, lw, detail):
    top, bottom = 226.0, 288.0
    C.rounded_rect(ctx, X0 - 250, top + 20, 500, bottom - top - 20, 14)
    _fs(ctx, (0.85, 0.52, 0.30), lw)
    # Lotus petals along the top edge.
    n = 11
    w = 500.0 / n
    for i in range(n):
        x = X0 - 250 + w * (i + 0.5)
        ctx.new_sub_path()
        ctx.move_to(x - w / 2, top + 34)
        ctx.curve_to(x - w / 2, top + 6, x - w * 0.1, top - 4, x, top - 8)
        ctx.curve_to(x + w * 0.1, top - 4, x + w / 2, top + 6, x + w / 2, top + 34)
        ctx.close_path()
        _fs(ctx, (1.0, 0.62, 0.66) if i % 2 == 0 else (1.0, 0.72, 0.74), lw * 0.8)
    if detail:
        for i in range(n):
            x = X0 - 250 + w * (i + 0.5)
            _line(ctx, [(x, top + 4), (x, top + 24)], lw * 0.45, (0.80, 0.35, 0.45))
        _line(ctx, [(X0 - 236, bottom - 16), (X0 + 236, bottom - 16)], lw * 0.5, (0.62, 0.34, 0.18))


def _head(ctx, body, lw, detail, open_eyes=False):
    dark = _is_dark(body)
    feature = (0.92, 0.90, 0.98) if dark else INK
    hair = (0.12, 0.10, 0.16) if not dark else (0.08, 0.08, 0.14)
    hx = X0
    # Long ear lobes, drawn first so the face overlaps them.
    for side in (-1, 1):
        ex = hx + side * 62
        ctx.new_sub_path()
        ctx.move_to(ex - side * 4, -205)
        ctx.curve_to(ex + side * 18, -212, ex + side * 20, -160, ex + side * 14, -132)
        ctx.curve_to(ex + side * 10, -112, ex - side * 4, -118, ex - side * 6, -140)
        ctx.close_path()
        _fs(ctx, body, lw)
        if detail:
            _curve(ctx, (ex + side * 2, -195), (ex + side * 12, -192), (ex + side * 10, -160),
                   (ex + side * 6, -140), lw * 0.5, C.darker(body, 0.3) if not dark else feature)
    # Face.
    ctx.new_sub_path()
    ctx.move_to(hx - 62, -190)
    ctx.curve_to(hx - 64, -245, hx + 64, -245, hx + 62, -190)
    ctx.curve_to(hx + 60, -140, hx + 36, -108, hx, -106)
    ctx.curve_to(hx - 36, -108, hx - 60, -140, hx - 62, -190)
    ctx.close_path()
    _fs(ctx, body, lw)
    # Hair cap with the small topknot.
    C.circle(ctx, hx, -252, 23)
    _fs(ctx, hair, lw)
    ctx.new_sub_path()
    ctx.move_to(hx - 64, -200)
    ctx.curve_to(hx - 68, -262, hx + 68, -262, hx + 64, -200)
    ctx.curve_to(hx + 40, -238, hx - 40, -238, hx - 64, -200)
    ctx.close_path()
    _fs(ctx, hair, lw)
    if detail:
        curl = (0.30, 0.28, 0.40)
        for row, (y, n, half) in enumerate(((-238, 7, 48), (-224, 8, 56), (-254, 3, 14))):
            for i in range(n):
                x = hx - half + 2 * half * i / max(1, n - 1)
                C.circle(ctx, x, y + (abs(x - hx) / half) ** 2 * 10, 5.5)
                _fs(ctx, None, lw * 0.4, curl)
    fl = lw * 0.8
    # Calm brows, lowered eyelids (or the wide, shining eyes of a Shvetambara idol), the nose and a
    # gentle smile.
    for side in (-1, 1):
        ex = hx + side * 25
        _curve(ctx, (ex - 17, -192), (ex - 8, -200), (ex + 8, -200), (ex + 17, -192), fl, feature)
        if open_eyes:
            ctx.new_sub_path()
            ctx.move_to(ex - 17, -177)
            ctx.curve_to(ex - 8, -191, ex + 8, -191, ex + 17, -177)
            ctx.curve_to(ex + 8, -167, ex - 8, -167, ex - 17, -177)
            ctx.close_path()
            _fs(ctx, (1.0, 1.0, 0.98), fl)
            C.circle(ctx, ex + side * 1.5, -178, 6.5)
            _fs(ctx, (0.10, 0.08, 0.14), None)
            C.circle(ctx, ex + side * 1.5 - 2, -180.5, 2.0)
            _fs(ctx, (1.0, 1.0, 1.0), None)
        else:
            _curve(ctx, (ex - 15, -175), (ex - 6, -168), (ex + 6, -168), (ex + 15, -175), fl, feature)
    _curve(ctx, (hx - 3, -188), (hx - 5, -168), (hx - 10, -152), (hx - 6, -146), fl * 0.9, feature)
    _curve(ctx, (hx - 9, -146), (hx - 3, -142), (hx + 5, -142), (hx + 10, -147), fl * 0.9, feature)
    _curve(ctx, (hx - 16, -128), (hx - 6, -121), (hx + 6, -121), (hx + 16, -128), fl, feature)
    if detail:
        # The tilak between the brows.
        _ell(ctx, hx, -208, 4.5, 7.5)
        _fs(ctx, (0.95, 0.45, 0.12), None)


def _torso(ctx, body, lw, detail):
    x = X0
    ctx.new_sub_path()
    ctx.move_to(x - 30, -130)
    ctx.line_to(x - 30, -96)
    ctx.curve_to(x - 30, -80, x - 40, -74, x - 60, -72)
    ctx.curve_to(x - 60, -72, x - 90, -76, x - 118, -70)
    ctx.curve_to(x - 140, -60, x - 146, -30, x - 136, 0)
    ctx.curve_to(x - 122, 40, x - 106, 90, x - 110, 160)
    ctx.line_to(x + 110, 160)
    ctx.curve_to(x + 106, 90, x + 122, 40, x + 136, 0)
    ctx.curve_to(x + 146, -30, x + 140, -60, x + 118, -70)
    ctx.curve_to(x + 90, -76, x + 60, -72, x + 60, -72)
    ctx.curve_to(x + 40, -74, x + 30, -80, x + 30, -96)
    ctx.line_to(x + 30, -130)
    ctx.close_path()
    _fs(ctx, body, lw)
    shade = C.darker(body, 0.22) if not _is_dark(body) else C.lighter(body, 0.35)
    fl = lw * 0.6
    # Neck folds, the chest line and the navel.
    _curve(ctx, (x - 22, -94), (x - 8, -89), (x + 8, -89), (x + 22, -94), fl, shade)
    _curve(ctx, (x - 26, -82), (x - 8, -76), (x + 8, -76), (x + 26, -82), fl, shade)
    _curve(ctx, (x - 95, -5), (x - 60, 16), (x - 24, 14), (x - 6, 2), fl, shade)
    _curve(ctx, (x + 95, -5), (x + 60, 16), (x + 24, 14), (x + 6, 2), fl, shade)
    if detail:
        # Shrivatsa mark on the chest, as on many idols.
        _poly(ctx, [(x, 12), (x + 11, 24), (x, 36), (x - 11, 24)])
        _fs(ctx, C.darker(body, 0.12) if not _is_dark(body) else C.lighter(body, 0.2), fl, shade)
    C.circle(ctx, x - 1, 110, 5)
    _fs(ctx, shade, None)
    _curve(ctx, (x - 40, 80), (x - 20, 88), (x + 20, 88), (x + 40, 80), fl, shade)


def _legs(ctx, body, lw, detail):
    x = X0
    shade = C.darker(body, 0.22) if not _is_dark(body) else C.lighter(body, 0.35)
    ctx.new_sub_path()
    ctx.move_to(x, 132)
    ctx.curve_to(x - 80, 128, x - 150, 135, x - 214, 150)
    ctx.curve_to(x - 272, 160, x - 268, 240, x - 210, 242)
    ctx.curve_to(x - 130, 250, x + 130, 250, x + 222, 245)
    ctx.curve_to(x + 280, 240, x + 282, 162, x + 226, 153)
    ctx.curve_to(x + 150, 137, x + 80, 128, x, 132)
    ctx.close_path()
    _fs(ctx, body, lw)
    # Knee caps.
    _curve(ctx, (-236, 176), (-246, 196), (-240, 214), (-226, 224), lw * 0.55, shade)
    _curve(ctx, (244, 180), (254, 200), (248, 218), (234, 228), lw * 0.55, shade)


def _garment(ctx, body, lw, detail):
    """The carved lower garment of a Shvetambara idol: a waistband, and pleats falling in front over
    the crossed legs down to the pedestal, with a patterned hem."""
    x = X0
    cloth = C.lighter(body, 0.35) if not _is_dark(body) else C.lighter(body, 0.25)
    line = C.darker(body, 0.3) if not _is_dark(body) else C.lighter(body, 0.5)
    ctx.new_sub_path()
    ctx.move_to(x - 112, 118)
    ctx.curve_to(x - 60, 128, x + 60, 128, x + 112, 118)
    ctx.line_to(x + 110, 134)
    ctx.curve_to(x + 60, 144, x - 60, 144, x - 110, 134)
    ctx.close_path()
    _fs(ctx, cloth, lw * 0.8)
    ctx.new_sub_path()
    ctx.move_to(x - 40, 150)
    ctx.line_to(x + 40, 150)
    ctx.curve_to(x + 50, 190, x + 58, 215, x + 64, 246)
    ctx.line_to(x - 64, 246)
    ctx.curve_to(x - 58, 215, x - 50, 190, x - 40, 150)
    ctx.close_path()
    _fs(ctx, cloth, lw * 0.8)
    for k in range(-2, 3):
        _line(ctx, [(x + k * 14, 158), (x + k * 22, 240)], lw * 0.45, line)
    if detail:
        for k in range(9):
            C.circle(ctx, x - 56 + k * 14, 239, 3.2)
            _fs(ctx, line, None)
        for k in range(10):
            C.circle(ctx, x - 95 + k * 21, 130 + abs(k - 4.5) * -1.2, 2.6)
            _fs(ctx, line, None)


def _foot(ctx, body, lw, heel, toe, detail):
    """A sole turned up, lying on the other thigh: from heel (x, y) to the big toe at toe (x, y)."""
    side = -1 if toe[0] < heel[0] else 1
    hx, hy = heel
    tx, ty = toe
    sole = C.lighter(body, 0.25) if not _is_dark(body) else C.lighter(body, 0.15)
    ctx.new_sub_path()
    ctx.move_to(hx, hy - 14)
    ctx.curve_to(hx + side * 40, hy - 22, tx - side * 40, ty - 18, tx - side * 6, ty - 12)
    ctx.curve_to(tx + side * 20, ty - 4, tx + side * 18, ty + 44, tx - side * 8, ty + 52)
    ctx.curve_to(tx - side * 50, ty + 58, hx + side * 30, hy + 30, hx, hy + 22)
    ctx.curve_to(hx - side * 18, hy + 16, hx - side * 18, hy - 10, hx, hy - 14)
    ctx.close_path()
    _fs(ctx, sole, lw)
    # Toes: the big toe on top, the small ones below it along the foot's end.
    toes = [(tx, ty, 13.0), (tx + side * 4, ty + 19, 9.0), (tx + side * 2, ty + 32, 8.0),
            (tx - side * 2, ty + 43, 7.0)]
    for i, (x, y, r) in enumerate(reversed(toes)):
        if not detail and i < 2:
            continue
        C.circle(ctx, x, y, r)
        _fs(ctx, sole, lw * 0.8)
    if detail:
        shade = C.darker(sole, 0.25) if not _is_dark(body) else C.lighter(body, 0.45)
        _curve(ctx, (hx + side * 20, hy + 4), (hx + side * 50, hy + 10), (tx - side * 50, ty + 12),
               (tx - side * 20, ty + 16), lw * 0.45, shade)


def _arms_and_hands(ctx, body, lw, detail):
    x = X0
    shade = C.darker(body, 0.22) if not _is_dark(body) else C.lighter(body, 0.4)
    for side in (-1, 1):
        # One smooth silhouette from the shoulder cap down to the elbow and in to the wrist.
        pts = [(104, -70), (146, -62), (168, -30), (172, 20), (178, 74), (170, 110), (130, 132), (90, 150),
               (66, 146), (64, 116), (100, 98), (130, 78), (128, 30), (116, -6)]
        _smooth(ctx, [(x + side * px, py) for px, py in pts])
        _fs(ctx, body, lw)
        _curve(ctx, (x + side * 150, 84), (x + side * 140, 96), (x + side * 126, 104), (x + side * 112, 110),
               lw * 0.5, shade)
    # The hands rest in the lap, right palm on left, thumb tips touching above them.
    palm = C.lighter(body, 0.15) if not _is_dark(body) else C.lighter(body, 0.1)
    _ell(ctx, x, 150, 68, 23)
    _fs(ctx, palm, lw)
    for side in (-1, 1):
        _ell(ctx, x + side * 16, 130, 20, 10, -side * 0.35)
        _fs(ctx, palm, lw * 0.8)
        if detail:
            for k in range(3):
                fx = x + side * (36 + k * 9)
                _curve(ctx, (fx, 136 + k * 2), (fx + side * 4, 146), (fx + side * 4, 154), (fx, 164 - k * 2),
                       lw * 0.45, shade)

def seated(ctx, cx, cy, scale, body=GOLD_BODY, hood=False, outline_px=4.0, detail=None, shvetambara=False):
    """The seated Tirthankara in padmasana with a halo (or the snake hood), idol centre at pixel (cx, cy).
    A Shvetambara idol (the temples where the saffron puja is done) has open eyes and a carved lower
    garment."""
    if detail is None:
        detail = scale >= 0.45
    lw = outline_px / scale
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    if hood:
        _hood(ctx, lw, detail)
    else:
        _halo(ctx, lw, detail)
    _pedestal(ctx, lw, detail)
    _torso(ctx, body, lw, detail)
    _legs(ctx, body, lw, detail)
    if shvetambara:
        _garment(ctx, body, lw, detail)
    _foot(ctx, body, lw, (22, 152), (-174, 167), detail)
    _foot(ctx, body, lw, (-26, 146), (142, 165), detail)
    _arms_and_hands(ctx, body, lw, detail)
    _head(ctx, body, lw, detail, open_eyes=shvetambara)
    ctx.restore()


def seated_fit(ctx, x, y, w, h, body=GOLD_BODY, hood=False, outline_px=3.0, detail=None, shvetambara=False):
    """The seated figure scaled to fit the pixel box (x, y, w, h), centred in it; returns the scale."""
    l, t, r, b = SEATED_BOX_HOOD if hood else SEATED_BOX
    s = min(w / (r - l), h / (b - t))
    cx = x + w / 2.0 - (l + r) / 2.0 * s
    cy = y + h / 2.0 - (t + b) / 2.0 * s
    seated(ctx, cx, cy, s, body, hood, outline_px, detail, shvetambara)
    return s


# ---- the standing figure (Bahubali in kayotsarga) ----------------------------------------------

STANDING_BOX = (-120, -330, 120, 330)


def standing(ctx, cx, cy, scale, body=(0.84, 0.80, 0.72), outline_px=4.0, vines=True):
    """A tall standing figure, arms straight down, creepers climbing the limbs: the great statue."""
    lw = outline_px / scale
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    shade = C.darker(body, 0.25)
    C.rounded_rect(ctx, -110, 298, 220, 30, 10)
    _fs(ctx, (0.68, 0.64, 0.58), lw)
    for side in (-1, 1):
        # Leg from hip to ankle, then the foot.
        _smooth(ctx, [(side * 6, 70), (side * 52, 60), (side * 54, 150), (side * 44, 230), (side * 40, 290),
                      (side * 18, 292), (side * 12, 230), (side * 6, 150)])
        _fs(ctx, body, lw)
        _ell(ctx, side * 34, 298, 30, 11)
        _fs(ctx, body, lw)
        # Arm hanging straight down, a little apart from the body.
        _smooth(ctx, [(side * 70, -176), (side * 104, -150), (side * 110, -60), (side * 100, 40), (side * 96, 90),
                      (side * 78, 96), (side * 74, 40), (side * 78, -60), (side * 70, -120)])
        _fs(ctx, body, lw)
    # Torso: broad shoulders, narrow waist.
    _smooth(ctx, [(0, -186), (60, -182), (92, -160), (86, -90), (58, -10), (62, 70), (0, 84),
                  (-62, 70), (-58, -10), (-86, -90), (-92, -160), (-60, -182)])
    _fs(ctx, body, lw)
    _curve(ctx, (-60, -112), (-36, -96), (-14, -98), (-4, -108), lw * 0.6, shade)
    _curve(ctx, (60, -112), (36, -96), (14, -98), (4, -108), lw * 0.6, shade)
    C.circle(ctx, 0, -26, 4)
    _fs(ctx, shade, None)
    _line(ctx, [(0, 70), (0, 84)], lw * 0.6, shade)
    # Neck and head with long ears and curled hair.
    C.rounded_rect(ctx, -18, -210, 36, 34, 10)
    _fs(ctx, body, lw)
    for side in (-1, 1):
        _ell(ctx, side * 43, -236, 6, 20)
        _fs(ctx, body, lw * 0.8)
    ctx.new_sub_path()
    ctx.move_to(-44, -250)
    ctx.curve_to(-46, -300, 46, -300, 44, -250)
    ctx.curve_to(44, -214, 26, -194, 0, -192)
    ctx.curve_to(-26, -194, -44, -214, -44, -250)
    ctx.close_path()
    _fs(ctx, body, lw)
    ctx.new_sub_path()
    ctx.move_to(-46, -252)
    ctx.curve_to(-50, -314, 50, -314, 46, -252)
    ctx.curve_to(30, -272, -30, -272, -46, -252)
    ctx.close_path()
    _fs(ctx, (0.30, 0.27, 0.30), lw)
    for side in (-1, 1):
        _curve(ctx, (side * 28, -242), (side * 22, -236), (side * 12, -236), (side * 6, -242), lw * 0.7, INK)
    _line(ctx, [(0, -240), (-3, -222), (2, -220)], lw * 0.6, INK)
    _curve(ctx, (-10, -208), (-4, -203), (4, -203), (10, -208), lw * 0.7, INK)
    if vines:
        leaf = (0.40, 0.68, 0.32)
        stem = C.darker(leaf, 0.35)
        for side in (-1, 1):
            for x0, y0, y1, amp in ((side * 30, 290, 90, 22), (side * 90, 90, -110, 14)):
                pts = [(x0 + math.sin(k / 16.0 * math.pi * 3 + side) * amp, y0 + (y1 - y0) * k / 16.0)
                       for k in range(17)]
                ctx.new_path()
                ctx.move_to(*pts[0])
                for q in pts[1:]:
                    ctx.line_to(*q)
                ctx.set_source_rgb(*stem)
                ctx.set_line_width(lw * 0.8)
                ctx.stroke()
                for k in range(2, 16, 4):
                    _ell(ctx, pts[k][0] + side * 6, pts[k][1], 8, 4, 0.5 * side)
                    _fs(ctx, leaf, lw * 0.4)
    ctx.restore()


def standing_fit(ctx, x, y, w, h, body=(0.84, 0.80, 0.72), outline_px=3.0):
    l, t, r, b = STANDING_BOX
    s = min(w / (r - l), h / (b - t))
    standing(ctx, x + w / 2.0 - (l + r) / 2.0 * s, y + h / 2.0 - (t + b) / 2.0 * s, s, body, outline_px)
    return s


# ---- the 24 emblems (lanchhan), each in a 100 x 100 unit box ------------------------------------

def _eye(ctx, x, y, r=2.6):
    C.circle(ctx, x, y, r)
    _fs(ctx, INK, None)
    C.circle(ctx, x + r * 0.35, y - r * 0.35, r * 0.35)
    _fs(ctx, (1, 1, 1), None)


def _legs4(ctx, xs, top, bottom, w, col, L, hoof=None):
    """Four legs: the first two (far side) a little darker."""
    for i, x in enumerate(xs):
        c = C.darker(col, 0.18) if i in (0, 2) else col
        C.rounded_rect(ctx, x - w / 2, top, w, bottom - top, min(w / 2, 3))
        _fs(ctx, c, L)
        if hoof:
            C.rounded_rect(ctx, x - w / 2, bottom - 4, w, 4, 1.5)
            _fs(ctx, hoof, L * 0.8)


def _tail(ctx, pts, w, col, L, tuft=None):
    _limb(ctx, pts, w, col, L)
    if tuft:
        _ell(ctx, pts[-1][0], pts[-1][1] + 2, w * 1.4, w * 2.2)
        _fs(ctx, tuft, L)


def _bull(ctx, L):
    col = (0.98, 0.94, 0.86)
    _tail(ctx, [(22, 48), (15, 60), (14, 72)], 3, col, L, (0.55, 0.45, 0.40))
    _legs4(ctx, (28, 36, 62, 70), 58, 86, 8, col, L, (0.45, 0.40, 0.40))
    _ell(ctx, 52, 37, 13, 12)               # the hump on his shoulders, as an Indian bull has
    _fs(ctx, col, L)
    _ell(ctx, 47, 54, 29, 16)
    _fs(ctx, col, L)
    _limb(ctx, [(64, 52), (76, 46)], 16, col, L)
    _ell(ctx, 66, 62, 7, 6)                 # dewlap
    _fs(ctx, col, L * 0.8)
    for p0, c1, c2, tip in (((77, 38), (70, 36), (66, 32), (66, 24)), ((85, 38), (92, 36), (96, 32), (96, 24))):
        _curve(ctx, p0, c1, c2, tip, L * 2 + 4, INK)
        _curve(ctx, p0, c1, c2, tip, 4, (0.80, 0.72, 0.60))
    _ell(ctx, 70, 42, 7, 3.5, -0.3)         # ear
    _fs(ctx, (0.95, 0.80, 0.75), L * 0.8)
    _ell(ctx, 81, 45, 10, 11)
    _fs(ctx, col, L)
    _ell(ctx, 85, 54, 8, 5.5)
    _fs(ctx, (0.98, 0.72, 0.70), L)
    _eye(ctx, 83, 42)


def _elephant(ctx, L):
    col = (0.64, 0.66, 0.74)
    _tail(ctx, [(17, 48), (13, 62)], 2.5, col, L)
    _legs4(ctx, (26, 36, 56, 66), 58, 86, 12, col, L)
    _ell(ctx, 44, 50, 29, 21)
    _fs(ctx, col, L)
    C.circle(ctx, 72, 42, 16)
    _fs(ctx, col, L)
    _limb(ctx, [(82, 46), (88, 58), (89, 72), (84, 80)], 8, col, L)
    _curve(ctx, (80, 58), (74, 62), (70, 62), (66, 60), L * 3.2, INK)
    _curve(ctx, (80, 58), (74, 62), (70, 62), (66, 60), L * 1.8, (1, 1, 0.95))
    _ell(ctx, 63, 44, 10, 14)
    _fs(ctx, (0.90, 0.70, 0.76), L)
    _eye(ctx, 78, 38)


def _horse(ctx, L):
    col = (0.72, 0.46, 0.26)
    mane = (0.35, 0.22, 0.14)
    _tail(ctx, [(20, 46), (12, 58), (12, 72)], 6, mane, L)
    _legs4(ctx, (27, 34, 58, 65), 58, 88, 6, col, L, (0.25, 0.2, 0.2))
    _ell(ctx, 45, 52, 27, 13)
    _fs(ctx, col, L)
    _limb(ctx, [(62, 48), (74, 28)], 15, col, L)
    _ell(ctx, 80, 32, 12, 7, 0.6)
    _fs(ctx, col, L)
    _poly(ctx, [(71, 23), (73, 13), (77, 22)])
    _fs(ctx, col, L * 0.8)
    _limb(ctx, [(67, 24), (60, 36), (58, 44)], 5, mane, L * 0.8)
    C.circle(ctx, 86, 37, 1.6)
    _fs(ctx, INK, None)
    _eye(ctx, 77, 28, 2.2)


def _monkey(ctx, L):
    col = (0.60, 0.40, 0.24)
    face = (0.95, 0.80, 0.62)
    _curve(ctx, (66, 78), (90, 80), (92, 56), (80, 52), L * 3.4, INK)
    _curve(ctx, (66, 78), (90, 80), (92, 56), (80, 52), L * 1.8, col)
    _ell(ctx, 50, 66, 20, 20)
    _fs(ctx, col, L)
    _ell(ctx, 50, 70, 11, 12)
    _fs(ctx, face, L * 0.7)
    for side in (-1, 1):
        _limb(ctx, [(50 + side * 17, 58), (50 + side * 20, 72), (50 + side * 10, 80)], 7, col, L)
        _ell(ctx, 50 + side * 12, 86, 9, 5)
        _fs(ctx, face, L)
        C.circle(ctx, 50 + side * 18, 33, 6.5)
        _fs(ctx, col, L)
        C.circle(ctx, 50 + side * 18, 33, 3.5)
        _fs(ctx, face, None)
    C.circle(ctx, 50, 34, 16)
    _fs(ctx, col, L)
    _ell(ctx, 45, 34, 6, 7)
    _fs(ctx, face, None)
    _ell(ctx, 55, 34, 6, 7)
    _fs(ctx, face, None)
    _ell(ctx, 50, 42, 10, 7)
    _fs(ctx, face, None)
    _eye(ctx, 45, 33, 2.2)
    _eye(ctx, 55, 33, 2.2)
    _curve(ctx, (45, 44), (48, 47), (52, 47), (55, 44), L * 0.8, INK)


def _curlew(ctx, L):
    col = (0.72, 0.60, 0.46)
    wing = (0.52, 0.40, 0.30)
    _ell(ctx, 50, 92, 34, 5)
    _fs(ctx, (0.62, 0.82, 1.0), L * 0.7)
    for (x0, y0), (x1, y1) in (((44, 52), (40, 90)), ((52, 52), (56, 90))):
        _line(ctx, [(x0, y0), (x1, y1)], L * 2.6, INK)
        _line(ctx, [(x0, y0), (x1, y1)], L * 1.2, (0.85, 0.6, 0.4))
        _line(ctx, [(x1 - 5, y1), (x1 + 6, y1)], L * 1.4, INK)
    _poly(ctx, [(28, 40), (12, 48), (28, 50)])
    _fs(ctx, wing, L)
    _ell(ctx, 44, 44, 20, 12, 0.15)
    _fs(ctx, col, L)
    _ell(ctx, 42, 42, 13, 7, 0.2)
    _fs(ctx, wing, L * 0.7)
    _limb(ctx, [(58, 40), (64, 28), (66, 20)], 7, col, L)
    C.circle(ctx, 67, 19, 7)
    _fs(ctx, col, L)
    _curve(ctx, (73, 19), (84, 19), (92, 28), (96, 40), L * 3.4, INK)
    _curve(ctx, (73, 19), (84, 19), (92, 28), (96, 40), L * 1.6, (0.45, 0.32, 0.25))
    _eye(ctx, 68, 17, 2.0)


def _lotus(ctx, L, petal, centre=(1.0, 0.85, 0.25), pointed=False):
    _ell(ctx, 50, 82, 40, 10)
    _fs(ctx, (0.32, 0.70, 0.36), L)
    _line(ctx, [(50, 74), (50, 90)], L * 0.6, (0.2, 0.45, 0.25))
    base = (50, 72)
    layers = ((-1.0, 5, 36, 12), (-0.55, 4, 40, 11), (-0.15, 3, 44, 11)) if not pointed else \
        ((-1.05, 6, 36, 7), (-0.6, 5, 40, 7), (-0.2, 3, 44, 7))
    for li, (spread, n, length, width) in enumerate(layers):
        c = C.darker(petal, 0.1 * (2 - li)) if li < 2 else C.lighter(petal, 0.25)
        for k in range(n):
            a = -math.pi / 2 + (spread if n == 1 else spread * (1 - 2 * k / (n - 1))) * 1.3
            tip = (base[0] + math.cos(a) * length, base[1] + math.sin(a) * length)
            mid = (base[0] + math.cos(a) * length * 0.5, base[1] + math.sin(a) * length * 0.5)
            nx, ny = -math.sin(a) * width, math.cos(a) * width
            ctx.new_sub_path()
            ctx.move_to(*base)
            ctx.curve_to(mid[0] + nx, mid[1] + ny, tip[0] + nx * 0.5, tip[1] + ny * 0.5, *tip)
            ctx.curve_to(tip[0] - nx * 0.5, tip[1] - ny * 0.5, mid[0] - nx, mid[1] - ny, *base)
            ctx.close_path()
            _fs(ctx, c, L)
    _ell(ctx, 50, 66, 9, 5)
    _fs(ctx, centre, L * 0.8)


def _red_lotus(ctx, L):
    _lotus(ctx, L, (0.95, 0.36, 0.45))


def _blue_lotus(ctx, L):
    _lotus(ctx, L, (0.40, 0.52, 0.98), pointed=True)


def _swastika(ctx, L):
    red = (0.90, 0.20, 0.20)
    arms = [[(50, 50), (50, 20), (78, 20)], [(50, 50), (80, 50), (80, 78)],
            [(50, 50), (50, 80), (22, 80)], [(50, 50), (20, 50), (20, 22)]]
    for pts in arms:
        _line(ctx, pts, 10 + L * 2, INK)
    for pts in arms:
        _line(ctx, pts, 10, red)
    for x, y in ((65, 35), (65, 65), (35, 65), (35, 35)):
        C.circle(ctx, x, y, 5.5)
        _fs(ctx, red, L)


def _crescent_path(ctx, cx, cy, r, ox, oy, r2):
    """The lit part of circle (cx, cy, r) outside circle (cx+ox, cy+oy, r2)."""
    d = math.hypot(ox, oy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r * r - a * a))
    base = math.atan2(oy, ox)
    t = math.atan2(h, a)
    p1 = base + t
    p2 = base - t
    # Angles of the crossing points seen from the second circle.
    q1 = math.atan2(cy + r * math.sin(p1) - (cy + oy), cx + r * math.cos(p1) - (cx + ox))
    q2 = math.atan2(cy + r * math.sin(p2) - (cy + oy), cx + r * math.cos(p2) - (cx + ox))
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, p1, p2 + 2 * math.pi)
    ctx.arc_negative(cx + ox, cy + oy, r2, q2, q1)
    ctx.close_path()


def _crescent_moon(ctx, L):
    for x, y, r in ((78, 24, 5), (84, 62, 3.5), (70, 82, 3)):
        C.star_path(ctx, x, y, r, r * 0.45)
        _fs(ctx, (1.0, 0.88, 0.35), L * 0.6)
    _crescent_path(ctx, 46, 50, 34, 18, -10, 30)
    _fs(ctx, (1.0, 0.93, 0.55), L)


def _crocodile(ctx, L):
    col = (0.36, 0.62, 0.32)
    belly = (0.72, 0.84, 0.50)
    for x0, x1 in ((30, 24), (62, 68)):
        _limb(ctx, [(x0, 62), (x1, 74)], 6, C.darker(col, 0.15), L)
    _poly(ctx, [(26, 52), (4, 44), (8, 52), (26, 64)])
    _fs(ctx, col, L)
    _ell(ctx, 46, 58, 24, 10)
    _fs(ctx, col, L)
    C.rounded_rect(ctx, 64, 52, 32, 11, 5)
    _fs(ctx, col, L)
    for x in range(70, 94, 5):
        _poly(ctx, [(x, 63), (x + 2, 67), (x + 4, 63)])
        _fs(ctx, (1, 1, 1), L * 0.5)
    _line(ctx, [(68, 58), (94, 58)], L * 0.7, INK)
    for x in range(22, 64, 7):
        _poly(ctx, [(x, 49), (x + 3.5, 44), (x + 7, 49)])
        _fs(ctx, C.darker(col, 0.2), L * 0.6)
    for x0, x1 in ((36, 30), (56, 62)):
        _limb(ctx, [(x0, 64), (x1, 76)], 6, col, L)
    _curve(ctx, (30, 63), (40, 67), (52, 67), (62, 63), L * 0.6, belly)
    C.circle(ctx, 70, 50, 5)
    _fs(ctx, col, L)
    _eye(ctx, 71, 49, 2.0)


def _shrivatsa(ctx, L):
    col = (0.92, 0.42, 0.12)
    # A knot of one band: a diamond whose four corners loop outwards.
    def band(width, colour):
        ctx.new_path()
        for k in range(4):
            a = k * math.pi / 2 - math.pi / 2
            cx, cy = 50 + math.cos(a) * 30, 50 + math.sin(a) * 30
            ctx.new_sub_path()
            ctx.arc(cx, cy, 11, 0, 2 * math.pi)
        _poly(ctx, [(50, 26), (74, 50), (50, 74), (26, 50)])
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        ctx.stroke()
    band(8 + L * 2, INK)
    band(8, col)
    C.circle(ctx, 50, 50, 7)
    _fs(ctx, (1.0, 0.80, 0.25), L)


def _rhinoceros(ctx, L):
    col = (0.58, 0.58, 0.62)
    _tail(ctx, [(18, 50), (14, 60)], 2.5, col, L)
    _legs4(ctx, (28, 36, 58, 66), 60, 86, 11, col, L)
    _ell(ctx, 44, 53, 28, 18)
    _fs(ctx, col, L)
    _curve(ctx, (40, 38), (36, 50), (36, 60), (40, 70), L * 0.7, C.darker(col, 0.3))
    _curve(ctx, (58, 40), (55, 50), (55, 60), (58, 68), L * 0.7, C.darker(col, 0.3))
    _ell(ctx, 76, 56, 16, 11, 0.25)
    _fs(ctx, col, L)
    _poly(ctx, [(84, 50), (94, 30), (91, 52)])
    _fs(ctx, (0.92, 0.88, 0.78), L)
    _poly(ctx, [(76, 46), (79, 38), (82, 47)])
    _fs(ctx, (0.92, 0.88, 0.78), L * 0.8)
    _ell(ctx, 66, 44, 4, 7, -0.4)
    _fs(ctx, col, L * 0.8)
    _eye(ctx, 74, 52, 2.0)


def _buffalo(ctx, L):
    col = (0.34, 0.34, 0.40)
    horn = (0.80, 0.76, 0.70)
    _tail(ctx, [(20, 48), (14, 60), (14, 72)], 3, col, L, C.darker(col, 0.3))
    _legs4(ctx, (28, 36, 60, 68), 58, 86, 9, col, L, (0.2, 0.2, 0.22))
    _ell(ctx, 46, 52, 29, 17)
    _fs(ctx, col, L)
    for pts in ([(70, 42), (58, 34), (56, 24), (64, 18)], [(84, 42), (94, 36), (96, 26), (90, 20)]):
        _line(ctx, pts, L * 2 + 6, INK)
        _line(ctx, pts, 6, horn)
    _ell(ctx, 77, 50, 11, 12)
    _fs(ctx, col, L)
    _ell(ctx, 79, 60, 8, 5)
    _fs(ctx, (0.55, 0.52, 0.56), L)
    _eye(ctx, 74, 47, 2.0)
    _eye(ctx, 83, 47, 2.0)


def _boar(ctx, L):
    col = (0.56, 0.42, 0.36)
    _curve(ctx, (20, 50), (12, 46), (14, 40), (18, 44), L * 2.6, INK)
    _curve(ctx, (20, 50), (12, 46), (14, 40), (18, 44), L * 1.2, col)
    _legs4(ctx, (30, 37, 58, 65), 62, 84, 8, col, L, (0.25, 0.2, 0.2))
    _ell(ctx, 46, 56, 28, 17)
    _fs(ctx, col, L)
    for x in range(26, 66, 6):
        _line(ctx, [(x, 42 - (1 - abs(x - 46) / 24) * 4), (x + 3, 36 - (1 - abs(x - 46) / 24) * 4)],
              L * 1.2, C.darker(col, 0.4))
    _poly(ctx, [(68, 46), (86, 52), (88, 64), (70, 68)])
    _fs(ctx, col, L)
    _ell(ctx, 89, 58, 4, 6)
    _fs(ctx, (0.95, 0.66, 0.66), L)
    _curve(ctx, (82, 64), (84, 58), (82, 54), (78, 52), L * 2.6, INK)
    _curve(ctx, (82, 64), (84, 58), (82, 54), (78, 52), L * 1.2, (1, 1, 0.95))
    _poly(ctx, [(66, 46), (70, 34), (75, 46)])
    _fs(ctx, C.darker(col, 0.15), L * 0.8)
    _eye(ctx, 76, 52, 2.0)


def _falcon(ctx, L):
    col = (0.52, 0.44, 0.40)
    chest = (0.96, 0.90, 0.78)
    _limb(ctx, [(12, 84), (90, 80)], 7, (0.55, 0.38, 0.22), L)
    _poly(ctx, [(44, 64), (26, 86), (40, 88), (54, 70)])
    _fs(ctx, C.darker(col, 0.2), L)
    _ell(ctx, 54, 52, 18, 24, 0.25)
    _fs(ctx, chest, L)
    for y in (48, 56, 64):
        _curve(ctx, (54, y), (56, y + 2), (58, y + 2), (60, y), L * 0.6, C.darker(col, 0.1))
    ctx.new_sub_path()
    ctx.move_to(44, 34)
    ctx.curve_to(30, 44, 28, 66, 40, 78)
    ctx.curve_to(50, 72, 56, 56, 56, 40)
    ctx.close_path()
    _fs(ctx, col, L)
    C.circle(ctx, 60, 26, 12)
    _fs(ctx, col, L)
    _ell(ctx, 64, 30, 7, 6)
    _fs(ctx, chest, None)
    _poly(ctx, [(70, 22), (78, 26), (74, 32), (70, 30)])
    _fs(ctx, (1.0, 0.80, 0.20), L)
    _eye(ctx, 64, 24, 2.4)
    for x in (52, 60):
        _line(ctx, [(x, 74), (x, 81)], L * 1.6, (1.0, 0.80, 0.20))


def _vajra(ctx, L):
    gold = (0.98, 0.78, 0.22)
    for sgn in (-1, 1):
        tip = (50, 50 + sgn * 44)
        root = (50, 50 + sgn * 14)
        for side in (-1, 1):
            pts = [root, (50 + side * 18, 50 + sgn * 24), (50 + side * 14, 50 + sgn * 38), tip]
            _line(ctx, pts, L * 2 + 5, INK)
            _line(ctx, pts, 5, gold)
        _line(ctx, [root, tip], L * 2 + 6, INK)
        _line(ctx, [root, tip], 6, gold)
        _ell(ctx, 50, 50 + sgn * 14, 11, 5)
        _fs(ctx, (1.0, 0.62, 0.20), L)
    C.rounded_rect(ctx, 44, 40, 12, 20, 4)
    _fs(ctx, gold, L)
    C.circle(ctx, 50, 50, 6)
    _fs(ctx, (0.35, 0.55, 0.95), L)


def _deer(ctx, L):
    col = (0.86, 0.58, 0.32)
    spot = (1.0, 0.95, 0.85)
    _poly(ctx, [(24, 46), (18, 40), (22, 50)])
    _fs(ctx, col, L * 0.8)
    _legs4(ctx, (29, 35, 60, 66), 56, 88, 5, col, L, (0.3, 0.22, 0.2))
    _ell(ctx, 46, 50, 24, 12)
    _fs(ctx, col, L)
    for x, y in ((36, 46), (46, 44), (56, 47), (42, 53), (52, 54)):
        C.circle(ctx, x, y, 2.3)
        _fs(ctx, spot, None)
    _limb(ctx, [(62, 46), (72, 28)], 10, col, L)
    for side in (-1, 1):
        base = (74 + side * 3, 20)
        pts = [base, (74 + side * 8, 10), (74 + side * 10, 2)]
        _line(ctx, pts, L * 2 + 2.4, INK)
        _line(ctx, pts, 2.4, (0.60, 0.44, 0.30))
        br = [(74 + side * 8, 10), (74 + side * 14, 8)]
        _line(ctx, br, L * 2 + 2.4, INK)
        _line(ctx, br, 2.4, (0.60, 0.44, 0.30))
    _ell(ctx, 66, 22, 6, 3, -0.4)
    _fs(ctx, col, L * 0.8)
    _ell(ctx, 78, 26, 10, 6, 0.4)
    _fs(ctx, col, L)
    C.circle(ctx, 86, 30, 1.8)
    _fs(ctx, INK, None)
    _eye(ctx, 76, 23, 2.0)


def _goat(ctx, L):
    col = (0.95, 0.94, 0.92)
    _poly(ctx, [(24, 46), (18, 36), (26, 42)])
    _fs(ctx, col, L * 0.8)
    _legs4(ctx, (29, 36, 58, 65), 58, 86, 6, col, L, (0.35, 0.3, 0.3))
    _ell(ctx, 45, 52, 25, 14)
    _fs(ctx, col, L)
    _limb(ctx, [(62, 48), (70, 34)], 12, col, L)
    for x0 in (68, 73):
        pts = [(x0, 26), (x0 - 6, 16), (x0 - 12, 16)]
        _line(ctx, pts, L * 2 + 3, INK)
        _line(ctx, pts, 3, (0.70, 0.62, 0.52))
    _ell(ctx, 77, 34, 11, 7, 0.5)
    _fs(ctx, col, L)
    _poly(ctx, [(80, 42), (84, 52), (86, 42)])
    _fs(ctx, (0.80, 0.78, 0.74), L * 0.8)
    _ell(ctx, 66, 32, 7, 3, 0.7)
    _fs(ctx, (0.92, 0.82, 0.80), L * 0.8)
    _eye(ctx, 76, 30, 2.0)


def _nandyavarta(ctx, L):
    col = (0.88, 0.24, 0.30)
    arm = [(0, 0), (0, -32), (24, -32), (24, -12), (12, -12)]
    arms = []
    for k in range(4):
        a = k * math.pi / 2
        ca, sa = math.cos(a), math.sin(a)
        arms.append([(50 + x * ca - y * sa, 50 + x * sa + y * ca) for x, y in arm])
    for pts in arms:
        _line(ctx, pts, 7 + L * 2, INK)
    for pts in arms:
        _line(ctx, pts, 7, col)
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        C.circle(ctx, 50 + math.cos(a) * 44, 50 + math.sin(a) * 44, 3.5)
        _fs(ctx, (1.0, 0.70, 0.20), L * 0.6)


def _water_pot(ctx, L):
    brass = (0.96, 0.72, 0.25)
    leaf = (0.30, 0.66, 0.30)
    for k in range(5):
        a = -math.pi / 2 + (k - 2) * 0.45
        tip = (50 + math.cos(a) * 30, 28 + math.sin(a) * 22)
        _ell(ctx, (50 + tip[0]) / 2, (30 + tip[1]) / 2, 13, 4.5, a)
        _fs(ctx, leaf, L)
    _ell(ctx, 50, 18, 9, 11)
    _fs(ctx, (0.62, 0.42, 0.24), L)
    ctx.new_sub_path()
    ctx.move_to(40, 34)
    ctx.curve_to(40, 42, 20, 46, 20, 64)
    ctx.curve_to(20, 84, 38, 90, 50, 90)
    ctx.curve_to(62, 90, 80, 84, 80, 64)
    ctx.curve_to(80, 46, 60, 42, 60, 34)
    ctx.close_path()
    _fs(ctx, brass, L)
    C.rounded_rect(ctx, 36, 28, 28, 8, 3)
    _fs(ctx, C.lighter(brass, 0.2), L)
    _curve(ctx, (22, 58), (40, 64), (60, 64), (78, 58), L * 0.8, (0.85, 0.35, 0.15))
    _ell(ctx, 36, 70, 4, 7, 0.3)
    _fs(ctx, (1.0, 0.93, 0.70), None)


def _tortoise(ctx, L):
    skin = (0.62, 0.74, 0.40)
    shell = (0.36, 0.58, 0.32)
    for x in (30, 66):
        _ell(ctx, x, 70, 7, 9)
        _fs(ctx, skin, L)
    _poly(ctx, [(18, 62), (10, 66), (18, 68)])
    _fs(ctx, skin, L * 0.8)
    _limb(ctx, [(76, 60), (86, 52)], 12, skin, L)
    C.circle(ctx, 88, 50, 8)
    _fs(ctx, skin, L)
    _eye(ctx, 90, 48, 1.9)
    ctx.new_sub_path()
    ctx.move_to(16, 66)
    ctx.curve_to(16, 30, 80, 30, 80, 66)
    ctx.close_path()
    _fs(ctx, shell, L)
    for pts in ([(48, 38), (38, 46), (42, 58), (54, 58), (58, 46)],):
        _poly(ctx, pts)
        _fs(ctx, C.lighter(shell, 0.3), L * 0.7)
    for a, b in (((38, 46), (26, 44)), ((58, 46), (70, 44)), ((42, 58), (34, 66)), ((54, 58), (62, 66)),
                 ((48, 38), (48, 32))):
        _line(ctx, [a, b], L * 0.7, INK)
    C.rounded_rect(ctx, 14, 63, 68, 7, 3)
    _fs(ctx, (0.80, 0.70, 0.40), L)
    for x in (38, 58):
        _ell(ctx, x, 74, 6, 8)
        _fs(ctx, skin, L)


def _conch(ctx, L):
    """A spiral conch (shankh): the pointed spire of stacked whorls on the left, the big body whorl
    with its knobbed shoulder, the pink opening below and the canal tapering to the right."""
    shell = (1.0, 0.97, 0.90)
    lip = (1.0, 0.72, 0.66)
    ridge = (0.72, 0.62, 0.52)
    ctx.save()
    ctx.translate(50, 52)
    ctx.rotate(-0.22)
    ctx.translate(-50, 0)
    # The body whorl and canal, one smooth outline.
    ctx.new_sub_path()
    ctx.move_to(34, -12)
    ctx.curve_to(46, -26, 66, -26, 76, -16)
    ctx.curve_to(86, -8, 94, -3, 100, -1)
    ctx.curve_to(100, 2, 98, 4, 94, 5)
    ctx.curve_to(80, 12, 70, 24, 52, 24)
    ctx.curve_to(40, 24, 32, 14, 32, 2)
    ctx.close_path()
    _fs(ctx, shell, L)
    # The spire: three whorls, each smaller, stacked towards the tip.
    for x0, x1, hh in ((20, 38, 12), (9, 24, 8), (1, 12, 4.5)):
        ctx.new_sub_path()
        ctx.move_to(x1, -hh * 1.15)
        ctx.curve_to(x1 - (x1 - x0) * 0.5, -hh * 1.2, x0, -hh * 0.5, x0, 0)
        ctx.curve_to(x0, hh * 0.5, x1 - (x1 - x0) * 0.5, hh * 1.2, x1, hh * 1.15)
        ctx.close_path()
        _fs(ctx, shell, L)
        # the spiral seam winding over the whorl
        _curve(ctx, (x1 - 2, -hh * 1.1), (x1 - (x1 - x0) * 0.2, -hh * 0.2), (x0 + (x1 - x0) * 0.6, hh * 0.6),
               (x0 + (x1 - x0) * 0.45, hh * 1.05), L * 0.7, ridge)
    # Knobs along the shoulder of the body whorl.
    for k, x in enumerate((44, 53, 62, 70)):
        C.circle(ctx, x, -22 + (1 if k in (0, 3) else -1), 3.4)
        _fs(ctx, shell, L * 0.7)
    # Growth lines sweeping round the body whorl.
    for k in range(3):
        x = 40 + k * 9
        _curve(ctx, (x, -18), (x + 5, -6), (x + 5, 6), (x + 1, 18), L * 0.6, ridge)
    # The opening with its pink lip, along the lower side towards the canal.
    ctx.new_sub_path()
    ctx.move_to(50, 18)
    ctx.curve_to(60, 6, 80, 0, 94, 3)
    ctx.curve_to(84, 14, 68, 22, 50, 18)
    ctx.close_path()
    _fs(ctx, lip, L * 0.9)
    ctx.restore()


def _snake(ctx, L):
    skin = (0.30, 0.62, 0.36)
    belly = (0.85, 0.90, 0.55)
    _ell(ctx, 50, 82, 30, 9)
    _fs(ctx, skin, L)
    _ell(ctx, 50, 74, 22, 8)
    _fs(ctx, C.lighter(skin, 0.15), L)
    _limb(ctx, [(62, 72), (58, 58), (50, 46)], 11, skin, L)
    ctx.new_sub_path()
    ctx.move_to(50, 56)
    ctx.curve_to(30, 50, 30, 22, 50, 14)
    ctx.curve_to(70, 22, 70, 50, 50, 56)
    ctx.close_path()
    _fs(ctx, skin, L)
    _ell(ctx, 50, 38, 8, 13)
    _fs(ctx, belly, L * 0.6)
    _ell(ctx, 50, 17, 8, 7)
    _fs(ctx, skin, L)
    _eye(ctx, 46.5, 16, 1.8)
    _eye(ctx, 53.5, 16, 1.8)
    _line(ctx, [(50, 23), (50, 28), (48, 31)], L * 0.9, (0.9, 0.2, 0.2))
    _line(ctx, [(50, 28), (52, 31)], L * 0.9, (0.9, 0.2, 0.2))


def _lion(ctx, L):
    col = (0.96, 0.70, 0.28)
    mane = (0.78, 0.42, 0.16)
    _tail(ctx, [(20, 48), (10, 42), (8, 30)], 3, col, L, mane)
    _legs4(ctx, (28, 35, 60, 67), 56, 86, 8, col, L)
    _ell(ctx, 44, 52, 26, 14)
    _fs(ctx, col, L)
    for k in range(12):
        a = k * math.pi / 6
        C.circle(ctx, 70 + math.cos(a) * 15, 38 + math.sin(a) * 15, 8)
        _fs(ctx, mane, L)
    C.circle(ctx, 70, 38, 15)
    _fs(ctx, mane, None)
    C.circle(ctx, 71, 39, 11)
    _fs(ctx, col, L)
    for side in (-1, 1):
        C.circle(ctx, 71 + side * 8, 28, 3.5)
        _fs(ctx, col, L * 0.7)
    _eye(ctx, 67, 37, 1.9)
    _eye(ctx, 75, 37, 1.9)
    _poly(ctx, [(69, 42), (73, 42), (71, 45)])
    _fs(ctx, (0.55, 0.30, 0.25), L * 0.5)
    _curve(ctx, (67, 47), (69, 49), (71, 48), (71, 46), L * 0.6, INK)
    _curve(ctx, (75, 47), (73, 49), (71, 48), (71, 46), L * 0.6, INK)


EMBLEM_DRAWINGS = [_bull, _elephant, _horse, _monkey, _curlew, _red_lotus, _swastika, _crescent_moon,
                   _crocodile, _shrivatsa, _rhinoceros, _buffalo, _boar, _falcon, _vajra, _deer, _goat,
                   _nandyavarta, _water_pot, _tortoise, _blue_lotus, _conch, _snake, _lion]


def emblem(ctx, number, x, y, size, outline_px=3.0):
    """Emblem `number` (1..24) drawn in the pixel square (x, y, size, size)."""
    s = size / 100.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    EMBLEM_DRAWINGS[number - 1](ctx, outline_px / s)
    ctx.restore()
