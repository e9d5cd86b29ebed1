"""Lesson and worksheet pictures: sentences, column panels, page arrows, item cards, answers and marks.

Every item picture is composed from a small library of drawings (a child with poses, animals, puja things,
holy symbols, everyday objects) inside one shared card, so the 274 cards look like one set. Scene drawings use
a 200 x 150 box with y downwards; the card scales it into its picture area.
"""
import math

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

import common as C  # noqa: E402
import content  # noqa: E402
import lesson_content as LC  # noqa: E402

INK = C.INK
P = C.PALETTE
W4 = C.OUTLINE_W
HAIR = (0.20, 0.13, 0.10)
GREY_HAIR = (0.80, 0.80, 0.84)
MARBLE = (0.98, 0.96, 0.90)
STONE = (0.96, 0.86, 0.66)
NAVY = (0.15, 0.20, 0.50)
WATER = (0.45, 0.75, 1.00)
MUD = (0.55, 0.40, 0.25)
DARK = (0.30, 0.30, 0.36)


# ----------------------------------------------------------------------------------------------------------------
# Primitives: every shape gets the ink outline (thinner when drawn small).

def _w(c, w):
    """Outline width that stays about W4 on the page whatever the current scale."""
    sx = abs(c.user_to_device_distance(1.0, 0.0)[0]) or 1.0
    return w * min(1.0, max(0.5, sx)) / sx


def paint(c, fill, w=W4, stroke=INK):
    C.fill_stroke(c, fill, stroke if w else None, _w(c, w) if w else 1)


def circ(c, x, y, r, fill, w=W4):
    C.circle(c, x, y, r)
    paint(c, fill, w)


def ell(c, x, y, rx, ry, fill, w=W4, rot=0.0):
    c.save()
    c.translate(x, y)
    c.rotate(rot)
    C.ellipse(c, 0, 0, rx, ry)
    c.restore()
    paint(c, fill, w)


def rr(c, x, y, w, h, r, fill, lw=W4):
    C.rounded_rect(c, x, y, w, h, r)
    paint(c, fill, lw)


def poly(c, pts, fill, w=W4, close=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()
    paint(c, fill, w)


def line(c, pts, col=INK, w=4.0):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.set_source_rgb(*col)
    c.set_line_width(_w(c, w) if col == INK else w)
    c.stroke()


def limb(c, pts, width, fill):
    """A thick rounded stroke (an arm, a leg, a stem) with an ink rim."""
    for col, wd in ((INK, width + 2 * W4 * 0.8), (fill, width)):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_source_rgb(*col)
        c.set_line_width(wd)
        c.stroke()


def curve(c, pts, col=INK, w=4.0):
    """A smooth open curve through a start point and (c1, c2, end) triples."""
    c.move_to(*pts[0])
    for i in range(1, len(pts), 3):
        c.curve_to(*pts[i], *pts[i + 1], *pts[i + 2])
    c.set_source_rgb(*col)
    c.set_line_width(w)
    c.stroke()


def star(c, x, y, r, fill, n=5, inner=0.45, w=3.0):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        rad = r if i % 2 == 0 else r * inner
        pts.append((x + rad * math.cos(a), y + rad * math.sin(a)))
    poly(c, pts, fill, w)


def heart(c, x, y, s, fill=P["red"], w=3.5):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(0, 8)
    c.curve_to(-14, -2, -12, -14, -5, -13)
    c.curve_to(-2, -13, 0, -10, 0, -8)
    c.curve_to(0, -10, 2, -13, 5, -13)
    c.curve_to(12, -14, 14, -2, 0, 8)
    c.close_path()
    c.restore()
    paint(c, fill, w)


def sparkle(c, x, y, r, fill=P["yellow"]):
    star(c, x, y, r, fill, n=4, inner=0.35, w=2.5)


def label(c, s, x, y, size, colour=INK, outline=None, font=None):
    C.text(c, s, x, y, size, colour=colour, font=font, outline=outline, outline_w=4.0)


def bubble(c, x, y, w, h, tail=(-1, 1), fill=C.WHITE, text=None, size=18, jag=False):
    """A speech bubble centred at (x, y); tail points towards the speaker (dx, dy signs)."""
    if jag:
        pts = []
        n = 14
        for i in range(n * 2):
            a = i * math.pi / n
            k = 1.0 if i % 2 == 0 else 0.78
            pts.append((x + w / 2 * k * math.cos(a), y + h / 2 * k * math.sin(a)))
        poly(c, pts, fill, 3.5)
    else:
        tx, ty = x + tail[0] * w * 0.25, y + tail[1] * h * 0.5
        C.rounded_rect(c, x - w / 2, y - h / 2, w, h, min(h / 2, 18))
        c.move_to(tx - 8 * tail[0], ty - 4)
        c.line_to(tx + 10 * tail[0], ty + 14)
        c.line_to(tx + 8 * tail[0], ty - 4)
        c.close_path()
        c.set_fill_rule(cairo.FILL_RULE_WINDING)
        paint(c, fill, 3.5)
        C.rounded_rect(c, x - w / 2 + 2, y - h / 2 + 2, w - 4, h - 4, min(h / 2, 16))
        c.set_source_rgb(*fill)
        c.fill()
    if text:
        C.text(c, text, x, y, size, max_w=w - 12)


def thought(c, x, y, w, h, fill=C.WHITE):
    for dx, dy, r in ((-w * 0.25, h * 0.75, 4), (-w * 0.15, h * 0.6, 6)):
        circ(c, x + dx, y + dy, r, fill, 2.5)
    ell(c, x, y, w / 2, h / 2, fill, 3.5)


def tick(c, x, y, s, fill=P["green"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-10, 0), (-3, 8), (12, -10), (8, -13), (-3, 2), (-7, -3)], fill, 3.0)
    c.restore()


