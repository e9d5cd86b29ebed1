"""Emblem learning and emblem match pictures: the Tirthankaras with their names and their emblems.

Picture i and emblem i belong to Tirthankara i (content.TIRTHANKARAS order). Sizes are chosen so the
pictures stand at their screen places without touching each other or the arrows:
- learning: god cards 150 x 236 and emblem cards 150 x 200 on panels of 850 x 266;
- match: god pictures 150 x 200 whose upper part (the niche) is only 100 wide, because the empty box
  stands 112 points right of the picture's centre and would otherwise cover its corner; boxes 112 x 112
  frame the 100 x 100 emblem tiles. The board is 840 x 616 so that the pictures and boxes of the
  upper row (tops at about 621) still lie on it and the back button and arrows stay clear of it.
"""
import math

import common as C
import figures as F
from common import INK
from content import DIGAMBARA, EMBLEM_OTHER_NAMES, SCREEN_WORDS, TIRTHANKARAS

CREAM = C.PALETTE["cream"]
NICHE = (1.0, 0.89, 0.66)
GOD_PLAQUE = (1.0, 0.84, 0.36)
EMBLEM_PLAQUE = (0.70, 0.88, 1.0)


def _hood(number):
    return number == 23


def _god_names(number, learning=False):
    """The name and the line under it; a learning card says there what the Digambara tradition shows
    differently when that is his colour."""
    name, other, _ = TIRTHANKARAS[number - 1]
    if learning and other is None and number in DIGAMBARA:
        other = "Digambara: " + DIGAMBARA[number]
    return name, other


def _emblem_caption(number):
    """The emblem's name, with the traditional name where children may hear it."""
    return TIRTHANKARAS[number - 1][2], EMBLEM_OTHER_NAMES.get(number)


def _plaque(ctx, x, y, w, h, fill, main, sub=None, size=20):
    C.rounded_rect(ctx, x, y, w, h, 12)
    C.fill_stroke(ctx, fill, INK, 3.0)
    if sub:
        C.text(ctx, main, x + w / 2.0, y + h * 0.36, size, INK, max_w=w - 12)
        C.text(ctx, "(" + sub + ")", x + w / 2.0, y + h * 0.76, size * 0.68, INK, max_w=w - 14)
    else:
        C.text(ctx, main, x + w / 2.0, y + h / 2.0, size, INK, max_w=w - 12)


def _badge(ctx, cx, cy, number):
    C.circle(ctx, cx, cy, 14)
    C.fill_stroke(ctx, C.PALETTE["saffron"], INK, 3.0)
    C.text(ctx, str(number), cx, cy, 16, C.WHITE, outline=INK, outline_w=3.5)


def learn_god(number):
    """Tirthankara card for the learning pages: figure in a niche, number and name."""
    w, h = 150, 236
    surface, ctx = C.canvas(w, h)
    C.card(ctx, 3, 2, w - 6, h - 10, CREAM, r=18, width=3.5)
    F.arch(ctx, 11, 10, w - 22, 152)
    C.fill_stroke(ctx, NICHE, C.darker(NICHE, 0.25), 2.5)
    F.seated_fit(ctx, 13, 16, w - 26, 142, F.body_colour(number), _hood(number), outline_px=2.2)
    _badge(ctx, 24, 24, number)
    name, other = _god_names(number, learning=True)
    _plaque(ctx, 9, 168, w - 18, 52, GOD_PLAQUE, name, other, size=19)
    C.save(surface, "lern_God_%d.png" % number)


def learn_emblem(number):
    """Emblem card for the learning pages: the drawing and its name, and where the Digambara tradition
    gives another emblem, that one in a second, smaller line."""
    w, h = 150, 200
    surface, ctx = C.canvas(w, h)
    C.card(ctx, 3, 2, w - 6, h - 10, CREAM, r=18, width=3.5)
    main, sub = _emblem_caption(number)
    other = DIGAMBARA.get(number) if number != 7 else None
    if other:
        F.emblem(ctx, number, 27, 6, 96, outline_px=2.6)
        _plaque(ctx, 9, 104, w - 18, 52, EMBLEM_PLAQUE, main, sub, size=20)
        C.text(ctx, SCREEN_WORDS["digambara"], w / 2.0, 165, 12, C.darker(C.PALETTE["purple"], 0.2), max_w=w - 20)
        C.text(ctx, other, w / 2.0, 179, 12, C.darker(C.PALETTE["purple"], 0.2), max_w=w - 20)
    else:
        F.emblem(ctx, number, 17, 10, 116, outline_px=2.8)
        _plaque(ctx, 9, 132, w - 18, 52, EMBLEM_PLAQUE, main, sub, size=20)
    C.save(surface, "animal_God_%d.png" % number)


def title():
    w, h = 560, 80
    surface, ctx = C.canvas(w, h)
    C.card(ctx, 4, 4, w - 8, h - 14, C.PALETTE["saffron"], r=30)
    C.text(ctx, SCREEN_WORDS["emblems_title"], w / 2.0, (h - 10) / 2.0 + 2, 34, C.WHITE, outline=INK,
           outline_w=6, max_w=w - 50)
    C.save(surface, "learing bhagvan-lanchhan.png")