def cross(c, x, y, s, fill=P["red"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for a in (math.pi / 4, -math.pi / 4):
        c.save()
        c.rotate(a)
        rr(c, -12, -3.5, 24, 7, 3.5, fill, 3.0)
        c.restore()
    c.restore()


def notes(c, x, y, s=1.0):
    for dx, dy in ((0, 0), (18 * s, -14 * s)):
        ell(c, x + dx, y + dy, 5 * s, 4 * s, INK, 0, rot=-0.4)
        line(c, [(x + dx + 4 * s, y + dy - 1), (x + dx + 4 * s, y + dy - 20 * s), (x + dx + 10 * s, y + dy - 16 * s)], w=3)


def ground(c, y=138, col=P["leaf"]):
    C.rounded_rect(c, 4, y, 192, 14, 7)
    paint(c, col, 3)


def floor(c, y=136, col=(0.93, 0.85, 0.72)):
    C.rounded_rect(c, 4, y, 192, 12, 6)
    paint(c, col, 3)


# ----------------------------------------------------------------------------------------------------------------
# A cheerful child with poses. (x, y) is the middle of the feet; standing height is about 130 * s.

ARMS = {  # (elbow, hand) for the viewer's left arm and right arm, relative to the feet of a standing child
    "down": (((-24, -56), (-26, -42)), ((24, -56), (26, -42))),
    "up": (((-28, -90), (-34, -110)), ((28, -90), (34, -110))),
    "namaste": (((-20, -58), (-3, -72)), ((20, -58), (3, -72))),
    "reach": (((-24, -56), (-26, -42)), ((32, -68), (48, -70))),
    "reach_l": (((-32, -68), (-48, -70)), ((24, -56), (26, -42))),
    "give": (((10, -58), (34, -66)), ((32, -66), (50, -68))),
    "hold": (((-20, -54), (-10, -56)), ((20, -54), (10, -56))),
    "lips": (((-24, -56), (-26, -42)), ((22, -60), (6, -90))),
    "point": (((-24, -56), (-26, -42)), ((36, -74), (56, -80))),
    "wave": (((-24, -56), (-26, -42)), ((30, -86), (38, -108))),
    "hips": (((-32, -62), (-18, -46)), ((32, -62), (18, -46))),
    "run": (((-28, -62), (-38, -52)), ((28, -82), (40, -94))),
    "wide": (((-34, -72), (-50, -76)), ((34, -72), (50, -76))),
    "lap": (((-22, -54), (-8, -48)), ((22, -54), (8, -48))),
    "behind": (((-22, -58), (-14, -44)), ((22, -58), (14, -44))),
    "cheek": (((-26, -62), (-16, -90)), ((26, -62), (16, -90))),
    "brush": (((-24, -56), (-26, -42)), ((26, -70), (10, -92))),
}


def _face(c, hx, hy, face, look, girl):
    ex = 8
    eo = look * 3
    if face in ("closed", "calm", "sleepy"):
        for sx in (-1, 1):
            c.arc(hx + sx * ex + eo, hy - 2, 4, 0.2, math.pi - 0.2)
            c.set_source_rgb(*INK)
            c.set_line_width(2.5)
            c.stroke()
    else:
        dy = 3 if face == "down" else 0
        for sx in (-1, 1):
            C.ellipse(c, hx + sx * ex + eo, hy - 3 + dy, 3.0, 4.0)
            c.set_source_rgb(*INK)
            c.fill()
            C.circle(c, hx + sx * ex + eo + 1, hy - 4.5 + dy, 1.1)
            c.set_source_rgb(1, 1, 1)
            c.fill()
    if face == "cross":
        for sx in (-1, 1):
            line(c, [(hx + sx * 13 + eo, hy - 12), (hx + sx * 4 + eo, hy - 9)], w=2.5)
    for sx in (-1, 1):
        C.circle(c, hx + sx * 14 + eo, hy + 5, 4)
        c.set_source_rgba(1.0, 0.45, 0.55, 0.45)
        c.fill()
    mx = hx + eo
    c.set_source_rgb(*INK)
    c.set_line_width(2.5)
    if face in ("open", "cross", "shout"):
        C.ellipse(c, mx, hy + 9, 6 if face == "shout" else 5, 5 if face == "shout" else 4)
        paint(c, (0.75, 0.25, 0.30), 2.0)
    elif face == "o":
        circ(c, mx, hy + 9, 3, (0.75, 0.25, 0.30), 2.0)
    elif face == "frown":
        c.arc(mx, hy + 13, 5, math.pi + 0.5, 2 * math.pi - 0.5)
        c.stroke()
    elif face == "sleepy":
        line(c, [(mx - 4, hy + 9), (mx + 4, hy + 9)], w=2.5)
    else:
        c.arc(mx, hy + 5, 6, 0.3, math.pi - 0.3)
        c.stroke()


def kid(c, x, y, s=1.0, shirt=P["blue"], legs="stand", pose="down", face="smile", girl=False, look=0,
        lean=0.0, hair=HAIR, pants=NAVY, skin=P["skin"], elder=False, flip=False, nod=0.0):
    """A child standing on (x, y); nod tilts the head forward (radians), towards where the child looks."""
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    oy = 20 if legs in ("sit", "kneel") else 0
    # legs
    if legs == "stand":
        for sx in (-1, 1):
            limb(c, [(sx * 8, -40), (sx * 9, -6)], 11, pants if not girl else skin)
            ell(c, sx * 11, -3, 9, 5, P["red"] if not elder else DARK, 3)
    elif legs == "run":
        limb(c, [(-6, -40), (-18, -22), (-30, -10)], 11, pants if not girl else skin)
        limb(c, [(6, -40), (12, -20), (24, -6)], 11, pants if not girl else skin)
        ell(c, -32, -9, 8, 5, P["red"], 3, rot=-0.6)
        ell(c, 28, -4, 8, 5, P["red"], 3)
    elif legs in ("sit", "kneel"):
        ell(c, 0, -8, 36, 11, pants if not girl else shirt, 3.5)
        ell(c, -22, -5, 7, 5, skin, 3)
        ell(c, 22, -5, 7, 5, skin, 3)
    # upper body, rotated about the hip for a bow
    c.save()
    c.translate(0, -40 + oy)
    c.rotate(lean)
    c.translate(0, 40 - oy)
    c.translate(0, oy)
    if girl:
        poly(c, [(-15, -80), (15, -80), (26, -34), (-26, -34)], shirt, 3.5)
    else:
        C.rounded_rect(c, -18, -82, 36, 46, 12)
        paint(c, shirt, 3.5)
    # head
    hx, hy = 0, -102
    c.save()
    c.translate(hx, hy + 22)
    c.rotate(nod)
    c.translate(-hx, -(hy + 22))
    if girl:
        for sx in (-1, 1):
            circ(c, sx * 25, hy - 6, 9, hair, 3)
    circ(c, hx, hy, 24, skin, 3.5)
    c.save()
    C.circle(c, hx, hy, 24)
    c.clip()
    c.rectangle(hx - 30, hy - 32, 60, 18 if not elder else 14)
    c.set_source_rgb(*hair)
    c.fill()
    c.restore()
    c.arc(hx, hy, 24, math.pi * 1.05, math.pi * 1.95)
    c.set_source_rgb(*INK)
    c.set_line_width(3.5)
    c.stroke()
    _face(c, hx, hy, face, look, girl)
    if elder:
        for sx in (-1, 1):
            C.circle(c, hx + sx * 8, hy - 3, 6)
            c.set_source_rgb(*INK)
            c.set_line_width(2)
            c.stroke()
    c.restore()
    # arms
    (ea, ha), (eb, hb) = ARMS[pose]
    for sh, e, h in (((-16, -76), ea, ha), ((16, -76), eb, hb)):
        if legs in ("sit", "kneel") and pose == "lap":
            h = (h[0], h[1] + 12)
        limb(c, [sh, e, h], 8, shirt)
        circ(c, h[0], h[1], 5.5, skin, 2.5)
    c.restore()
    c.restore()


def elder(c, x, y, s=1.0, pose="down", face="smile", girl=True, flip=False, shirt=P["purple"]):
    kid(c, x, y, s, shirt=shirt, pose=pose, face=face, girl=girl, hair=GREY_HAIR, elder=True, flip=flip)


def grownup(c, x, y, s=1.0, pose="down", face="smile", girl=True, flip=False, shirt=P["teal"]):
    kid(c, x, y, s, shirt=shirt, pose=pose, face=face, girl=girl, flip=flip)


# ----------------------------------------------------------------------------------------------------------------
# Holy things. Sizes: about 100 design points tall at s = 1 unless said.

def swastika(c, x, y, s=1.0, col=P["red"], dots=True):
    """The swastika with its arms turning clockwise, three dots and the crescent with a dot above."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    L = 26
    arms = [[(0, 0), (0, -L), (L, -L)], [(0, 0), (L, 0), (L, L)], [(0, 0), (0, L), (-L, L)],
            [(0, 0), (-L, 0), (-L, -L)]]
    for colr, wd in ((INK, 17), (col, 9)):
        for a in arms:
            c.move_to(*a[0])
            for p in a[1:]:
                c.line_to(*p)
            c.set_source_rgb(*colr)
            c.set_line_width(wd)
            c.set_line_cap(cairo.LINE_CAP_SQUARE)
            c.set_line_join(cairo.LINE_JOIN_MITER)
            c.stroke()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    for qx, qy in ((-13, -13), (13, -13), (13, 13), (-13, 13)):
        circ(c, qx, qy, 3.5, col, 2)
    if dots:
        for dx in (-14, 0, 14):
            circ(c, dx, -46, 4.5, col, 2.5)
        c.new_sub_path()
        c.arc(0, -70, 13, 0.15 * math.pi, 0.85 * math.pi)
        c.arc_negative(0, -74, 11, 0.85 * math.pi, 0.15 * math.pi)
        c.close_path()
        paint(c, col, 2.5)
        circ(c, 0, -73, 4, col, 2.5)
    c.restore()


def nandyavarta(c, x, y, s=1.0, col=P["red"]):
    """A large swastika whose arms fold back twice more: the nine-cornered figure."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    arm = [(0, 0), (0, -36), (30, -36), (30, -16), (14, -16), (14, -26)]
    for colr, wd in ((INK, 12), (col, 5.5)):
        for k in range(4):
            c.save()
            c.rotate(k * math.pi / 2)
            c.move_to(*arm[0])
            for p in arm[1:]:
                c.line_to(*p)
            c.restore()
            c.set_source_rgb(*colr)
            c.set_line_width(wd)
            c.stroke()
    c.restore()


def shrivatsa(c, x, y, s=1.0, col=P["red"]):
    """The shrivatsa: a four-lobed endless knot."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for colr, wd in ((INK, 13), (col, 6)):
        for k in range(4):
            c.save()
            c.rotate(k * math.pi / 2 + math.pi / 4)
            c.new_sub_path()
            c.arc(0, -22, 13, math.pi * 0.75, math.pi * 2.25)
            c.restore()
            c.set_source_rgb(*colr)
            c.set_line_width(wd)
            c.stroke()
        C.rounded_rect(c, -10, -10, 20, 20, 3)
        c.set_source_rgb(*colr)
        c.set_line_width(wd)
        c.stroke()
    c.restore()


def kalash(c, x, y, s=1.0, body=P["gold"], coconut=True):
    """A full water pot with mango leaves and a coconut; (x, y) is the bottom centre."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if coconut:
        for a in (-0.9, -0.45, 0.45, 0.9):
            c.save()
            c.translate(0, -72)
            c.rotate(a)
            ell(c, 0, -14, 6, 16, P["green"], 3)
            c.restore()
        ell(c, 0, -88, 13, 16, P["brown"], 3.5)
        line(c, [(0, -104), (0, -110)], w=3)
    rr(c, -16, -76, 32, 10, 4, body, 3.5)
    c.move_to(-12, -68)
    c.curve_to(-50, -58, -44, -4, -18, 0)
    c.line_to(18, 0)
    c.curve_to(44, -4, 50, -58, 12, -68)
    c.close_path()
    paint(c, body, 3.5)
    swastika(c, 0, -34, 0.32, P["red"], dots=False)
    c.restore()


def fish(c, x, y, s=1.0, col=P["orange"], flip=False, face=True):
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    poly(c, [(20, 0), (36, -13), (36, 13)], col, 3.5)
    c.move_to(-28, 0)
    c.curve_to(-14, -22, 12, -20, 22, 0)
    c.curve_to(12, 20, -14, 22, -28, 0)
    c.close_path()
    paint(c, col, 3.5)
    curve(c, [(2, -12), (8, -4), (8, 4), (2, 12)], INK, 2.5)
    if face:
        circ(c, -16, -3, 3, INK, 0)
    c.restore()


def mirror(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -7, 20, 14, 34, 6, P["gold"], 3.5)
    ell(c, 0, -6, 30, 34, P["gold"], 3.5)
    ell(c, 0, -6, 22, 26, P["sky"], 3)
    line(c, [(-10, -18), (4, -30)], C.WHITE, 4)
    c.restore()


def throne(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -34, -70, 68, 56, 14, P["red"], 3.5)
    rr(c, -26, -62, 52, 40, 10, P["pink"], 3)
    rr(c, -44, -20, 88, 14, 6, P["gold"], 3.5)
    for sx in (-1, 1):
        rr(c, sx * 34 - 6, -8, 12, 18, 4, P["gold"], 3)
        circ(c, sx * 40, -72, 7, P["gold"], 3)
    c.restore()


def vardhamanak(c, x, y, s=1.0):
    """Two bowls, one upturned on the other, on a little stand."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -18, -10, 36, 10, 4, P["gold"], 3)
    c.move_to(-38, -36)
    c.curve_to(-34, -10, 34, -10, 38, -36)
    c.close_path()
    paint(c, P["gold"], 3.5)
    c.move_to(-38, -40)
    c.curve_to(-34, -66, 34, -66, 38, -40)
    c.close_path()
    paint(c, P["saffron"], 3.5)
    circ(c, 0, -62, 6, P["gold"], 3)
    for dx in (-16, 0, 16):
        circ(c, dx, -27, 3, P["red"], 1.5)
    c.restore()


def om(c, x, y, size=90, col=P["saffron"]):
    label(c, "\u0950", x, y, size, colour=col, outline=INK, font=C.DEVANAGARI_FONT)


def wheel(c, x, y, r, col=P["red"], spokes=24):
    circ(c, x, y, r, C.WHITE, 3)
    for i in range(spokes):
        a = i * 2 * math.pi / spokes
        c.move_to(x, y)
        c.line_to(x + r * 0.85 * math.cos(a), y + r * 0.85 * math.sin(a))
    c.set_source_rgb(*col)
    c.set_line_width(1.2)
    c.stroke()
    C.circle(c, x, y, r * 0.85)
    c.set_source_rgb(*col)
    c.set_line_width(2.5)
    c.stroke()
    circ(c, x, y, r * 0.2, col, 1.5)


def hand_up(c, x, y, s=1.0, col=P["saffron"], with_wheel=True):
    """An open raised palm; (x, y) is the middle of the palm."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for dx, h in ((-18, 34), (-6, 40), (6, 40), (18, 34)):
        rr(c, dx - 6, -h - 8, 12, h + 10, 6, col, 3.5)
    c.save()
    c.translate(-26, 6)
    c.rotate(-0.7)
    rr(c, -6, -30, 12, 34, 6, col, 3.5)
    c.restore()
    rr(c, -25, -16, 50, 50, 18, col, 3.5)
    rr(c, -10, 30, 20, 18, 4, col, 3.5)
    if with_wheel:
        wheel(c, 0, 8, 15)
    c.restore()


def jain_flag(c, x, y, s=1.0):
    """The five-coloured flag on a pole; (x, y) is the foot of the pole."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -44, -120, 8, 120, 4, P["brown"], 3.5)
    cols = [P["red"], P["yellow"], C.WHITE, P["green"], NAVY]
    fx, fy, fw, fh = -36, -116, 96, 70
    for i, col in enumerate(cols):
        c.rectangle(fx, fy + i * fh / 5, fw, fh / 5 + 0.5)
        c.set_source_rgb(*col)
        c.fill()
    c.rectangle(fx, fy, fw, fh)
    c.set_source_rgb(*INK)
    c.set_line_width(3.5)
    c.stroke()
    swastika(c, fx + fw / 2, fy + fh / 2, 0.18, P["saffron"], dots=False)
    circ(c, -40, -124, 6, P["gold"], 3)
    c.restore()


def jain_emblem(c, x, y, s=1.0):
    """The emblem: the outline of the universe holding the crescent, three dots, swastika and the hand."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    pts = [(-14, -60), (14, -60), (10, -34), (30, -24), (24, -12), (4, -6), (40, 44), (46, 56), (-46, 56),
           (-40, 44), (-4, -6), (-24, -12), (-30, -24), (-10, -34)]
    poly(c, pts, P["cream"], 3.5)
    c.new_sub_path()
    c.arc(0, -52, 7, 0.15 * math.pi, 0.85 * math.pi)
    c.arc_negative(0, -54, 6, 0.85 * math.pi, 0.15 * math.pi)
    c.close_path()
    paint(c, P["red"], 1.5)
    circ(c, 0, -55, 2, P["red"], 1)
    for dx in (-6, 0, 6):
        circ(c, dx, -42, 2, P["red"], 1)
    swastika(c, 0, -22, 0.22, P["red"], dots=False)
    hand_up(c, 0, 24, 0.42, P["red"], with_wheel=True)
    c.restore()


def bhagwan(c, x, y, s=1.0, col=MARBLE, halo=True):
    """A serene Tirthankara seated in padmasana, hands resting in the lap; (x, y) is the base centre."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if halo:
        circ(c, 0, -112, 34, P["yellow"], 3)
        circ(c, 0, -112, 26, P["gold"], 0)
    rr(c, -60, -16, 120, 16, 6, P["red"], 3.5)
    c.move_to(-58, -18)
    c.curve_to(-58, -46, -30, -48, 0, -44)
    c.curve_to(30, -48, 58, -46, 58, -18)
    c.close_path()
    paint(c, col, 3.5)
    c.move_to(-32, -80)
    c.curve_to(-38, -60, -34, -42, -24, -40)
    c.line_to(24, -40)
    c.curve_to(34, -42, 38, -60, 32, -80)
    c.curve_to(20, -88, -20, -88, -32, -80)
    c.close_path()
    paint(c, col, 3.5)
    ell(c, 0, -40, 18, 7, col, 3)
    for sx in (-1, 1):
        curve(c, [(sx * 30, -78), (sx * 40, -60), (sx * 36, -44), (sx * 16, -40)], INK, 3)
    shrivatsa(c, 0, -66, 0.16, P["saffron"])
    rr(c, -7, -94, 14, 10, 3, col, 3)
    for sx in (-1, 1):
        ell(c, sx * 19, -110, 5, 10, col, 3)
    ell(c, 0, -112, 18, 20, col, 3.5)
    c.move_to(-18, -116)
    c.curve_to(-18, -138, 18, -138, 18, -116)
    c.curve_to(8, -124, -8, -124, -18, -116)
    c.close_path()
    paint(c, DARK, 3)
    circ(c, 0, -134, 7, DARK, 3)
    for sx in (-1, 1):
        c.arc(sx * 7, -112, 4, 0.2, math.pi - 0.2)
        c.set_source_rgb(*INK)
        c.set_line_width(2.2)
        c.stroke()
    c.arc(0, -103, 4, 0.4, math.pi - 0.4)
    c.stroke()
    c.restore()


def temple(c, x, y, s=1.0, flag=True):
    """A white stone temple with a tall shikhar, a flag and steps; (x, y) is the base centre."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -70, -12, 140, 12, 4, STONE, 3.5)
    rr(c, -60, -60, 120, 50, 4, MARBLE, 3.5)
    c.move_to(-14, -12)
    c.line_to(-14, -40)
    c.arc(0, -40, 14, math.pi, 2 * math.pi)
    c.line_to(14, -12)
    c.close_path()
    paint(c, P["saffron"], 3)
    for dx in (-46, -30, 30, 46):
        rr(c, dx - 4, -56, 8, 44, 3, STONE, 2.5)
    c.move_to(-36, -60)
    c.curve_to(-40, -100, -16, -130, 0, -140)
    c.curve_to(16, -130, 40, -100, 36, -60)
    c.close_path()
    paint(c, MARBLE, 3.5)
    for yy, hw in ((-76, 36), (-96, 31), (-116, 21)):
        line(c, [(-hw, yy), (hw, yy)], w=2.5)
    for sx in (-1, 1):
        c.move_to(sx * 40, -60)
        c.curve_to(sx * 42, -78, sx * 54, -84, sx * 58, -60)
        c.close_path()
        paint(c, MARBLE, 3)
    ell(c, 0, -142, 10, 4, P["gold"], 2.5)
    kalash(c, 0, -145, 0.15, coconut=False)
    if flag:
        line(c, [(0, -150), (0, -176)], w=3)
        poly(c, [(0, -176), (32, -168), (0, -160)], P["red"], 3)
    c.restore()


def bell(c, x, y, s=1.0, rope=True):
    """A temple bell; (x, y) is the top of its hanger."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if rope:
        line(c, [(0, 0), (0, 16)], w=4)
    rr(c, -8, 14, 16, 10, 4, P["gold"], 3)
    c.move_to(-14, 24)
    c.curve_to(-30, 26, -22, 60, -38, 70)
    c.line_to(38, 70)
    c.curve_to(22, 60, 30, 26, 14, 24)
    c.close_path()
    paint(c, P["gold"], 3.5)
    rr(c, -40, 66, 80, 9, 4, P["saffron"], 3)
    circ(c, 0, 80, 7, P["saffron"], 3)
    c.restore()


def diya(c, x, y, s=1.0, flame=True):
    """A clay lamp with a flame; (x, y) is the bottom centre."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if flame:
        c.move_to(0, -58)
        c.curve_to(14, -40, 10, -26, 0, -24)
        c.curve_to(-10, -26, -14, -40, 0, -58)
        c.close_path()
        paint(c, P["orange"], 3)
        ell(c, 0, -32, 4, 7, P["yellow"], 0)
    c.move_to(-40, -22)
    c.curve_to(-34, 2, 34, 2, 40, -22)
    c.line_to(52, -26)
    c.curve_to(40, -18, 40, -22, -40, -22)
    c.close_path()
    paint(c, P["brown"], 3.5)
    c.restore()


def flower(c, x, y, r=14, col=P["pink"], centre=P["yellow"], petals=6):
    for i in range(petals):
        a = i * 2 * math.pi / petals
        circ(c, x + r * 0.75 * math.cos(a), y + r * 0.75 * math.sin(a), r * 0.55, col, 3)
    circ(c, x, y, r * 0.45, centre, 3)


def incense(c, x, y, s=1.0):
    """Incense sticks in a holder with curling smoke; (x, y) is the bottom."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for a in (-0.25, 0, 0.25):
        c.save()
        c.rotate(a)
        line(c, [(0, -20), (0, -78)], P["brown"], 3.5)
        circ(c, 0, -80, 3, P["red"], 0)
        curve(c, [(0, -84), (-10, -94), (10, -100), (0, -112)], P["grey"], 3)
        c.restore()
    rr(c, -24, -24, 48, 24, 8, P["gold"], 3.5)
    c.restore()


def bowl(c, x, y, s=1.0, col=P["gold"], fill=None, heap=None):
    """A round bowl; fill paints its contents, heap draws a little mound of them."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if heap:
        c.move_to(-30, -22)
        c.curve_to(-26, -48, 26, -48, 30, -22)
        c.close_path()
        paint(c, heap, 3)
        if heap == P["cream"]:
            for i in range(16):
                gx = -20 + (i * 37 % 41)
                gy = -27 - (i * 13 % 14)
                ell(c, gx, gy, 3.2, 1.8, C.WHITE, 1.5, rot=i)
    c.move_to(-38, -24)
    c.curve_to(-36, 4, 36, 4, 38, -24)
    c.close_path()
    paint(c, col, 3.5)
    if fill:
        ell(c, 0, -24, 36, 6, fill, 3)
    c.restore()


def plate(c, x, y, rx=60, ry=16, col=P["grey"]):
    ell(c, x, y + 3, rx, ry, C.darker(col, 0.15), 3.5)
    ell(c, x, y, rx, ry, C.lighter(col, 0.45), 3.5)
    ell(c, x, y, rx * 0.72, ry * 0.65, C.lighter(col, 0.25), 2)


def laddoo(c, x, y, r=11):
    circ(c, x, y, r, P["orange"], 3)
    for dx, dy in ((-4, -3), (3, 2), (-1, 5), (5, -4)):
        circ(c, x + dx * r / 11, y + dy * r / 11, 1.3, C.darker(P["orange"], 0.3), 0)


def apple(c, x, y, r=16, col=P["red"]):
    c.move_to(x, y - r * 0.7)
    c.curve_to(x - r * 1.3, y - r * 1.4, x - r * 1.3, y + r * 1.1, x, y + r)
    c.curve_to(x + r * 1.3, y + r * 1.1, x + r * 1.3, y - r * 1.4, x, y - r * 0.7)
    c.close_path()
    paint(c, col, 3.5)
    line(c, [(x, y - r * 0.7), (x + 2, y - r * 1.2)], P["brown"], 3.5)
    ell(c, x + r * 0.45, y - r * 1.05, r * 0.35, r * 0.16, P["green"], 2, rot=-0.4)


def banana(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-30, -10)
    c.curve_to(-20, 16, 22, 16, 32, -14)
    c.curve_to(18, 2, -14, 4, -30, -10)
    c.close_path()
    paint(c, P["yellow"], 3.5)
    line(c, [(32, -14), (36, -18)], P["brown"], 4)
    c.restore()


def fruit_pile(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    banana(c, 8, -22)
    apple(c, -18, -20, 15, P["red"])
    apple(c, 16, -14, 13, P["orange"])
    ell(c, -2, -6, 10, 8, P["green"], 3)
    c.restore()


def puja_plate(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    plate(c, 0, 0, 70, 20, P["gold"])
    diya(c, -34, 4, 0.35)
    flower(c, -8, -6, 8, P["pink"])
    laddoo(c, 16, -6, 7)
    ell(c, 38, -3, 9, 5, P["yellow"], 2.5)
    for i in range(6):
        ell(c, -16 + i * 6, 8 - (i % 2) * 3, 2.5, 1.5, C.WHITE, 1)
    c.restore()


def chamar(c, x, y, s=1.0, rot=-0.3):
    """A fly-whisk with a fluffy white plume; (x, y) is the end of the handle."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    rr(c, -5, -44, 10, 44, 5, P["gold"], 3.5)
    rr(c, -8, -50, 16, 8, 3, P["saffron"], 3)
    c.move_to(-6, -50)
    c.curve_to(-34, -70, -26, -120, 0, -128)
    c.curve_to(26, -120, 34, -70, 6, -50)
    c.close_path()
    paint(c, C.WHITE, 3.5)
    for dx in (-10, 0, 10):
        curve(c, [(dx * 0.3, -56), (dx, -80), (dx * 1.3, -100), (dx * 0.5, -118)], P["grey"], 1.5)
    c.restore()


def sandal(c, x, y, s=1.0):
    """Sandalwood: a small bowl of golden paste and two sticks of wood."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for dy, a in ((-6, -0.1), (-22, 0.08)):
        c.save()
        c.translate(30, dy)
        c.rotate(a)
        rr(c, -20, -7, 48, 14, 6, P["tan"], 3)
        c.restore()
    bowl(c, -24, 0, 0.75, P["brown"], fill=P["yellow"])
    c.restore()


def water_pot(c, x, y, s=1.0):
    """Water being poured from a small pot."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-8, -60)
    c.curve_to(-4, -40, 4, -30, 6, -10)
    c.line_to(14, -10)
    c.curve_to(12, -30, 8, -46, 4, -60)
    c.close_path()
    paint(c, WATER, 2.5)
    for dx in (-8, 10, 26):
        drop(c, dx, -4, 0.35, face=False)
    c.save()
    c.translate(-24, -72)
    c.rotate(0.7)
    kalash(c, 0, 24, 0.5, P["gold"], coconut=False)
    c.restore()
    c.restore()


def drop(c, x, y, s=1.0, face=True, col=WATER):
    """A water drop; (x, y) is the bottom."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(0, -64)
    c.curve_to(10, -46, 26, -30, 24, -18)
    c.curve_to(22, 4, -22, 4, -24, -18)
    c.curve_to(-26, -30, -10, -46, 0, -64)
    c.close_path()
    paint(c, col, 3.5)
    if face:
        circ(c, -8, -22, 3, INK, 0)
        circ(c, 8, -22, 3, INK, 0)
        c.arc(0, -16, 6, 0.3, math.pi - 0.3)
        c.set_source_rgb(*INK)
        c.set_line_width(2.5)
        c.stroke()
    line(c, [(-12, -30), (-14, -20)], C.WHITE, 3)
    c.restore()


def flame(c, x, y, s=1.0):
    """A candle with its flame; (x, y) is the bottom of the candle."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -14, -50, 28, 50, 5, P["cream"], 3.5)
    c.move_to(0, -98)
    c.curve_to(22, -70, 14, -54, 0, -52)
    c.curve_to(-14, -54, -22, -70, 0, -98)
    c.close_path()
    paint(c, P["orange"], 3.5)
    c.move_to(0, -80)
    c.curve_to(8, -66, 6, -58, 0, -57)
    c.curve_to(-6, -58, -8, -66, 0, -80)
    c.close_path()
    paint(c, P["yellow"], 0)
    c.restore()


# ----------------------------------------------------------------------------------------------------------------
# Nature and animals.

def tree(c, x, y, s=1.0, broken=False):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -10, -60, 20, 60, 6, P["brown"], 3.5)
    for dx, dy, r in ((-26, -74, 26), (26, -74, 26), (0, -100, 32), (0, -70, 26)):
        circ(c, dx, dy, r, P["green"], 3.5)
    for dx, dy, r in ((-26, -74, 24), (26, -74, 24), (0, -100, 30), (0, -70, 24)):
        circ(c, dx, dy, r, P["green"], 0)
    if broken:
        c.save()
        c.translate(34, -30)
        c.rotate(0.9)
        rr(c, -4, -4, 36, 8, 4, P["brown"], 3)
        circ(c, 34, 0, 9, P["leaf"], 3)
        c.restore()
    c.restore()


def plant(c, x, y, s=1.0, col=P["pink"], pot=True):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    limb(c, [(0, -20), (0, -70)], 5, P["green"])
    ell(c, -14, -44, 13, 6, P["leaf"], 3, rot=-0.5)
    ell(c, 14, -52, 13, 6, P["leaf"], 3, rot=0.5)
    flower(c, 0, -76, 16, col)
    if pot:
        poly(c, [(-22, -22), (22, -22), (16, 0), (-16, 0)], P["orange"], 3.5)
    c.restore()


def sprout(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    limb(c, [(0, 0), (0, -30)], 5, P["green"])
    ell(c, -12, -34, 12, 6, P["leaf"], 3, rot=-0.4)
    ell(c, 12, -34, 12, 6, P["leaf"], 3, rot=0.4)
    c.restore()


def sun(c, x, y, r=22, face=True, setting=False):
    for i in range(10):
        a = i * math.pi / 5
        line(c, [(x + (r + 6) * math.cos(a), y + (r + 6) * math.sin(a)),
                 (x + (r + 15) * math.cos(a), y + (r + 15) * math.sin(a))], P["orange"], 4)
    circ(c, x, y, r, P["yellow"] if not setting else P["orange"], 3.5)
    if face:
        circ(c, x - 7, y - 3, 2.5, INK, 0)
        circ(c, x + 7, y - 3, 2.5, INK, 0)
        c.arc(x, y + 3, 6, 0.3, math.pi - 0.3)
        c.set_source_rgb(*INK)
        c.set_line_width(2.5)
        c.stroke()


def moon(c, x, y, r=20):
    c.new_sub_path()
    c.arc(x, y, r, 0.6, 2 * math.pi - 0.6)
    c.arc_negative(x + r * 0.55, y, r * 0.8, 2 * math.pi - 0.9, 0.9)
    c.close_path()
    paint(c, P["yellow"], 3)


def cloud(c, x, y, s=1.0, col=C.WHITE):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for dx, dy, r in ((-18, 2, 14), (0, -8, 18), (18, 2, 14)):
        circ(c, dx, dy, r, col, 3)
    rr(c, -30, 0, 60, 16, 8, col, 3)
    for dx, dy, r in ((-18, 2, 12), (0, -8, 16), (18, 2, 12)):
        circ(c, dx, dy, r, col, 0)
    c.rectangle(-28, 0, 56, 12)
    c.set_source_rgb(*col)
    c.fill()
    c.restore()


def earth(c, x, y, r=44):
    circ(c, x, y, r, P["blue"], 3.5)
    c.save()
    C.circle(c, x, y, r)
    c.clip()
    for dx, dy, rx, ry in ((-14, -14, 20, 14), (18, 10, 16, 20), (-20, 24, 12, 8)):
        ell(c, x + dx, y + dy, rx, ry, P["green"], 3)
    c.restore()
    C.circle(c, x, y, r)
    c.set_source_rgb(*INK)
    c.set_line_width(3.5)
    c.stroke()


def soil(c, x, y, w=120):
    c.move_to(x - w / 2, y)
    c.curve_to(x - w / 3, y - 22, x + w / 3, y - 22, x + w / 2, y)
    c.close_path()
    paint(c, P["brown"], 3.5)
    for dx in (-30, -8, 16, 34):
        circ(c, x + dx, y - 7 - (dx % 7), 2.5, C.darker(P["brown"], 0.3), 0)


def wind(c, x, y, s=1.0):
    for i, (dy, ln) in enumerate(((-24, 80), (0, 110), (24, 70))):
        x0 = x - ln / 2 * s
        x1 = x + ln / 2 * s
        c.move_to(x0, y + dy)
        c.line_to(x1 - 12, y + dy)
        c.arc(x1 - 12, y + dy - 10, 10, math.pi / 2, math.pi * 2.1 if i != 1 else math.pi * 1.9)
        for col, wd in ((INK, 9), (P["sky"], 4.5)):
            c.set_source_rgb(*col)
            c.set_line_width(wd)
            c.stroke_preserve()
        c.new_path()


def river(c, y=110, h=40, col=WATER):
    C.rounded_rect(c, 4, y, 192, h, 10)
    paint(c, col, 3.5)
    for dx in (30, 90, 150):
        curve(c, [(dx - 14, y + 14), (dx - 7, y + 8), (dx + 7, y + 20), (dx + 14, y + 14)], C.WHITE, 3)


def ant(c, x, y, s=1.0, flip=False):
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    for dx in (-4, 2, 8):
        line(c, [(dx, -6), (dx - 6, 4)], w=2.5)
        line(c, [(dx, -6), (dx + 5, 4)], w=2.5)
    circ(c, -12, -8, 5, DARK, 2.5)
    ell(c, 2, -8, 5, 4, DARK, 2.5)
    ell(c, 16, -9, 8, 6, DARK, 2.5)
    line(c, [(-14, -12), (-20, -20)], w=2)
    line(c, [(-11, -12), (-12, -21)], w=2)
    c.restore()


def ants(c, x, y, n=3, s=1.0):
    for i in range(n):
        ant(c, x + i * 30 * s, y + (i % 2) * 5 * s, s)


def bee(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    ell(c, -6, -18, 10, 14, (0.9, 0.97, 1.0), 3, rot=-0.4)
    ell(c, 8, -18, 10, 14, (0.9, 0.97, 1.0), 3, rot=0.4)
    ell(c, 0, 0, 20, 14, P["yellow"], 3.5)
    for dx in (-6, 6):
        c.rectangle(dx - 3, -13, 6, 26)
    c.save()
    C.ellipse(c, 0, 0, 20, 14)
    c.clip()
    for dx in (-6, 6):
        c.rectangle(dx - 3, -14, 6, 28)
    c.set_source_rgb(*INK)
    c.fill()
    c.restore()
    c.new_path()
    circ(c, -15, -2, 2.5, C.WHITE, 0)
    c.restore()


def butterfly(c, x, y, s=1.0, col=P["purple"], col2=P["pink"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for sx in (-1, 1):
        ell(c, sx * 18, -12, 18, 16, col, 3.5, rot=sx * 0.4)
        ell(c, sx * 14, 12, 12, 11, col2, 3.5, rot=-sx * 0.4)
        circ(c, sx * 18, -12, 5, P["yellow"], 2)
    ell(c, 0, 0, 4, 22, DARK, 2.5)
    line(c, [(-2, -20), (-8, -32)], w=2)
    line(c, [(2, -20), (8, -32)], w=2)
    c.restore()


def snail(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-40, 0)
    c.curve_to(-40, -14, 20, -10, 34, -10)
    c.line_to(40, -28)
    c.curve_to(48, -26, 46, -4, 40, 0)
    c.close_path()
    paint(c, P["tan"], 3.5)
    line(c, [(40, -26), (36, -40)], w=2.5)
    line(c, [(44, -24), (48, -38)], w=2.5)
    circ(c, 42, -14, 2.5, INK, 0)
    circ(c, -2, -30, 24, P["orange"], 3.5)
    c.new_path()
    for i in range(30):
        a = i * 0.4
        r = 20 - i * 0.6
        c.line_to(-2 + r * math.cos(a), -30 + r * math.sin(a))
    c.set_source_rgb(*INK)
    c.set_line_width(2.5)
    c.stroke()
    c.restore()


def worm(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    pts = [(-50, 0), (-36, -18), (-20, 0), (-4, -18), (12, 0), (28, -18)]
    limb(c, pts, 14, P["pink"])
    circ(c, 36, -22, 9, P["pink"], 3)
    circ(c, 38, -24, 2, INK, 0)
    c.restore()


def bird(c, x, y, s=1.0, col=P["sky"], flip=False, fly=False):
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    poly(c, [(-22, -6), (-36, -14), (-34, 2)], col, 3)
    ell(c, 0, -8, 22, 16, col, 3.5)
    circ(c, 16, -22, 11, col, 3.5)
    poly(c, [(25, -24), (36, -20), (25, -16)], P["orange"], 2.5)
    circ(c, 18, -24, 2.5, INK, 0)
    if fly:
        c.move_to(-8, -12)
        c.curve_to(-18, -40, 4, -44, 6, -14)
        c.close_path()
        paint(c, C.lighter(col, 0.3), 3)
    else:
        ell(c, -4, -6, 12, 7, C.lighter(col, 0.3), 2.5, rot=0.2)
        line(c, [(-4, 8), (-6, 14)], P["orange"], 3)
        line(c, [(4, 8), (6, 14)], P["orange"], 3)
    c.restore()


def cat(c, x, y, s=1.0, col=P["orange"], flip=False):
    """A sitting cat, front view; (x, y) is the bottom."""
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    limb(c, [(20, -6), (38, -10), (40, -30)], 8, col)
    ell(c, 0, -26, 24, 26, col, 3.5)
    for sx in (-1, 1):
        poly(c, [(sx * 20, -62), (sx * 22, -84), (sx * 6, -72)], col, 3)
    circ(c, 0, -62, 22, col, 3.5)
    for sx in (-1, 1):
        circ(c, sx * 8, -64, 3, INK, 0)
        line(c, [(sx * 10, -56), (sx * 28, -58)], w=1.5)
        line(c, [(sx * 10, -54), (sx * 28, -50)], w=1.5)
    poly(c, [(-3, -58), (3, -58), (0, -55)], P["pink"], 1.5)
    c.arc(-3, -54, 3, 0, math.pi)
    c.arc(3, -54, 3, 0, math.pi)
    c.set_source_rgb(*INK)
    c.set_line_width(1.8)
    c.stroke()
    c.restore()


def dog(c, x, y, s=1.0, col=P["tan"], flip=False):
    """A friendly dog, side view facing right; (x, y) is the bottom."""
    c.save()
    c.translate(x, y)
    c.scale(-s if flip else s, s)
    limb(c, [(-30, -34), (-44, -50)], 7, col)
    for dx in (-24, -10, 12, 24):
        rr(c, dx - 5, -26, 10, 26, 5, col, 3)
    ell(c, 0, -32, 34, 16, col, 3.5)
    circ(c, 32, -50, 16, col, 3.5)
    ell(c, 46, -46, 10, 7, col, 3)
    circ(c, 54, -48, 3.5, INK, 0)
    circ(c, 34, -54, 2.8, INK, 0)
    ell(c, 24, -46, 6, 12, P["brown"], 3, rot=0.3)
    c.restore()


def cow(c, x, y, s=1.0):
    """A gentle cow, side view facing right; (x, y) is the bottom."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    limb(c, [(-42, -48), (-50, -24)], 5, C.WHITE)
    for dx in (-32, -18, 18, 32):
        rr(c, dx - 5, -30, 10, 30, 4, C.WHITE, 3)
    rr(c, -46, -66, 90, 40, 18, C.WHITE, 3.5)
    for dx, dy, r in ((-20, -52, 9), (10, -56, 7), (24, -42, 6)):
        circ(c, dx, dy, r, P["brown"], 0)
    C.rounded_rect(c, -46, -66, 90, 40, 18)
    c.set_source_rgb(*INK)
    c.set_line_width(3.5)
    c.stroke()
    line(c, [(40, -76), (36, -88)], P["tan"], 5)
    line(c, [(56, -76), (62, -88)], P["tan"], 5)
    ell(c, 48, -62, 16, 18, C.WHITE, 3.5)
    ell(c, 50, -48, 13, 9, P["pink"], 3)
    circ(c, 46, -48, 1.8, INK, 0)
    circ(c, 54, -48, 1.8, INK, 0)
    circ(c, 42, -66, 2.8, INK, 0)
    circ(c, 55, -66, 2.8, INK, 0)
    ell(c, 30, -70, 8, 4, C.WHITE, 3, rot=-0.4)
    c.restore()


# ----------------------------------------------------------------------------------------------------------------
# Everyday things.

def shoes(c, x, y, s=1.0, col=P["red"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    for dx in (-20, 16):
        c.move_to(dx - 16, 0)
        c.line_to(dx - 16, -14)
        c.curve_to(dx - 10, -20, dx - 2, -16, dx + 2, -10)
        c.curve_to(dx + 12, -10, dx + 18, -8, dx + 18, 0)
        c.close_path()
        paint(c, col, 3)
        rr(c, dx - 17, -3, 36, 5, 2, C.WHITE, 2)
    c.restore()


def tap(c, x, y, s=1.0, running=True):
    """A water tap on a wall pipe; (x, y) is the mouth of the tap."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -44, -36, 14, 26, 4, P["grey"], 3)
    rr(c, -34, -30, 34, 14, 6, P["grey"], 3)
    rr(c, -8, -26, 14, 24, 5, P["grey"], 3)
    rr(c, -24, -42, 12, 14, 3, P["grey"], 3)
    rr(c, -32, -48, 28, 8, 4, P["red"], 3)
    if running:
        rr(c, -4, -2, 6, 50, 3, WATER, 2)
    c.restore()


def glass(c, x, y, s=1.0, full=True):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if full:
        poly(c, [(-16, -30), (16, -30), (13, 0), (-13, 0)], WATER, 0)
    poly(c, [(-18, -46), (18, -46), (14, 0), (-14, 0)], (1, 1, 1, 0.35), 3.5)
    c.restore()


def jug_filter(c, x, y, s=1.0):
    """A jug with a white cloth tied over its mouth: filtered water."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-26, -60)
    c.curve_to(-40, -40, -36, -6, -24, 0)
    c.line_to(24, 0)
    c.curve_to(36, -6, 40, -40, 26, -60)
    c.close_path()
    paint(c, P["sky"], 3.5)
    c.move_to(-30, -62)
    c.curve_to(-22, -46, 22, -46, 30, -62)
    c.curve_to(20, -74, -20, -74, -30, -62)
    c.close_path()
    paint(c, C.WHITE, 3.5)
    line(c, [(-26, -56), (26, -56)], P["red"], 4)
    curve(c, [(-14, -30), (-8, -24), (8, -36), (14, -30)], C.WHITE, 3)
    c.restore()


def food_plate(c, x, y, s=1.0, much=False, messy=False):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    plate(c, 0, 0, 56, 16, P["sky"] if not messy else P["grey"])
    if much:
        for dx, dy, r in ((-24, -16, 16), (0, -30, 18), (22, -16, 16), (-10, -46, 14), (12, -50, 14),
                          (0, -66, 12)):
            circ(c, dx, dy, r, P["orange"] if (dx + dy) % 3 else P["yellow"], 3)
    else:
        ell(c, -16, -6, 16, 8, P["cream"], 3)  # rice
        circ(c, 14, -8, 9, P["green"], 3)  # greens
        ell(c, 30, -4, 8, 5, P["orange"], 2.5)  # carrot
        rr(c, -6, -18, 20, 8, 4, P["tan"], 2.5)  # roti edge
    if messy:
        for dx, dy in ((-62, 8), (60, 10), (-40, 18)):
            ell(c, dx, dy, 8, 4, P["cream"], 2)
    c.restore()


def toothbrush(c, x, y, s=1.0, rot=-0.5):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    rr(c, -40, -5, 70, 10, 5, P["blue"], 3)
    rr(c, 20, -16, 22, 10, 3, C.WHITE, 2.5)
    c.restore()


def tooth(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-24, -30)
    c.curve_to(-24, -50, -4, -46, 0, -42)
    c.curve_to(4, -46, 24, -50, 24, -30)
    c.curve_to(24, -10, 16, 10, 10, 10)
    c.curve_to(6, 10, 4, -4, 0, -4)
    c.curve_to(-4, -4, -6, 10, -10, 10)
    c.curve_to(-16, 10, -24, -10, -24, -30)
    c.close_path()
    paint(c, C.WHITE, 3.5)
    circ(c, -8, -26, 2.5, INK, 0)
    circ(c, 8, -26, 2.5, INK, 0)
    c.arc(0, -20, 5, 0.3, math.pi - 0.3)
    c.set_source_rgb(*INK)
    c.set_line_width(2)
    c.stroke()
    c.restore()


def ball(c, x, y, r=16, col=P["red"], football=False):
    if football:
        circ(c, x, y, r, C.WHITE, 3.5)
        pts = [(x + r * 0.4 * math.cos(a), y + r * 0.4 * math.sin(a))
               for a in [-math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)]]
        poly(c, pts, INK, 0)
        for px, py in pts:
            line(c, [(px, py), (x + (px - x) * 2.4, y + (py - y) * 2.4)], w=2)
        C.circle(c, x, y, r)
        c.set_source_rgb(*INK)
        c.set_line_width(3.5)
        c.stroke()
    else:
        circ(c, x, y, r, col, 3.5)
        c.arc(x, y, r * 0.7, math.pi * 1.1, math.pi * 1.5)
        c.set_source_rgb(1, 1, 1)
        c.set_line_width(3)
        c.stroke()


def teddy(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    col = P["brown"]
    for sx in (-1, 1):
        circ(c, sx * 18, -8, 11, col, 3)
        circ(c, sx * 26, -36, 9, col, 3)
        circ(c, sx * 16, -76, 9, col, 3)
    ell(c, 0, -28, 22, 24, col, 3.5)
    circ(c, 0, -62, 20, col, 3.5)
    ell(c, 0, -56, 9, 7, P["tan"], 2.5)
    circ(c, 0, -58, 3, INK, 0)
    circ(c, -7, -66, 2.5, INK, 0)
    circ(c, 7, -66, 2.5, INK, 0)
    ell(c, 0, -26, 11, 12, P["tan"], 2.5)
    c.restore()


def spoon(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(0.6)
    rr(c, -5, -10, 10, 60, 5, P["grey"], 3)
    ell(c, 0, -26, 14, 20, P["grey"], 3.5)
    c.restore()


def toy_car(c, x, y, s=1.0, col=P["red"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-24, -30), (18, -30), (30, -16), (-32, -16)], P["sky"], 3)
    rr(c, -50, -18, 100, 24, 8, col, 3.5)
    circ(c, -28, 6, 11, DARK, 3)
    circ(c, 28, 6, 11, DARK, 3)
    circ(c, -28, 6, 4, P["grey"], 0)
    circ(c, 28, 6, 4, P["grey"], 0)
    c.restore()


def sock(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-12, -60), (12, -60), (12, -16), (30, -6), (26, 8), (-6, 8), (-12, -4)], P["green"], 3.5)
    rr(c, -14, -62, 28, 10, 4, P["yellow"], 3)
    circ(c, 18, 0, 5, P["yellow"], 2)
    c.restore()


def chips(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-24, -50), (24, -50), (20, 0), (-20, 0)], P["orange"], 3.5)
    line(c, [(-24, -44), (24, -44)], w=2)
    ell(c, 0, -24, 12, 10, P["yellow"], 2.5)
    for dx in (-8, 8):
        ell(c, dx, -56, 8, 5, P["yellow"], 2.5, rot=dx * 0.05)
    c.restore()


def console(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -40, -22, 80, 44, 16, P["purple"], 3.5)
    rr(c, -16, -14, 32, 24, 4, P["sky"], 2.5)
    rr(c, -32, -4, 10, 3, 1, INK, 0)
    rr(c, -28.5, -8, 3, 10, 1, INK, 0)
    circ(c, 28, -6, 4, P["red"], 2)
    circ(c, 24, 4, 4, P["yellow"], 2)
    c.restore()


def tablet(c, x, y, s=1.0, rot=0.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    rr(c, -26, -20, 52, 40, 6, DARK, 3.5)
    rr(c, -20, -14, 40, 28, 2, P["sky"], 0)
    star(c, 0, 0, 8, P["yellow"], w=1.5)
    c.restore()


def litter(c, x, y, s=1.0):
    """Crumpled paper, a can and a banana peel on the ground."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-30, 0), (-36, -12), (-28, -22), (-16, -20), (-12, -8), (-18, 2)], C.WHITE, 3)
    line(c, [(-28, -12), (-20, -10)], w=1.5)
    rr(c, -4, -22, 16, 24, 3, P["red"], 3)
    c.move_to(22, 0)
    c.curve_to(18, -14, 30, -16, 30, -4)
    c.curve_to(34, -14, 44, -12, 40, 0)
    c.close_path()
    paint(c, P["yellow"], 3)
    c.restore()


def bottle(c, x, y, s=1.0, rot=0.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    rr(c, -9, -30, 18, 34, 5, (0.70, 0.90, 0.80), 3)
    rr(c, -4, -40, 8, 12, 2, P["blue"], 2.5)
    c.restore()


def net(c, x, y, s=1.0, rot=0.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    line(c, [(0, 0), (0, -60)], P["brown"], 5)
    ell(c, 0, -80, 18, 22, (1, 1, 1, 0.5), 3)
    for d in (-8, 0, 8):
        line(c, [(d, -100), (d, -60)], w=1)
        line(c, [(-16, -80 + d), (16, -80 + d)], w=1)
    c.restore()


def book(c, x, y, s=1.0, text_=None, col=P["red"]):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-40, -28), (0, -22), (40, -28), (40, 14), (0, 20), (-40, 14)], C.WHITE, 3.5)
    line(c, [(0, -22), (0, 20)], w=2.5)
    rr(c, -42, 14, 84, 6, 3, col, 2.5)
    if text_:
        C.text(c, text_, -20, -4, 12)
        C.text(c, text_, 20, -4, 12)
    c.restore()


def box(c, x, y, w=70, h=44, col=P["tan"], heart_=False):
    rr(c, x - w / 2, y - h, w, h, 4, col, 3.5)
    rr(c, x - w / 2 - 4, y - h - 10, w + 8, 12, 3, C.darker(col, 0.1), 3)
    if heart_:
        heart(c, x, y - h / 2 + 2, 1.2)


def shirt(c, x, y, s=1.0, col=C.WHITE):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    poly(c, [(-14, -44), (-38, -34), (-46, -12), (-30, -6), (-26, -18), (-26, 16), (26, 16), (26, -18), (30, -6),
             (46, -12), (38, -34), (14, -44), (0, -36)], col, 3.5)
    for dy in (-24, -10, 4):
        circ(c, 0, dy, 2.5, P["gold"], 1.5)
    c.restore()


def broom(c, x, y, s=1.0, rot=0.3):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(rot)
    line(c, [(0, 0), (0, -80)], P["brown"], 5)
    poly(c, [(-6, 0), (6, 0), (22, 36), (-22, 36)], P["yellow"], 3.5)
    for dx in (-10, 0, 10):
        line(c, [(dx * 0.4, 6), (dx * 1.5, 32)], w=1.5)
    c.restore()


def vase(c, x, y, s=1.0, broken=True):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if broken:
        poly(c, [(-30, 0), (-24, -20), (-10, -16), (-14, 0)], P["blue"], 3)
        poly(c, [(-6, 0), (0, -26), (14, -22), (10, 0)], P["blue"], 3)
        poly(c, [(16, 0), (24, -14), (34, -6), (30, 0)], P["blue"], 3)
    else:
        c.move_to(-10, -60)
        c.curve_to(-34, -40, -26, -4, -14, 0)
        c.line_to(14, 0)
        c.curve_to(26, -4, 34, -40, 10, -60)
        c.close_path()
        paint(c, P["blue"], 3.5)
    c.restore()


def clock(c, x, y, r=20):
    circ(c, x, y, r, C.WHITE, 3.5)
    line(c, [(x, y), (x, y - r * 0.7)], w=3)
    line(c, [(x, y), (x + r * 0.5, y)], w=3)


def cookie_jar(c, x, y, s=1.0):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    rr(c, -26, -50, 52, 50, 12, (0.85, 0.95, 1.0), 3.5)
    rr(c, -20, -60, 40, 12, 4, P["red"], 3)
    for dx, dy in ((-10, -14), (10, -22), (-6, -32)):
        circ(c, dx, dy, 8, P["tan"], 2.5)
    c.restore()


def footprints(c, x, y):
    for i, (dx, dy) in enumerate(((0, 0), (22, -12), (44, 0))):
        ell(c, x + dx, y + dy, 6, 9, C.lighter(P["brown"], 0.4), 2, rot=0.3)


def pigeon(c, x, y, s=1.0, flip=False, fly=False):
    bird(c, x, y, s, col=(0.70, 0.72, 0.80), flip=flip, fly=fly)


def muddy_hands(c, x, y):
    for sx in (-1, 1):
        c.save()
        c.translate(x + sx * 30, y)
        c.scale(sx * 0.8, 0.8)
        hand_up(c, 0, 0, 1.0, P["skin"], with_wheel=False)
        for dx, dy, r in ((-8, 0, 7), (10, 14, 6), (4, -20, 5), (-14, 22, 5)):
            circ(c, dx, dy, r, MUD, 0)
        c.restore()


# ----------------------------------------------------------------------------------------------------------------
# Item scenes, one per caption. Each draws into the 200 x 150 box.

LESSON_ART = {
    1: {
        "Swastika": lambda c: swastika(c, 100, 106, 1.12),
        "Shrivatsa": lambda c: shrivatsa(c, 100, 78, 1.7),
        "Nandyavarta": lambda c: nandyavarta(c, 100, 76, 1.7),
        "Vardhamanak": lambda c: vardhamanak(c, 100, 124, 1.5),
        "Bhadrasan": lambda c: throne(c, 100, 128, 1.45),
        "Kalash": lambda c: kalash(c, 100, 142, 1.2),
        "Pair of Fish": lambda c: (fish(c, 92, 50, 1.3, P["orange"]), fish(c, 108, 106, 1.3, P["teal"], flip=True)),
        "Mirror": lambda c: mirror(c, 100, 82, 1.5),
        "Om": lambda c: om(c, 100, 80, 110),
        "Ahimsa Hand": lambda c: hand_up(c, 100, 80, 1.35),
        "Jain Flag": lambda c: jain_flag(c, 96, 146, 1.15),
        "Jain Emblem": lambda c: jain_emblem(c, 100, 84, 1.15),
    },
    2: {
        "Temple": lambda c: temple(c, 100, 146, 0.8),
        "Shikhar": lambda c: (sun(c, 40, 36, 16, face=False), temple(c, 100, 250, 1.6, flag=False)),
        "Temple Flag": lambda c: (cloud(c, 150, 40, 0.8), temple(c, 80, 300, 1.6)),
        "Temple Bell": lambda c: (line(c, [(30, 10), (170, 10)], P["brown"], 6), bell(c, 100, 10, 1.4)),
        "Shoes Off": lambda c: (floor(c), kid(c, 70, 138, 0.95, P["orange"], pose="point", face="smile"),
                                shoes(c, 150, 134, 0.9)),
        "Washing Up": lambda c: (floor(c), tap(c, 150, 44, 0.9), kid(c, 80, 138, 0.95, P["green"], pose="reach",
                                                                      girl=True)),
        "Clean Clothes": lambda c: (kid(c, 100, 146, 1.0, C.WHITE, pose="wide", girl=False, pants=P["cream"]),
                                    sparkle(c, 40, 50, 12), sparkle(c, 160, 40, 10), sparkle(c, 150, 100, 8)),
        "Bhagwan": lambda c: bhagwan(c, 100, 146, 0.95),
        "Folded Hands": lambda c: (kid(c, 100, 146, 1.0, P["saffron"], pose="namaste", face="closed", girl=True),
                                   sparkle(c, 150, 40, 10)),
        "Bowing Down": lambda c: (floor(c), bhagwan(c, 160, 136, 0.5, halo=False),
                                  kid(c, 60, 136, 0.95, P["blue"], legs="sit", pose="namaste", face="closed",
                                      lean=0.55)),
        "Walking Around": lambda c: walking_around(c),
        "Darshan": lambda c: (floor(c), bhagwan(c, 145, 136, 0.62),
                              kid(c, 50, 136, 0.85, P["pink"], pose="namaste", face="smile", girl=True, look=1)),
        "Navkar Mantra": lambda c: (kid(c, 60, 146, 0.95, P["green"], pose="namaste", face="open"),
                                    bubble(c, 140, 50, 100, 44, tail=(-1, 1), text="\u0923\u092e\u094b", size=24)),
        "Rice Swastika": lambda c: rice_swastika(c),
        "Aarti": lambda c: aarti(c),
        "Singing": lambda c: (kid(c, 80, 146, 1.0, P["purple"], pose="wide", face="open", girl=True),
                              notes(c, 140, 50, 1.3), notes(c, 30, 40, 0.9)),
        "Quiet Please": lambda c: (kid(c, 90, 146, 1.0, P["teal"], pose="lips", face="o"),
                                   label(c, "shh", 150, 50, 30)),
        "Meditating": lambda c: (kid(c, 100, 144, 1.05, P["saffron"], legs="sit", pose="lap", face="calm"),
                                 sparkle(c, 40, 40, 10), sparkle(c, 160, 40, 10)),
        # lesson 3 (files 2_19 .. 2_30)
        "Water": lambda c: water_pot(c, 110, 140, 1.3),
        "Sandalwood": lambda c: sandal(c, 96, 114, 1.5),
        "Flower": lambda c: fallen_flowers(c),
        "Incense": lambda c: incense(c, 100, 144, 1.2),
        "Lamp": lambda c: diya(c, 94, 124, 1.5),
        "Rice": lambda c: bowl(c, 100, 128, 1.7, P["gold"], heap=P["cream"]),
        "Sweets": lambda c: (plate(c, 100, 118, 70, 18, P["gold"]),
                             [laddoo(c, 100 + dx, 100 + dy, 16) for dx, dy in ((-30, 2), (0, 6), (30, 2),
                                                                               (-15, -18), (15, -18))]),
        "Fruit": lambda c: (plate(c, 100, 124, 70, 18, P["gold"]), fruit_pile(c, 100, 124, 1.4)),
        "Puja Plate": lambda c: puja_plate(c, 100, 96, 1.3),
        "Kalash": lambda c: (kalash(c, 100, 142, 1.2), sparkle(c, 40, 40, 10), sparkle(c, 160, 50, 8)),
        "Chamar": lambda c: (chamar(c, 80, 146, 1.05, -0.25), chamar(c, 130, 146, 1.05, 0.25)),
        "Bell": lambda c: hand_bell(c),
    },
    4: {
        "Care for Ants": lambda c: (ground(c), kid(c, 60, 138, 1.0, P["green"], pose="point", face="down", look=1),
                                    ants(c, 110, 134, 3, 0.9)),
        "Gentle Touch": lambda c: (floor(c), kid(c, 70, 136, 0.95, P["pink"], pose="reach", girl=True, look=1),
                                   cat(c, 140, 134, 0.9), heart(c, 150, 28, 1.3)),
        "No Hitting": lambda c: (kid(c, 60, 146, 0.9, P["blue"], pose="wide"), kid(c, 140, 146, 0.9, P["orange"],
                                                                                    pose="wide", girl=True),
                                 heart(c, 100, 40, 1.5)),
        "Kind Words": lambda c: (kid(c, 50, 146, 0.85, P["teal"], pose="wave", face="open"),
                                 kid(c, 160, 146, 0.85, P["yellow"], girl=True, flip=True),
                                 bubble(c, 104, 34, 86, 40, tail=(-1, 1), text="Well done!", size=16)),
        "Telling the Truth": lambda c: truth_scene(c),
        "Owning Up": lambda c: (floor(c), vase(c, 40, 134, 0.8), kid(c, 90, 136, 0.85, P["green"], pose="point",
                                                                     face="o"),
                                grownup(c, 160, 136, 0.95, flip=True)),
        "Keeping Promises": lambda c: (kid(c, 64, 146, 1.0, P["orange"], pose="wave", face="open", girl=True),
                                       bubble(c, 144, 44, 96, 44, tail=(-1, 1), text="I promise!", size=16),
                                       heart(c, 150, 104, 1.4)),
        "No Fibbing": lambda c: (kid(c, 70, 146, 1.0, P["purple"], pose="hips", face="smile"),
                                 bubble(c, 150, 48, 70, 50, tail=(-1, 1)), tick(c, 150, 48, 1.6)),
        "Asking First": lambda c: (kid(c, 50, 146, 0.85, P["blue"], pose="point", face="open"),
                                   kid(c, 160, 146, 0.85, P["pink"], girl=True, pose="hold", flip=True),
                                   teddy(c, 148, 100, 0.45), bubble(c, 100, 30, 52, 40, tail=(-1, 1), text="?",
                                                                    size=28)),
        "Giving Back": lambda c: (kid(c, 46, 146, 0.85, P["orange"], pose="give"),
                                  kid(c, 156, 146, 0.85, P["teal"], girl=True, pose="give", flip=True),
                                  book(c, 100, 86, 0.5, col=P["blue"])),
        "Found Something": lambda c: (kid(c, 60, 146, 0.85, P["yellow"], pose="give", face="smile"),
                                      grownup(c, 160, 146, 1.0, pose="down", flip=True),
                                      rr(c, 96, 76, 22, 16, 4, P["brown"])),
        "Only Mine": lambda c: (kid(c, 70, 146, 1.0, P["green"], pose="hold", girl=True),
                                rr(c, 54, 76, 32, 24, 6, P["red"]), label(c, "ME", 70, 88, 12),
                                tick(c, 150, 60, 1.8)),
        "Just Enough": lambda c: (food_plate(c, 100, 110, 1.4), tick(c, 160, 50, 1.6)),
        "Calming Down": lambda c: (kid(c, 80, 146, 1.0, P["sky"], pose="lap", face="calm"),
                                   cloud(c, 150, 50, 0.8), label(c, "ahh", 150, 52, 16)),
        "Time to Stop": lambda c: (tablet(c, 60, 90, 1.3), clock(c, 140, 70, 30), tick(c, 170, 120, 1.3)),
        "Pure Thoughts": lambda c: (kid(c, 70, 146, 1.0, P["pink"], face="smile", girl=True),
                                    thought(c, 150, 44, 70, 50), heart(c, 150, 46, 1.3)),
        "Sharing Toys": lambda c: (kid(c, 46, 146, 0.85, P["blue"], pose="give"),
                                   kid(c, 156, 146, 0.85, P["orange"], girl=True, pose="give", flip=True),
                                   ball(c, 100, 80, 14, P["yellow"])),
        "Giving Away": lambda c: (box(c, 90, 140, 90, 54, P["tan"], heart_=True),
                                  shirt(c, 80, 70, 0.6, P["sky"]), sock(c, 124, 86, 0.5)),
        "Happy with Less": lambda c: (kid(c, 80, 146, 1.0, P["yellow"], pose="hold", face="open"),
                                      teddy(c, 80, 96, 0.4), heart(c, 150, 44, 1.4)),
        "No Wasting": lambda c: (plate(c, 100, 110, 64, 18, P["sky"]), spoon(c, 150, 96, 0.6),
                                 sparkle(c, 70, 60, 10), sparkle(c, 130, 56, 8)),
    },
    5: {
        "Filtered Water": lambda c: (jug_filter(c, 70, 140, 1.2), glass(c, 150, 140, 1.3)),
        "Eat Before Sunset": lambda c: sunset_meal(c),
        "Vegetarian Food": lambda c: (food_plate(c, 100, 112, 1.5), sprout(c, 170, 70, 0.8)),
        "Kind to All": lambda c: (kid(c, 70, 146, 1.0, P["green"], pose="reach", girl=True),
                                  bird(c, 140, 72, 0.8), heart(c, 150, 30, 1.2)),
        "Tell the Truth": lambda c: truth_scene(c),
        "Sharing": lambda c: (kid(c, 46, 146, 0.85, P["purple"], pose="give"),
                              kid(c, 156, 146, 0.85, P["yellow"], girl=True, pose="give", flip=True),
                              apple(c, 100, 78, 12)),
        "Jai Jinendra": lambda c: (kid(c, 60, 146, 0.85, P["orange"], pose="namaste"),
                                   elder(c, 150, 146, 1.0, pose="namaste", flip=True),
                                   bubble(c, 92, 24, 120, 30, tail=(-1, 1), text="Jai Jinendra!", size=15)),
        "Respect Elders": lambda c: (elder(c, 60, 146, 1.05, girl=False, shirt=P["tan"]),
                                     elder(c, 110, 146, 1.0, girl=True),
                                     kid(c, 160, 146, 0.75, P["green"], pose="namaste", flip=True)),
        "Morning Navkar": lambda c: (sun(c, 40, 40, 18), kid(c, 100, 146, 0.95, P["yellow"], pose="namaste",
                                                              face="open", girl=True),
                                     bubble(c, 160, 50, 66, 36, tail=(-1, 1), text="\u0923\u092e\u094b",
                                            size=20)),
        "Washing Hands": lambda c: (tap(c, 100, 40, 1.1), muddy_free_hands(c)),
        "Brushing Teeth": lambda c: (kid(c, 70, 146, 1.0, P["sky"], pose="brush", face="smile"),
                                     toothbrush(c, 86, 56, 0.55, -1.2), tooth(c, 150, 80, 1.0)),
        "Tidy Toys": lambda c: (box(c, 100, 146, 100, 60, P["red"]), ball(c, 80, 74, 14, P["yellow"]),
                                teddy(c, 118, 86, 0.4), tick(c, 170, 50, 1.4)),
        "Helping at Home": lambda c: (floor(c), kid(c, 80, 136, 1.0, P["orange"], pose="hold", girl=True),
                                      broom(c, 100, 110, 0.8, 0.2)),
        "Saying Thank You": lambda c: (kid(c, 60, 146, 0.9, P["teal"], pose="namaste", face="open"),
                                       bubble(c, 140, 44, 100, 40, tail=(-1, 1), text="Thank you!", size=16)),
        "Saying Sorry": lambda c: (kid(c, 60, 146, 0.9, P["pink"], pose="behind", face="o", girl=True),
                                   bubble(c, 140, 44, 80, 40, tail=(-1, 1), text="Sorry!", size=18)),
        "No Wasting Food": lambda c: (kid(c, 70, 146, 1.0, P["yellow"], pose="hold", face="open"),
                                      plate(c, 70, 90, 30, 9, P["sky"]), tick(c, 150, 60, 1.8)),
        "Saving Water": lambda c: (tap(c, 100, 60, 1.2, running=False), drop(c, 96, 130, 0.5),
                                   tick(c, 160, 110, 1.4)),
        "Walking Carefully": lambda c: walking_carefully(c),
    },
    6: {
        "Trees": lambda c: (ground(c), tree(c, 100, 140, 1.0), bird(c, 150, 50, 0.5)),
        "Flowers": lambda c: (ground(c), plant(c, 60, 140, 1.0, P["pink"], pot=False),
                              plant(c, 130, 140, 0.85, P["yellow"], pot=False), butterfly(c, 170, 40, 0.5)),
        "Water": lambda c: (river(c, 110, 36), drop(c, 100, 104, 1.1)),
        "Earth": lambda c: (soil(c, 100, 146, 170), sprout(c, 100, 128, 1.4), ants(c, 40, 134, 1, 0.6)),
        "Air": lambda c: (wind(c, 100, 70), cloud(c, 40, 26, 0.6), cloud(c, 160, 124, 0.6)),
        "Fire": lambda c: flame(c, 100, 144, 1.3),
        "Worm": lambda c: (soil(c, 100, 146, 180), worm(c, 100, 120, 1.3)),
        "Snail": lambda c: (ground(c), snail(c, 96, 136, 1.4)),
        "Ant": lambda c: (ground(c), ant(c, 100, 120, 3.0)),
        "Butterfly": lambda c: (butterfly(c, 100, 70, 1.6), flower(c, 40, 120, 14, P["yellow"])),
        "Bee": lambda c: (flower(c, 60, 110, 24, P["pink"]), bee(c, 130, 56, 1.8)),
        "Fish": lambda c: (river(c, 30, 116), fish(c, 90, 80, 1.3, P["orange"]), fish(c, 150, 120, 0.7, P["yellow"])),
        "Bird": lambda c: (line(c, [(10, 110), (190, 104)], P["brown"], 8), bird(c, 100, 96, 1.6)),
        "Cow": lambda c: (ground(c), cow(c, 90, 140, 1.15)),
        "Dog": lambda c: (ground(c), dog(c, 84, 140, 1.3)),
        "Cat": lambda c: (floor(c), cat(c, 100, 136, 1.3)),
        "People": lambda c: (kid(c, 40, 146, 0.8, P["orange"]), elder(c, 100, 146, 1.0, flip=True),
                             kid(c, 160, 146, 0.8, P["green"], girl=True, pose="wave", flip=True)),
        "Live and Let Live": lambda c: (earth(c, 100, 80, 44), heart(c, 100, 80, 1.4), bird(c, 40, 40, 0.6),
                                        butterfly(c, 164, 40, 0.6), cat(c, 36, 146, 0.5), dog(c, 160, 146, 0.6)),
    },
}
LESSON_ART[3] = LESSON_ART[2]


def fallen_flowers(c):
    """The offering flowers: heads that fell from the plant by themselves, gathered from the ground, one
    still on its way down; none is plucked."""
    ground(c, 128)
    plant(c, 58, 128, 1.15, P["pink"], pot=False)
    flower(c, 136, 118, 16, P["pink"])
    flower(c, 170, 116, 13, P["yellow"], P["orange"])
    flower(c, 112, 84, 12, P["pink"])
    c.move_to(74, 46)
    c.curve_to(92, 46, 104, 56, 108, 68)
    c.set_source_rgb(*C.lighter(INK, 0.45))
    c.set_line_width(2.5)
    c.set_dash([5, 5])
    c.stroke()
    c.set_dash([])


def waving_lamp(c):
    """The lamp puja: a grown-up holds the aarti plate with its lamp and waves it round in circles; the
    child stands beside with folded hands."""
    grownup(c, 72, 150, 0.95, pose="give", girl=True, shirt=P["saffron"])
    kid(c, 172, 150, 0.62, P["blue"], pose="namaste", flip=True)
    c.save()
    c.translate(124, 80)
    plate(c, 0, 0, 26, 7, P["gold"])
    diya(c, 0, -2, 0.6)
    c.restore()
    c.arc(124, 66, 40, math.pi * 1.15, math.pi * 1.85)
    c.set_source_rgb(*P["yellow"])
    c.set_line_width(5)
    c.stroke()
    poly(c, [(164, 48), (150, 40), (160, 30)], P["yellow"], 2.5)


def walking_around(c):
    """Pradakshina: round the temple clockwise, keeping Bhagwan on the right. Seen from the front the
    path's near side runs to the left, so the child walks leftwards in front with the temple on his
    right; arrows all along the path show the way round."""
    path = (100, 122, 88, 24)
    cx, cy, rx, ry = path
    c.save()
    C.ellipse(c, cx, cy, rx, ry)
    c.set_source_rgb(*C.lighter(P["saffron"], 0.35))
    c.set_line_width(9)
    c.stroke()
    c.restore()
    temple(c, 100, 118, 0.55)
    # clockwise on the page: right along the far side, left along the near side
    for t in (0.35, 0.9, 1.6, 2.3, 2.95, 3.6, 4.35, 5.05, 5.75):
        x, y = cx + rx * math.cos(t), cy + ry * math.sin(t)
        dx, dy = -rx * math.sin(t), ry * math.cos(t)
        n = math.hypot(dx, dy)
        dx, dy = dx / n, dy / n
        if 3.3 < t < 6.0 and abs(x - cx) < 60:
            continue          # the far side runs behind the temple
        poly(c, [(x + dx * 8, y + dy * 8), (x - dx * 6 - dy * 7, y - dy * 6 + dx * 7),
                 (x - dx * 6 + dy * 7, y - dy * 6 - dx * 7)], P["saffron"], 2.5)
    kid(c, 140, 150, 0.55, P["blue"], legs="run", pose="run", flip=True)


def rice_swastika(c):
    rr(c, 20, 112, 160, 14, 5, P["brown"])
    rr(c, 36, 126, 10, 20, 3, P["brown"])
    rr(c, 154, 126, 10, 20, 3, P["brown"])
    ell(c, 100, 78, 84, 34, P["red"], 3.5)
    c.save()
    c.translate(100, 80)
    c.scale(1.0, 0.42)
    L = 30
    for a in ([(0, 0), (0, -L), (L, -L)], [(0, 0), (L, 0), (L, L)], [(0, 0), (0, L), (-L, L)],
              [(0, 0), (-L, 0), (-L, -L)]):
        for (x0, y0), (x1, y1) in zip(a, a[1:]):
            for k in range(6):
                t = k / 5
                ell(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.8, 4.5, C.WHITE, 0)
    c.restore()
    for dx in (-12, 0, 12):
        circ(c, 100 + dx, 52, 2.5, C.WHITE, 0)


def aarti(c):
    c.save()
    c.translate(100, 96)
    plate(c, 0, 0, 56, 14, P["gold"])
    for dx in (-24, 0, 24):
        c.save()
        c.translate(dx, -2)
        c.scale(0.5, 0.5)
        c.move_to(0, -58)
        c.curve_to(14, -40, 10, -26, 0, -24)
        c.curve_to(-10, -26, -14, -40, 0, -58)
        c.close_path()
        paint(c, P["orange"], 3)
        c.restore()
    rr(c, -8, 10, 16, 40, 6, P["gold"], 3.5)
    c.restore()
    for a in (0.6, 1.2, 1.8):
        c.arc(100, 70, 70, -math.pi / 2 - a, -math.pi / 2 - a + 0.35)
        c.set_source_rgb(*P["yellow"])
        c.set_line_width(4)
        c.stroke()
        c.arc(100, 70, 70, -math.pi / 2 + a - 0.35, -math.pi / 2 + a)
        c.stroke()


def hand_bell(c):
    c.save()
    c.translate(100, 40)
    rr(c, -6, -30, 12, 30, 5, P["gold"], 3.5)
    circ(c, 0, -32, 8, P["gold"], 3)
    bell(c, 0, -20, 1.0, rope=False)
    c.restore()
    for sx in (-1, 1):
        curve(c, [(100 + sx * 56, 70), (100 + sx * 66, 80), (100 + sx * 66, 96), (100 + sx * 56, 106)], INK, 3)


def truth_scene(c):
    kid(c, 70, 146, 1.0, P["green"], pose="wave", face="open")
    bubble(c, 150, 46, 70, 54, tail=(-1, 1))
    tick(c, 150, 46, 1.8)


def walking_carefully(c):
    # The child's head bowed and eyes on the path ahead, where the ants are: nothing like stepping on them.
    ground(c)
    footprints(c, 4, 146)
    kid(c, 56, 138, 1.0, P["blue"], face="down", look=1, nod=0.38)
    for k in range(3):
        circ(c, 92 + k * 11, 82 + k * 15, 2.2, C.lighter(INK, 0.45), 0)
    ants(c, 128, 134, 3, 0.8)


def stepping_on_ants(c):
    # The front shoe comes down right on the first ant.
    ground(c)
    ants(c, 112, 134, 3, 0.8)
    kid(c, 84, 138, 0.95, P["red"], legs="run", pose="run", face="open")
    for a in (-0.5, 0.0, 0.5):
        line(c, [(112 + 16 * math.sin(a), 112 - 16 * math.cos(a)), (112 + 24 * math.sin(a), 112 - 24 * math.cos(a))], w=3)


def shoes_inside(c):
    # Big muddy shoes still on in front of Bhagwan, and their dirty prints across the clean floor.
    floor(c)
    bhagwan(c, 168, 136, 0.55, halo=False)
    for x in (10, 30, 50):
        ell(c, x, 142, 7, 3, MUD, 1.5, rot=0.1)
    kid(c, 100, 134, 1.0, P["orange"], face="open")
    shoes(c, 99, 139, 1.0, P["brown"])
    for dx, dy, r in ((-24, 136, 3.5), (18, 134, 3), (32, 138, 3.5)):
        circ(c, 99 + dx, dy, r, MUD, 0)


def muddy_free_hands(c):
    for sx in (-1, 1):
        c.save()
        c.translate(100 + sx * 30, 112)
        c.scale(sx * 0.6, 0.6)
        c.rotate(0.3)
        hand_up(c, 0, 0, 1.0, P["skin"], with_wheel=False)
        c.restore()
    for dx, dy, r in ((-56, 90, 8), (60, 80, 10), (48, 128, 7), (-60, 130, 6)):
        circ(c, 100 + dx, dy, r, (0.90, 0.97, 1.0), 2.5)


WORKSHEET_ART = {
    1: {
        "Swastika": LESSON_ART[1]["Swastika"],
        "Kalash": LESSON_ART[1]["Kalash"],
        "Football": lambda c: (ground(c), ball(c, 100, 96, 40, football=True)),
        "Toothbrush": lambda c: toothbrush(c, 96, 84, 1.6, -0.5),
        "Pair of Fish": LESSON_ART[1]["Pair of Fish"],
        "Om": LESSON_ART[1]["Om"],
        "Teddy Bear": lambda c: teddy(c, 100, 144, 1.4),
        "Spoon": lambda c: spoon(c, 100, 90, 1.4),
        "Nandyavarta": LESSON_ART[1]["Nandyavarta"],
        "Ahimsa Hand": LESSON_ART[1]["Ahimsa Hand"],
        "Toy Car": lambda c: toy_car(c, 100, 100, 1.4),
        "Sock": lambda c: sock(c, 96, 124, 1.5),
    },
    2: {
        "Ring the Bell": lambda c: (line(c, [(60, 10), (180, 10)], P["brown"], 6), bell(c, 130, 10, 1.0),
                                    kid(c, 60, 146, 0.85, P["orange"], pose="wave", face="smile")),
        "Bow to Bhagwan": LESSON_ART[2]["Bowing Down"],
        "Shouting": lambda c: (kid(c, 60, 146, 1.0, P["red"], pose="hips", face="shout"),
                               bubble(c, 146, 46, 86, 60, jag=True, fill=P["yellow"]), label(c, "!!!", 146, 46, 26)),
        "Shoes Inside": lambda c: shoes_inside(c),
        "Fold Your Hands": LESSON_ART[2]["Folded Hands"],
        "Take Shoes Off": LESSON_ART[2]["Shoes Off"],
        "Eating Chips": lambda c: (kid(c, 70, 146, 1.0, P["yellow"], pose="reach", face="open"),
                                   chips(c, 130, 90, 0.9)),
        "Running About": lambda c: (floor(c), kid(c, 90, 136, 1.0, P["red"], legs="run", pose="run", face="open"),
                                    line(c, [(20, 60), (44, 60)], w=3), line(c, [(14, 80), (40, 80)], w=3)),
        "Wash Your Hands": LESSON_ART[5]["Washing Hands"],
        "Walk Around": LESSON_ART[2]["Walking Around"],
        "Throwing Litter": lambda c: (ground(c), kid(c, 60, 138, 1.0, P["orange"], pose="reach", face="smile"),
                                      litter(c, 130, 138, 1.0)),
        "Playing Ball": lambda c: (floor(c), kid(c, 70, 136, 1.0, P["blue"], legs="run", pose="up", face="open"),
                                   ball(c, 150, 60, 18, P["red"])),
        "Offer Water": LESSON_ART[3]["Water"],
        "Offer Flowers": lambda c: (plate(c, 100, 120, 64, 16, P["gold"]), flower(c, 76, 104, 16, P["pink"]),
                                    flower(c, 120, 100, 18, P["yellow"], P["orange"]), flower(c, 100, 80, 14, P["red"])),
        "Pushing": lambda c: (kid(c, 60, 146, 0.9, P["purple"], pose="reach", face="cross"),
                              kid(c, 130, 146, 0.9, P["yellow"], pose="up", face="o", girl=True, lean=0.25)),
        "Chewing Gum": lambda c: (kid(c, 90, 146, 1.0, P["teal"], face="o"),
                                  circ(c, 90, 56, 20, P["pink"], 3), line(c, [(80, 48), (86, 44)], C.WHITE, 3)),
        "Wave the Lamp": lambda c: waving_lamp(c),
        "Offer Rice": LESSON_ART[3]["Rice"],
        "Video Games": lambda c: (console(c, 100, 84, 1.5), label(c, "BEEP", 100, 30, 20)),
        "Dirty Hands": lambda c: muddy_hands(c, 100, 90),
        "Offer Fruit": LESSON_ART[3]["Fruit"],
        "Sing Softly": lambda c: (kid(c, 80, 146, 1.0, P["pink"], pose="namaste", face="o", girl=True),
                                  notes(c, 140, 60, 1.0)),
        "Climbing": lambda c: (rr(c, 90, 90, 90, 50, 6, P["tan"]), kid(c, 130, 92, 0.75, P["red"], pose="up",
                                                                        face="open")),
        "Banging the Bell": lambda c: banging_bell(c),
    },
    3: {
        "Care for Ants": LESSON_ART[4]["Care for Ants"],
        "Gentle Touch": LESSON_ART[4]["Gentle Touch"],
        "Pulling a Tail": lambda c: pull_tail(c),
        "Pushing a Friend": lambda c: (kid(c, 60, 146, 0.9, P["orange"], pose="reach", face="cross"),
                                       kid(c, 130, 146, 0.9, P["sky"], pose="up", face="o", lean=0.25)),
        "Telling the Truth": lambda c: truth_scene(c),
        "Keeping a Promise": LESSON_ART[4]["Keeping Promises"],
        "Telling a Fib": lambda c: (kid(c, 70, 146, 1.0, P["yellow"], pose="behind", face="smile", look=1),
                                    bubble(c, 150, 46, 66, 50, tail=(-1, 1)), cross(c, 150, 46, 1.4)),
        "Blaming Others": lambda c: (kid(c, 50, 146, 0.9, P["red"], pose="point", face="cross"),
                                     kid(c, 160, 146, 0.85, P["teal"], face="o", girl=True, flip=True),
                                     vase(c, 110, 146, 0.6)),
        "Asking First": LESSON_ART[4]["Asking First"],
        "Giving Back": LESSON_ART[4]["Giving Back"],
        "Taking Secretly": lambda c: (cookie_jar(c, 140, 130, 1.1),
                                      kid(c, 60, 146, 0.9, P["purple"], pose="reach", face="o", look=1)),
        "Keeping a Found Toy": lambda c: (kid(c, 80, 146, 1.0, P["green"], pose="behind", face="smile", look=-1),
                                          toy_car(c, 146, 140, 0.45), thought(c, 150, 40, 60, 40),
                                          label(c, "mine?", 150, 40, 14)),
        "Eating Just Enough": LESSON_ART[4]["Just Enough"],
        "Calming Down": LESSON_ART[4]["Calming Down"],
        "Eating Too Much": lambda c: food_plate(c, 100, 130, 1.4, much=True),
        "Tantrum": lambda c: (floor(c), kid(c, 100, 136, 1.0, P["red"], pose="hips", face="cross"),
                              line(c, [(30, 40), (46, 50)], w=3), line(c, [(170, 40), (154, 50)], w=3),
                              line(c, [(26, 70), (44, 70)], w=3), line(c, [(174, 70), (156, 70)], w=3)),
        "Sharing Toys": LESSON_ART[4]["Sharing Toys"],
        "Giving Away": LESSON_ART[4]["Giving Away"],
        "Not Sharing": lambda c: (kid(c, 60, 146, 0.9, P["orange"], pose="hold", face="cross"),
                                  ball(c, 60, 84, 14, P["yellow"]),
                                  kid(c, 150, 146, 0.85, P["pink"], girl=True, face="o", flip=True),
                                  bubble(c, 110, 30, 70, 34, tail=(-1, 1), text="Mine!", size=16)),
        "Wanting More": lambda c: wanting_more(c),
    },
    4: {
        "Filtered Water": LESSON_ART[5]["Filtered Water"],
        "Eat Before Sunset": LESSON_ART[5]["Eat Before Sunset"],
        "Throwing Litter": lambda c: (ground(c), kid(c, 60, 138, 1.0, P["teal"], pose="reach"),
                                      litter(c, 130, 138, 1.0)),
        "Shouting at a Friend": lambda c: (kid(c, 50, 146, 0.9, P["red"], pose="hips", face="shout"),
                                           kid(c, 160, 146, 0.85, P["sky"], face="o", girl=True, flip=True),
                                           bubble(c, 104, 36, 60, 44, jag=True, fill=P["yellow"]),
                                           label(c, "!!", 104, 36, 20)),
        "Jai Jinendra": LESSON_ART[5]["Jai Jinendra"],
        "Brushing Teeth": LESSON_ART[5]["Brushing Teeth"],
        "Wasting Food": lambda c: (food_plate(c, 100, 110, 1.3, messy=True), apple(c, 160, 136, 9),
                                   ell(c, 40, 138, 10, 5, P["cream"], 2)),
        "Tap Left On": lambda c: (tap(c, 100, 40, 1.1), bowl(c, 100, 144, 1.0, P["grey"], fill=WATER),
                                  [drop(c, dx, 146, 0.22, face=False) for dx in (40, 150, 170)]),
        "Washing Hands": LESSON_ART[5]["Washing Hands"],
        "Helping at Home": LESSON_ART[5]["Helping at Home"],
        "Messy Room": lambda c: messy_room(c),
        "Eating at Night": lambda c: (moon(c, 150, 40, 22), star(c, 40, 30, 10, P["yellow"]),
                                      star(c, 96, 20, 7, P["yellow"]), food_plate(c, 90, 126, 1.2)),
        "Saying Thank You": LESSON_ART[5]["Saying Thank You"],
        "Sharing": LESSON_ART[5]["Sharing"],
        "Snatching Toys": lambda c: (kid(c, 50, 146, 0.9, P["red"], pose="reach", face="cross", legs="run"),
                                     kid(c, 156, 146, 0.85, P["yellow"], girl=True, pose="reach", face="o", flip=True),
                                     teddy(c, 104, 108, 0.4)),
        "Too Much Screen": lambda c: (moon(c, 160, 30, 16), kid(c, 80, 146, 1.0, P["purple"], pose="hold",
                                                                 face="sleepy"),
                                      tablet(c, 80, 90, 0.8)),
    },
    5: {
        "Watering Plants": lambda c: (ground(c), plant(c, 140, 140, 0.9, P["yellow"], pot=False),
                                      kid(c, 60, 138, 0.95, P["teal"], pose="reach", girl=True),
                                      watering_can(c, 104, 72)),
        "Feeding Birds": lambda c: (ground(c), kid(c, 60, 138, 0.95, P["orange"], pose="reach"),
                                    bird(c, 150, 134, 0.7, flip=True), [circ(c, 120 + dx, 134, 2, P["tan"], 1)
                                                                        for dx in (0, 8, 14)]),
        "Breaking Branches": lambda c: (ground(c), tree(c, 64, 140, 0.85, broken=True),
                                        kid(c, 150, 138, 0.9, P["red"], pose="reach_l", face="cross"),
                                        limb(c, [(96, 72), (118, 62)], 6, P["brown"])),
        "Chasing Pigeons": lambda c: (ground(c), kid(c, 60, 138, 0.9, P["red"], legs="run", pose="up", face="open"),
                                      pigeon(c, 140, 70, 0.6, fly=True), pigeon(c, 170, 100, 0.5, fly=True)),
        "Saving an Ant": lambda c: (ground(c), kid(c, 60, 138, 0.95, P["green"], pose="reach", face="down", look=1),
                                    rr(c, 100, 64, 40, 8, 4, P["leaf"]), ant(c, 124, 62, 0.6)),
        "Petting a Dog": lambda c: (ground(c), kid(c, 50, 138, 0.95, P["yellow"], pose="reach", girl=True),
                                    dog(c, 130, 138, 0.9), heart(c, 160, 40, 1.2)),
        "Pulling a Tail": lambda c: pull_tail(c),
        "Stepping on Ants": lambda c: stepping_on_ants(c),
        "Water for Birds": lambda c: (ground(c), bowl(c, 100, 138, 1.2, P["grey"], fill=WATER),
                                      bird(c, 150, 110, 0.7, flip=True), bird(c, 50, 110, 0.7)),
        "Walking Carefully": LESSON_ART[5]["Walking Carefully"],
        "Catching Butterflies": lambda c: (ground(c), kid(c, 60, 138, 0.95, P["blue"], pose="up", face="open"),
                                           net(c, 96, 68, 0.6, 0.5), butterfly(c, 160, 50, 0.6)),
        "Wasting Water": lambda c: wasting_water(c),
        "Helping a Friend": lambda c: (kid(c, 60, 146, 0.9, P["green"], pose="give"),
                                       kid(c, 150, 146, 0.85, P["pink"], legs="sit", pose="give", flip=True,
                                           girl=True), heart(c, 104, 40, 1.2)),
        "Clean River": lambda c: (river(c, 80, 64), fish(c, 70, 118, 0.9, P["orange"]), sparkle(c, 150, 100, 10),
                                  sun(c, 160, 34, 16)),
        "Litter in River": lambda c: (river(c, 80, 64), bottle(c, 60, 110, 1.0, 1.2), bottle(c, 140, 124, 1.0, -0.5),
                                      litter(c, 100, 70, 0.7)),
        "Picking Leaves": lambda c: (ground(c), plant(c, 120, 140, 1.0, P["pink"], pot=False),
                                     kid(c, 50, 138, 0.95, P["red"], pose="reach", face="smile"),
                                     ell(c, 90, 70, 10, 5, P["leaf"], 2.5), ell(c, 80, 110, 10, 5, P["leaf"], 2.5)),
    },
}


def wasting_water(c):
    """The tap left running into a bucket that overflows: the water spills over onto the ground."""
    floor(c, 138, (0.80, 0.74, 0.64))
    ell(c, 112, 142, 80, 9, C.lighter(WATER, 0.25), 3)
    tap(c, 92, 30, 1.0)
    rr(c, 64, 84, 62, 56, 10, P["red"], 3.5)
    rr(c, 60, 80, 70, 10, 4, C.darker(P["red"], 0.15), 3)
    poly(c, [(128, 84), (140, 92), (146, 118), (150, 140), (138, 140), (132, 112)], WATER, 2.5)
    poly(c, [(62, 84), (54, 100), (50, 140), (60, 140), (60, 104)], WATER, 2.5)
    for dx, dy in ((168, 126), (182, 136), (34, 128), (160, 110)):
        drop(c, dx, dy, 0.22, face=False)


def banging_bell(c):
    """A rough child hanging on the bell's rope and whacking it with a stick: loud and wrong."""
    line(c, [(40, 8), (160, 8)], P["brown"], 6)
    c.save()
    c.translate(108, 8)
    c.rotate(0.35)
    bell(c, 0, 0, 1.0)
    c.restore()
    for k, (x, y) in enumerate(((40, 40), (170, 36), (176, 86))):
        bubble(c, x, y, 44, 30, jag=True, fill=P["yellow"])
        label(c, "BANG", x, y, 11)
    kid(c, 54, 146, 0.8, P["red"], legs="run", pose="up", face="shout")
    line(c, [(82, 60), (112, 78)], P["brown"], 6)
    for k in range(3):
        line(c, [(120 + k * 8, 96 + k * 6), (132 + k * 10, 104 + k * 8)], INK, 3)


def sunset_meal(c):
    sun(c, 146, 78, 24, setting=True)
    c.move_to(-10, 160)
    c.line_to(-10, 98)
    c.curve_to(60, 82, 140, 90, 210, 96)
    c.line_to(210, 160)
    c.close_path()
    paint(c, P["leaf"], 3.5)
    food_plate(c, 80, 128, 1.1)


def pull_tail(c):
    floor(c)
    cat(c, 140, 136, 0.9, flip=True)
    kid(c, 56, 136, 0.95, P["red"], pose="reach", face="cross")
    line(c, [(106, 68), (160, 126)], P["orange"], 6)


def wanting_more(c):
    for i, (dx, dy) in enumerate(((130, 140), (160, 140), (145, 112), (175, 112))):
        rr(c, dx - 14, dy - 24, 28, 24, 4, (P["red"], P["yellow"], P["blue"], P["green"])[i])
    kid(c, 60, 146, 0.9, P["orange"], pose="up", face="open")
    bubble(c, 130, 34, 80, 34, tail=(-1, 1), text="More!", size=16)


def messy_room(c):
    floor(c)
    ball(c, 40, 124, 12, P["yellow"])
    toy_car(c, 150, 126, 0.4)
    sock(c, 96, 128, 0.5)
    teddy(c, 60, 100, 0.35)
    book(c, 130, 80, 0.5)
    litter(c, 90, 138, 0.6)


def watering_can(c, x, y):
    rr(c, x - 20, y - 16, 40, 30, 8, P["green"], 3.5)
    poly(c, [(x + 18, y - 8), (x + 42, y - 26), (x + 46, y - 20), (x + 20, y + 4)], P["green"], 3)
    for dx, dy in ((50, -10), (54, 2), (48, 14)):
        drop(c, x + dx, y + dy, 0.14, face=False)


# Pictures on the question cards.
QUESTION_ART = {
    1: lambda c: (swastika(c, 60, 110, 0.75), kalash(c, 142, 140, 0.8)),
    2: lambda c: (temple(c, 100, 146, 0.72)),
    3: lambda c: (kid(c, 60, 146, 0.8, P["green"], pose="namaste"), hand_up(c, 140, 80, 0.9)),
    4: lambda c: (kid(c, 64, 146, 0.85, P["sky"], pose="wave", face="open"), tooth(c, 146, 100, 0.9)),
    5: lambda c: (tree(c, 60, 146, 0.7), butterfly(c, 130, 56, 0.8), dog(c, 140, 146, 0.6)),
}


# ----------------------------------------------------------------------------------------------------------------
# Cards and screen pictures.

def wrapped(c, s, cx, cy, max_w, max_h, size, colour=INK, min_size=14):
    """Centred, word-wrapped text in a box; shrinks until it fits."""
    s = C.localise(s)
    while True:
        layout = PangoCairo.create_layout(c)
        desc = Pango.FontDescription.from_string(C.font_for(s))
        desc.set_absolute_size(size * Pango.SCALE)
        layout.set_font_description(desc)
        layout.set_width(int(max_w * Pango.SCALE))
        layout.set_wrap(Pango.WrapMode.WORD)
        layout.set_alignment(Pango.Alignment.CENTER)
        layout.set_text(s, -1)
        ink, logical = layout.get_pixel_extents()
        if (logical.height <= max_h and ink.width <= max_w) or size <= min_size:
            break
        size -= 1
    c.move_to(cx - max_w / 2.0, cy - logical.height / 2.0 - logical.y)
    c.set_source_rgb(*colour)
    PangoCairo.show_layout(c, layout)
    return size


def scene_into(c, draw, x, y, w, h):
    """Draw a 200 x 150 scene scaled into the box (x, y, w, h), clipped to it."""
    k = min(w / 200.0, h / 150.0)
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    c.translate(x + (w - 200 * k) / 2, y + (h - 150 * k) / 2)
    c.scale(k, k)
    draw(c)
    c.restore()


def item_card(w, h, name, draw, fill, band):
    """A picture card with its caption band; the card keeps a margin so it sits well inside its panel."""
    s, c = C.canvas(w, h)
    m = 6
    cw, ch = w - 2 * m, h - m - (10 if h >= 210 else 16)
    cap_h = 42 if h >= 210 else 38
    C.card(c, m, m, cw, ch, fill, r=22)
    c.save()
    C.rounded_rect(c, m + 2, m + 2, cw - 4, ch - 4, 20)
    c.clip()
    c.rectangle(m, m + ch - cap_h, cw, cap_h)
    c.set_source_rgb(*band)
    c.fill()
    c.restore()
    line(c, [(m + 2, m + ch - cap_h), (m + cw - 2, m + ch - cap_h)], w=3)
    C.rounded_rect(c, m, m, cw, ch, 22)
    c.set_source_rgb(*INK)
    c.set_line_width(W4)
    c.stroke()
    scene_into(c, draw, m + 8, m + 6, cw - 16, ch - cap_h - 10)
    C.text(c, name, w / 2, m + ch - cap_h / 2, 24 if h >= 210 else 22, max_w=cw - 16)
    return s


def text_card(w, h, s_, size, fill=P["cream"], r=26, one_line_min=None):
    """Text on a card; with one_line_min the text stays on one line if it fits at that size or larger."""
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, fill, r=r)
    cy = 4 + (h - 14) / 2
    if one_line_min and C.fit_size(c, s_, size, w - 40) >= one_line_min:
        C.text(c, s_, w / 2, cy, size, max_w=w - 40)
    else:
        wrapped(c, s_, w / 2, cy, w - 40, h - 26, size)
    return s


def tap_for_sound():
    w, h = 310, 70
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, P["yellow"], r=(h - 14) / 2)
    cx, cy = 34, 4 + (h - 14) / 2
    poly(c, [(cx - 16, cy - 7), (cx - 7, cy - 7), (cx + 4, cy - 16), (cx + 4, cy + 16), (cx - 7, cy + 7),
             (cx - 16, cy + 7)], P["blue"], 3)
    for r in (9, 16):
        c.arc(cx + 4, cy, r, -0.8, 0.8)
        c.set_source_rgb(*INK)
        c.set_line_width(3)
        c.stroke()
    C.text(c, content.SCREEN_WORDS["lesson_tap_hint"], 178, cy, 22, max_w=w - 100)
    return s


def column_panel(fill):
    w, h = 300, 548
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, fill, r=34)
    C.rounded_rect(c, 18, 16, w - 36, h - 38, 24)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill_preserve()
    c.set_source_rgba(*INK, 0.35)
    c.set_dash([10, 8])
    c.set_line_width(3)
    c.stroke()
    c.set_dash([])
    return s


def page_arrow(direction):
    w, h = 110, 80
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, P["saffron"], r=(h - 14) / 2)
    C.arrow_shape(c, w / 2, 4 + (h - 14) / 2, 54, direction)
    paint(c, C.WHITE, 4)
    return s


def answer_panel():
    w, h = 280, 280
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, (0.80, 0.92, 0.70), r=30)
    C.rounded_rect(c, 16, 15, w - 32, h - 36, 22)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.fill()
    for x, y in ((24, 22), (w - 24, 22), (24, h - 32), (w - 24, h - 32)):
        flower(c, x, y, 7, P["pink"])
    return s


def mark(right):
    w = h = 120
    s, c = C.canvas(w, h)
    C.shadow(c, lambda: C.circle(c, 60, 58, 50), dy=4)
    circ(c, 60, 58, 50, C.WHITE if right else (1.0, 0.93, 0.93), 4)
    if right:
        tick(c, 60, 60, 3.4, P["green"])
    else:
        cross(c, 60, 58, 2.4, (0.95, 0.45, 0.45))
    return s