def panel(name, fill):
    w, h = 850, 266
    surface, ctx = C.canvas(w, h)
    C.card(ctx, 4, 4, w - 8, h - 14, fill, r=34)
    # A quiet border of dots so the panel is not a bare slab.
    rng = C.rng(name)
    dot = C.lighter(fill, 0.45)
    for i in range(26):
        x = 30 + i * (w - 60) / 25.0
        for y in (18, h - 28):
            C.circle(ctx, x, y + rng.uniform(-1, 1), 4)
            C.fill_stroke(ctx, dot, None)
    C.save(surface, name)


# ---- emblem match ------------------------------------------------------------------------------

BOARD_W, BOARD_H = 840, 616
BOARD_CENTRE = (518, 326)
TILE = 100
BOX = 112


def _board_px(x, y):
    """Design point to pixel in the board picture."""
    return x - (BOARD_CENTRE[0] - BOARD_W / 2.0), (BOARD_CENTRE[1] + BOARD_H / 2.0) - y


def match_board():
    w, h = BOARD_W, BOARD_H
    surface, ctx = C.canvas(w, h)
    wood = (0.80, 0.56, 0.34)
    C.card(ctx, 4, 4, w - 8, h - 12, wood, r=36)
    C.rounded_rect(ctx, 20, 18, w - 40, h - 42, 26)
    C.fill_stroke(ctx, (1.0, 0.95, 0.82), INK, 3.0)
    # The tray where the emblem tiles lie (tiles stand at design y 95).
    x0, y0 = _board_px(120, 158)
    x1, y1 = _board_px(910, 34)
    C.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 22)
    C.fill_stroke(ctx, (0.93, 0.80, 0.60), C.darker(wood, 0.2), 3.0)
    # A soft mat behind each picture-and-box pair.
    for gx, bx, gy, by in ((212, 324, 513, 565), (477, 591, 513, 565), (744, 860, 513, 565),
                           (212, 324, 285, 320), (477, 591, 285, 320), (744, 860, 285, 320)):
        ax, ay = _board_px(gx - 84, by + 64)
        bx_, by_ = _board_px(bx + 62, gy - 106)
        ay, bx_ = max(ay, 26), min(bx_, BOARD_W - 26)
        C.rounded_rect(ctx, ax, ay, bx_ - ax, by_ - ay, 20)
        C.fill_stroke(ctx, (1.0, 0.88, 0.62), None)
    C.save(surface, "Lanchhan_match_penal.png")


def match_god(number):
    w, h = 150, 200
    surface, ctx = C.canvas(w, h)
    nx, nw = 25, 100
    C.shadow(ctx, lambda: F.arch(ctx, nx, 3, nw, 160), dy=4)
    F.arch(ctx, nx, 3, nw, 160)
    C.fill_stroke(ctx, CREAM, INK, 3.0)
    F.arch(ctx, nx + 7, 10, nw - 14, 146)
    C.fill_stroke(ctx, NICHE, C.darker(NICHE, 0.25), 2.0)
    F.seated_fit(ctx, nx + 8, 16, nw - 16, 134, F.body_colour(number), _hood(number), outline_px=1.8)
    name, other = _god_names(number)
    C.shadow(ctx, lambda: C.rounded_rect(ctx, 3, 150, w - 6, 44, 12), dy=3)
    _plaque(ctx, 3, 150, w - 6, 44, GOD_PLAQUE, name, other, size=18)
    C.save(surface, "Lanchhan_god_%d.png" % number)


def match_box():
    surface, ctx = C.canvas(BOX, BOX)
    C.rounded_rect(ctx, 3, 3, BOX - 6, BOX - 6, 18)
    C.fill_stroke(ctx, (1.0, 1.0, 1.0, 0.55), INK, 3.0)
    ctx.save()
    ctx.set_dash([9.0, 7.0])
    C.rounded_rect(ctx, 10, 10, BOX - 20, BOX - 20, 13)
    C.fill_stroke(ctx, None, C.PALETTE["saffron"], 3.0)
    ctx.restore()
    C.text(ctx, "?", BOX / 2.0, BOX / 2.0, 48, C.lighter(C.PALETTE["saffron"], 0.35))
    C.save(surface, "Lanchhan_match_Box.png")


def match_tile(number):
    surface, ctx = C.canvas(TILE, TILE)
    C.card(ctx, 2, 2, TILE - 4, TILE - 7, (1.0, 1.0, 0.97), r=16, width=3.0)
    F.emblem(ctx, number, 16, 4, 68, outline_px=2.2)
    C.text(ctx, TIRTHANKARAS[number - 1][2], TILE / 2.0, 80, 15, INK, max_w=TILE - 12)
    C.save(surface, "Lanchhan_match_penal_item_%d.png" % number)


def generate():
    title()
    panel("Yello_Panel.png", (1.0, 0.82, 0.30))
    panel("Blue_panel.png", (0.45, 0.70, 0.98))
    match_board()
    match_box()
    for n in range(1, 25):
        learn_god(n)
        learn_emblem(n)
        match_god(n)
        match_tile(n)