def question_card(W, question):
    w, h = 320, 300
    s, c = C.canvas(w, h)
    C.card(c, 5, 4, w - 10, h - 14, P["cream"], r=28)
    C.rounded_rect(c, 20, 18, w - 40, 150, 20)
    paint(c, P["sky"], 3)
    scene_into(c, QUESTION_ART[W], 26, 22, w - 52, 142)
    wrapped(c, question, w / 2, 230, w - 44, 100, 32)
    return s


def check_content():
    """Stop early on words that would break the screens or the sound table."""
    counts = {1: 12, 2: 18, 3: 12, 4: 20, 5: 18, 6: 18}
    for L, n in counts.items():
        items = LC.LESSONS[L]["items"]
        assert len(items) == n, f"lesson {L} has {len(items)} items, wants {n}"
        for it in items:
            assert it["name"] in LESSON_ART[L], f"lesson {L}: no drawing for {it['name']!r}"
    wcounts = {1: 12, 2: 24, 3: 20, 4: 16, 5: 16}
    for W, n in wcounts.items():
        items = LC.WORKSHEETS[W]["items"]
        assert len(items) == n, f"worksheet {W} has {len(items)} items, wants {n}"
        for j, it in enumerate(items):
            assert it["right"] == (j % 4 < 2), f"worksheet {W} item {j + 1}: first two of four are right"
            assert it["name"] in WORKSHEET_ART[W], f"worksheet {W}: no drawing for {it['name']!r}"


def generate():
    check_content()
    for L in range(1, 7):
        les = LC.LESSONS[L]
        C.save(text_card(320, 220, les["main"], 30), f"Learning_main_sentens_{L}.png")
        for k in (1, 2):
            C.save(text_card(320, 80, les[f"sub{k}"], 24, fill=C.WHITE, r=24, one_line_min=20),
                   f"Learning_Sub_sentens_{L}_{k}.png")
        for fl, j, it in LC.lesson_item_files(L):
            C.save(item_card(220, 220, it["name"], LESSON_ART[L][it["name"]], C.WHITE, P["yellow"]),
                   f"Learning_Sub_item_{fl}_{j}.png")
    C.save(tap_for_sound(), "tap_for_sound.png")
    C.save(column_panel(P["yellow"]), "UP_Yello Panel.png")
    C.save(column_panel(P["blue"]), "UP_Blue_panel.png")
    C.save(page_arrow("down"), "UP_next.png")
    C.save(page_arrow("up"), "UP_prv.png")
    for W in range(1, 6):
        ws = LC.WORKSHEETS[W]
        C.save(question_card(W, ws["question"]), f"Workseet_{W}.png")
        for j, it in enumerate(ws["items"], start=1):
            C.save(item_card(220, 200, it["name"], WORKSHEET_ART[W][it["name"]], C.WHITE, P["sky"]),
                   f"WorkSeet_item_{W}_{j}.png")
    C.save(answer_panel(), "Workseet_penal.png")
    C.save(mark(True), "Right_1.png")
    C.save(mark(False), "Right_2.png")
