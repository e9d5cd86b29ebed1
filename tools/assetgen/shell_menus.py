"""Loading screen, title scene, menus, exit popup and the shared buttons and backgrounds.

Scenes whose pieces must line up (the title scene, the menu cards, the chooser figures) are drawn in
screen coordinates through common.placed_canvas, so each piece is cut from one imagined picture.
"""
import math

import common as C
from common import INK, PALETTE as P, WHITE
import content

SKIN = P["skin"]
CHEEK = (1.0, 0.55, 0.55)
HAIR = (0.20, 0.13, 0.10)
WOOD = (0.78, 0.52, 0.28)
SIGN = (1.0, 0.97, 0.88)

# The signs the figures hold, in the figure's own picture coordinates (y up) where the caption sits.
SUB_CAPTION_AT = {1: (110, 261), 2: (107, 261), 3: (112, 299)}
SUB_FIG_SIZE = (230, 390)
SUB_CAPTION_SIZE = (176, 84)
SUB_SIGN_SIZE = (200, 108)
MENU_CAPTION_SIZE = (166, 96)
MENU_SIGN_SIZE = (184, 118)
GIRL1_SIZE, GIRL1_CAPTION_AT = (400, 440), (298, 325)
GIRL2_SIZE, GIRL2_CAPTION_AT = (380, 460), (94, 372)


# ---- a cartoon child --------------------------------------------------------------------------

def open_eyes(ctx, hx, hy, u):
    for sx in (-1, 1):
        C.ellipse(ctx, hx + sx * 13 * u, hy + 2 * u, 4.6 * u, 6.2 * u)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        C.circle(ctx, hx + sx * 13 * u + 1.6 * u, hy - 0.5 * u, 1.7 * u)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()


def closed_eyes(ctx, hx, hy, u):
    """Skin lids over the open eyes (so they hide them exactly) with happy closed-eye curves."""
    for sx in (-1, 1):
        ex, ey = hx + sx * 13 * u, hy + 2 * u
        C.ellipse(ctx, ex, ey, 7 * u, 7.8 * u)
        ctx.set_source_rgb(*SKIN)
        ctx.fill()
        ctx.new_path()
        ctx.arc(ex, ey - 2 * u, 5.5 * u, math.radians(20), math.radians(160))
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(max(2.0, 2.4 * u))
        ctx.stroke()


def _face(ctx, hx, hy, u, eyes=True, mouth="smile"):
    if eyes:
        open_eyes(ctx, hx, hy, u)
    for sx in (-1, 1):
        C.ellipse(ctx, hx + sx * 23 * u, hy + 13 * u, 6 * u, 4 * u)
        ctx.set_source_rgba(*CHEEK, 0.55)
        ctx.fill()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(max(2.0, 2.6 * u))
    ctx.new_path()
    if mouth == "open":
        ctx.move_to(hx - 9 * u, hy + 13 * u)
        ctx.curve_to(hx - 6 * u, hy + 25 * u, hx + 6 * u, hy + 25 * u, hx + 9 * u, hy + 13 * u)
        ctx.close_path()
        ctx.set_source_rgb(0.75, 0.25, 0.3)
        ctx.fill_preserve()
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    else:
        ctx.arc(hx, hy + 9 * u, 10 * u, math.radians(25), math.radians(155))
        ctx.stroke()


def _hair_cap(ctx, hx, hy, u, colour):
    r = 40 * u
    cx, cy = hx, hy - 3 * u
    ctx.new_path()
    ctx.arc(cx, cy, r, math.pi + 0.25, 2 * math.pi - 0.25)
    # a soft fringe across the forehead, back to the left side
    x_r = cx + r * math.cos(-0.25)
    x_l = cx - r * math.cos(-0.25)
    y_side = cy + r * math.sin(0.25)
    ctx.curve_to(x_r - 6 * u, y_side - 18 * u, hx + 14 * u, hy - 26 * u, hx, hy - 18 * u)
    ctx.curve_to(hx - 12 * u, hy - 26 * u, x_l + 4 * u, y_side - 16 * u, x_l, y_side)
    ctx.close_path()
    C.fill_stroke(ctx, colour)


def head(ctx, hx, hy, u, kind="boy", hair=HAIR, eyes=True, mouth="smile", bow=P["pink"]):
    """A round friendly head centred at (hx, hy), radius 38u."""
    if kind == "girl":
        for sx in (-1, 1):   # pigtails behind the head
            C.ellipse(ctx, hx + sx * 42 * u, hy + 10 * u, 13 * u, 21 * u)
            C.fill_stroke(ctx, hair)
    C.ellipse(ctx, hx - 38 * u, hy + 4 * u, 7 * u, 9 * u)   # ears
    C.fill_stroke(ctx, SKIN)
    C.ellipse(ctx, hx + 38 * u, hy + 4 * u, 7 * u, 9 * u)
    C.fill_stroke(ctx, SKIN)
    C.circle(ctx, hx, hy, 38 * u)
    C.fill_stroke(ctx, SKIN)
    _hair_cap(ctx, hx, hy, u, hair)
    if kind == "girl":
        for sx in (-1, 1):
            bx, by = hx + sx * 34 * u, hy - 22 * u
            for d in (-1, 1):
                ctx.new_path()
                ctx.move_to(bx, by)
                ctx.line_to(bx + d * 11 * u, by - 7 * u)
                ctx.line_to(bx + d * 11 * u, by + 7 * u)
                ctx.close_path()
                C.fill_stroke(ctx, bow, width=3)
            C.circle(ctx, bx, by, 3.5 * u)
            C.fill_stroke(ctx, bow, width=3)
    _face(ctx, hx, hy, u, eyes, mouth)


def arm(ctx, pts, u, sleeve):
    """An arm along pts (shoulder, elbow, hand) with a short sleeve and a round hand."""
    C.thick_line(ctx, pts, 12 * u, SKIN)
    (x0, y0), (x1, y1) = pts[0], pts[1]
    C.thick_line(ctx, [(x0, y0), (x0 + (x1 - x0) * 0.45, y0 + (y1 - y0) * 0.45)], 16 * u, sleeve)
    hand(ctx, *pts[-1], u)


def hand(ctx, x, y, u):
    C.circle(ctx, x, y, 8.5 * u)
    C.fill_stroke(ctx, SKIN, width=3)


def kid(ctx, fx, fy, u, kind="boy", shirt=P["blue"], pants=P["brown"], hair=HAIR, shoes=P["red"],
        arms=None, front_extra=None, eyes=True, mouth="smile", bow=P["pink"]):
    """A standing child, feet centred at (fx, fy) in screen pixels, about 195u tall.

    arms: (left, right) point lists from shoulder to hand, or None for hanging arms; front_extra is
    called after the body and before the arms (a sign pole held in the hands, for instance)."""
    ls, rs = (fx - 24 * u, fy - 112 * u), (fx + 24 * u, fy - 112 * u)
    if arms is None:
        arms = ([ls, (fx - 36 * u, fy - 88 * u), (fx - 38 * u, fy - 64 * u)],
                [rs, (fx + 36 * u, fy - 88 * u), (fx + 38 * u, fy - 64 * u)])
    for sx in (-1, 1):
        leg_col = pants if kind == "boy" else SKIN
        C.thick_line(ctx, [(fx + sx * 12 * u, fy - 56 * u), (fx + sx * 12 * u, fy - 12 * u)], 14 * u, leg_col)
    for sx in (-1, 1):
        C.ellipse(ctx, fx + sx * 16 * u, fy - 7 * u, 15 * u, 8 * u)
        C.fill_stroke(ctx, shoes)
    if kind == "boy":
        C.rounded_rect(ctx, fx - 27 * u, fy - 72 * u, 54 * u, 24 * u, 6 * u)   # shorts
        C.fill_stroke(ctx, pants)
        C.rounded_rect(ctx, fx - 28 * u, fy - 124 * u, 56 * u, 62 * u, 16 * u)
        C.fill_stroke(ctx, shirt)
    else:
        ctx.new_path()
        ctx.move_to(fx - 22 * u, fy - 124 * u)
        ctx.line_to(fx + 22 * u, fy - 124 * u)
        ctx.curve_to(fx + 30 * u, fy - 100 * u, fx + 40 * u, fy - 70 * u, fx + 44 * u, fy - 52 * u)
        ctx.curve_to(fx + 20 * u, fy - 44 * u, fx - 20 * u, fy - 44 * u, fx - 44 * u, fy - 52 * u)
        ctx.curve_to(fx - 40 * u, fy - 70 * u, fx - 30 * u, fy - 100 * u, fx - 22 * u, fy - 124 * u)
        ctx.close_path()
        C.fill_stroke(ctx, shirt)
        ctx.new_path()   # a little collar trim
        ctx.move_to(fx - 12 * u, fy - 124 * u)
        ctx.curve_to(fx - 8 * u, fy - 112 * u, fx + 8 * u, fy - 112 * u, fx + 12 * u, fy - 124 * u)
        ctx.set_source_rgb(*WHITE)
        ctx.set_line_width(4 * u)
        ctx.stroke()
    head(ctx, fx, fy - 158 * u, u, kind, hair, eyes, mouth, bow)
    if front_extra is not None:
        front_extra()
    for a in arms:
        if a:
            arm(ctx, a, u, shirt)


def sign_board(ctx, cx, cy, w, h, fill=SIGN, frame=WOOD):
    """A wooden-framed sign; its light inside carries a caption picture."""
    C.shadow(ctx, lambda: C.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 16), dy=4)
    C.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 16)
    C.fill_stroke(ctx, frame)
    C.rounded_rect(ctx, cx - w / 2 + 8, cy - h / 2 + 8, w - 16, h - 16, 10)
    C.fill_stroke(ctx, fill, width=2.5)


def pole(ctx, x, y_top, y_bottom, width=12):
    C.thick_line(ctx, [(x, y_top), (x, y_bottom)], width, darker_wood())


def darker_wood():
    return C.darker(WOOD, 0.2)


# ---- shared buttons -----------------------------------------------------------------------------

def arrow_button(name, direction, size=104, fill=P["saffron"]):
    s, ctx = C.canvas(size, size)
    r = size / 2 - 6
    C.round_button(ctx, size / 2, size / 2 - 2, r, fill)
    C.arrow_shape(ctx, size / 2 + (2 if direction == "right" else -2), size / 2 - 2, r * 1.15, direction)
    C.fill_stroke(ctx, WHITE, width=3.5)
    C.save(s, name)


def more_apps_button():
    size = 96
    s, ctx = C.canvas(size, size)
    C.round_button(ctx, 48, 46, 42, P["purple"])
    cols = [P["yellow"], P["green"], P["sky"], P["pink"]]
    for i, col in enumerate(cols):
        x = 27 + (i % 2) * 22
        y = 24 + (i // 2) * 22
        C.rounded_rect(ctx, x, y, 18, 18, 5)
        C.fill_stroke(ctx, col, width=2.5)
    # a "+" badge at the lower right says "there is more"
    C.circle(ctx, 69, 67, 14)
    C.fill_stroke(ctx, P["orange"], width=3)
    ctx.set_source_rgb(*WHITE)
    ctx.rectangle(62, 64.5, 14, 5)
    ctx.rectangle(66.5, 60, 5, 14)
    ctx.fill()
    C.save(s, "more-apps.png")


def close_probe():
    # Never seen: a generous circle so a piece counts as dropped when a small finger gets it near.
    s, ctx = C.canvas(120, 120)
    C.circle(ctx, 60, 60, 58)
    ctx.set_source_rgba(1.0, 1.0, 1.0, 1.0)
    ctx.fill()
    C.save(s, "Close_btn.png")


def home_button():
    s, ctx = C.canvas(100, 100)
    C.round_button(ctx, 50, 48, 44, P["green"])
    ctx.new_path()   # a little house
    ctx.move_to(50, 22)
    ctx.line_to(76, 46)
    ctx.line_to(69, 46)
    ctx.line_to(69, 72)
    ctx.line_to(31, 72)
    ctx.line_to(31, 46)
    ctx.line_to(24, 46)
    ctx.close_path()
    C.fill_stroke(ctx, WHITE, width=3.5)
    C.rounded_rect(ctx, 44, 55, 12, 17, 3)
    C.fill_stroke(ctx, P["saffron"], width=3)
    C.save(s, "Setting_2.png")


def video_button():
    s, ctx = C.canvas(96, 96)
    C.round_button(ctx, 48, 46, 42, P["red"])
    C.rounded_rect(ctx, 22, 28, 52, 36, 8)
    C.fill_stroke(ctx, WHITE, width=3)
    ctx.new_path()
    ctx.move_to(42, 36)
    ctx.line_to(58, 46)
    ctx.line_to(42, 56)
    ctx.close_path()
    C.fill_stroke(ctx, P["red"], width=2.5)
    C.save(s, "videoBtn.png")


def play_button():
    size = 150
    s, ctx = C.canvas(size, size)
    c = size / 2
    # a sunny scalloped rim, so the spin is visible
    ctx.new_path()
    n = 12
    for i in range(n * 2 + 1):
        a = i * math.pi / n
        r = 70 if i % 2 == 0 else 62
        x, y = c + r * math.cos(a), c - 2 + r * math.sin(a)
        ctx.line_to(x, y)
    ctx.close_path()
    C.fill_stroke(ctx, P["yellow"])
    C.round_button(ctx, c, c - 2, 54, P["green"], with_shadow=False)
    ctx.new_path()
    ctx.move_to(c - 16, c - 30)
    ctx.line_to(c + 30, c - 2)
    ctx.line_to(c - 16, c + 26)
    ctx.close_path()
    C.fill_stroke(ctx, WHITE, width=4)
    C.save(s, "play_btn.png")


def page_arrow(name, direction):
    w, h = 120, 90
    s, ctx = C.canvas(w, h)
    C.card(ctx, 6, 6, w - 12, h - 16, P["sky"], r=30)
    C.arrow_shape(ctx, w / 2, h / 2 - 4, 70, direction)
    C.fill_stroke(ctx, P["yellow"], width=3.5)
    C.save(s, name)


def sound_button():
    s, ctx = C.canvas(72, 72)
    C.round_button(ctx, 36, 35, 31, P["teal"])
    ctx.new_path()
    ctx.move_to(18, 29)
    ctx.line_to(26, 29)
    ctx.line_to(37, 19)
    ctx.line_to(37, 51)
    ctx.line_to(26, 41)
    ctx.line_to(18, 41)
    ctx.close_path()
    C.fill_stroke(ctx, WHITE, width=2.5)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(3.5)
    for r in (8, 15):
        ctx.new_path()
        ctx.arc(40, 35, r, -0.8, 0.8)
        ctx.stroke()
    C.save(s, "Sound_btn.png")


# ---- backgrounds ---------------------------------------------------------------------------------

def cloud(ctx, x, y, s, alpha=1.0):
    ctx.new_path()
    for dx, dy, r in ((0, 0, 30), (34, -14, 36), (70, 0, 28), (36, 8, 30)):
        C.circle(ctx, x + dx * s, y + dy * s, r * s)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def temple_silhouette(ctx, cx, base, s, colour):
    """A simple temple with a curved tower (shikhara) and a flag: a far, quiet outline."""
    ctx.new_path()
    ctx.rectangle(cx - 90 * s, base - 40 * s, 180 * s, 40 * s)   # plinth and hall
    ctx.rectangle(cx - 70 * s, base - 80 * s, 140 * s, 42 * s)
    ctx.move_to(cx - 45 * s, base - 78 * s)                      # the tower
    ctx.curve_to(cx - 48 * s, base - 150 * s, cx - 20 * s, base - 190 * s, cx, base - 200 * s)
    ctx.curve_to(cx + 20 * s, base - 190 * s, cx + 48 * s, base - 150 * s, cx + 45 * s, base - 78 * s)
    ctx.close_path()
    for sx in (-1, 1):  # two small domes on the hall
        C.circle(ctx, cx + sx * 62 * s, base - 84 * s, 16 * s)
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx, base - 200 * s)
    ctx.line_to(cx, base - 232 * s)
    ctx.set_line_width(3 * s)
    ctx.stroke()
    ctx.move_to(cx, base - 232 * s)
    ctx.line_to(cx + 24 * s, base - 225 * s)
    ctx.line_to(cx, base - 218 * s)
    ctx.close_path()
    ctx.fill()


def navkar_background():
    """Calm: soft sky, a far pale temple, a light marble courtyard. Text stands on it everywhere."""
    s, ctx = C.canvas(1024, 768)
    C.vertical_gradient(ctx, 0, 560, (0.74, 0.88, 1.0), (0.95, 0.97, 1.0))
    ctx.rectangle(0, 0, 1024, 768)
    ctx.fill()
    for x, y, sc in ((120, 110, 1.1), (420, 70, 0.8), (760, 120, 1.2), (930, 60, 0.7)):
        cloud(ctx, x, y, sc, 0.85)
    # far hills and the temple, kept pale so nothing competes with the cards
    ctx.new_path()
    ctx.move_to(0, 520)
    ctx.curve_to(200, 470, 380, 500, 520, 490)
    ctx.curve_to(700, 475, 860, 505, 1024, 480)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    ctx.set_source_rgb(0.80, 0.90, 0.80)
    ctx.fill()
    temple_silhouette(ctx, 512, 512, 1.0, (0.93, 0.86, 0.78, 1.0))
    # courtyard floor: pale marble with soft joints
    C.vertical_gradient(ctx, 540, 768, (0.97, 0.94, 0.88), (0.93, 0.89, 0.82))
    ctx.rectangle(0, 540, 1024, 228)
    ctx.fill()
    ctx.set_source_rgba(0.80, 0.74, 0.66, 0.35)
    ctx.set_line_width(2)
    for y in (575, 620, 680, 750):
        ctx.move_to(0, y)
        ctx.line_to(1024, y)
    for i in range(-8, 9):
        ctx.move_to(512 + i * 60, 540)
        ctx.line_to(512 + i * 150, 768)
    ctx.stroke()
    ctx.rectangle(0, 536, 1024, 8)
    ctx.set_source_rgb(0.90, 0.82, 0.72)
    ctx.fill()
    C.save(s, "Navkar_bg_ipad.png")


def flower(ctx, x, y, r, petal, centre=P["yellow"]):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        C.circle(ctx, x + r * math.cos(a), y + r * math.sin(a), r * 0.75)
        C.fill_stroke(ctx, petal, width=2)
    C.circle(ctx, x, y, r * 0.6)
    C.fill_stroke(ctx, centre, width=2)


def garland(ctx, y, colours=(P["saffron"], P["yellow"], P["red"]), scallops=8):
    """A marigold garland with hanging mango leaves across the top (a festive doorway toran)."""
    w = 1024 / scallops
    ctx.set_source_rgb(*C.darker(P["green"], 0.2))
    ctx.set_line_width(3)
    ctx.new_path()
    ctx.move_to(0, y)
    for i in range(scallops):
        x0 = i * w
        ctx.curve_to(x0 + w * 0.3, y + 30, x0 + w * 0.7, y + 30, x0 + w, y)
    ctx.stroke()
    for i in range(scallops):
        x0 = i * w
        for k in range(9):
            t = (k + 0.5) / 9
            bx = x0 + w * t
            by = y + 4 * 30 * 0.75 * t * (1 - t) * 1.0
            C.circle(ctx, bx, by, 9)
            C.fill_stroke(ctx, colours[(i + k) % len(colours)], width=2)
        # a leaf at each tie point
        lx = x0 + w
        ctx.new_path()
        ctx.move_to(lx, y)
        ctx.curve_to(lx - 12, y + 14, lx - 6, y + 32, lx, y + 40)
        ctx.curve_to(lx + 6, y + 32, lx + 12, y + 14, lx, y)
        C.fill_stroke(ctx, P["green"], width=2.5)


def menus_background():
    """Cheerful: bright sky, sun, hills, flowers, a garland across the top."""
    s, ctx = C.canvas(1024, 768)
    C.vertical_gradient(ctx, 0, 520, (0.45, 0.76, 1.0), (0.82, 0.94, 1.0))
    ctx.rectangle(0, 0, 1024, 768)
    ctx.fill()
    # sun with soft rays at the upper right
    ctx.save()
    ctx.translate(830, 104)
    for i in range(12):
        ctx.rotate(math.pi / 6)
        ctx.new_path()
        ctx.move_to(54, -9)
        ctx.line_to(84, 0)
        ctx.line_to(54, 9)
        ctx.close_path()
        ctx.set_source_rgba(1.0, 0.85, 0.3, 0.55)
        ctx.fill()
    ctx.restore()
    C.circle(ctx, 830, 104, 46)
    C.fill_stroke(ctx, P["yellow"], stroke=(0.98, 0.7, 0.2), width=4)
    for x, y, sc in ((140, 200, 1.0), (470, 120, 1.15), (700, 250, 0.8)):
        cloud(ctx, x, y, sc)
    # two rows of hills
    ctx.new_path()
    ctx.move_to(0, 470)
    ctx.curve_to(180, 390, 330, 420, 470, 450)
    ctx.curve_to(640, 400, 820, 380, 1024, 440)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    ctx.set_source_rgb(0.52, 0.80, 0.45)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(0, 560)
    ctx.curve_to(260, 500, 520, 540, 700, 530)
    ctx.curve_to(840, 520, 940, 535, 1024, 520)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    ctx.set_source_rgb(*P["leaf"])
    ctx.fill()
    # little round trees along the far hill
    for x, y, r in ((60, 455, 34), (300, 430, 28), (600, 425, 30), (990, 430, 32)):
        ctx.set_source_rgb(*P["brown"])
        ctx.rectangle(x - 5, y, 10, 34)
        ctx.fill()
        C.circle(ctx, x, y - 8, r)
        C.fill_stroke(ctx, (0.30, 0.66, 0.32), width=3)
    rnd = C.rng("Main_level_bg_ipad.png")
    cols = [P["pink"], P["red"], P["yellow"], P["purple"], WHITE]
    for _ in range(26):
        x = rnd.uniform(10, 1014)
        y = rnd.uniform(600, 760)
        flower(ctx, x, y, rnd.uniform(5, 8), rnd.choice(cols))
    garland(ctx, 6)
    C.save(s, "Main_level_bg_ipad.png")


# ---- loading screen ------------------------------------------------------------------------------

def start_background():
    s, ctx = C.canvas(1024, 768)
    C.vertical_gradient(ctx, 0, 768, (1.0, 0.86, 0.55), (1.0, 0.96, 0.86))
    ctx.rectangle(0, 0, 1024, 768)
    ctx.fill()
    # soft rays behind the icon
    cx, cy = 512, C.screen_y(317)
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 900, a0, a0 + math.pi / 16)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.fill()
    # a quiet lotus pond along the bottom, where the progress bar stands
    ctx.new_path()
    ctx.move_to(0, 640)
    ctx.curve_to(300, 610, 700, 660, 1024, 625)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    ctx.set_source_rgb(0.62, 0.85, 0.92)
    ctx.fill()
    for x, y in ((90, 700), (180, 735), (860, 705), (950, 740), (60, 748)):
        C.ellipse(ctx, x, y, 30, 10)
        C.fill_stroke(ctx, P["green"], width=2.5)
    for x, y in ((120, 690), (900, 695)):
        lotus(ctx, x, y, 0.7)
    C.save(s, "StartScreen_BG.png")


def lotus(ctx, x, y, s, colour=P["pink"]):
    """A small lotus seen from the side, base at (x, y)."""
    for a, col in ((-0.9, C.darker(colour, 0.1)), (0.9, C.darker(colour, 0.1)), (-0.45, colour), (0.45, colour),
                   (0.0, C.lighter(colour, 0.3))):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.curve_to(-16 * s, -14 * s, -12 * s, -40 * s, 0, -52 * s)
        ctx.curve_to(12 * s, -40 * s, 16 * s, -14 * s, 0, 0)
        ctx.close_path()
        C.fill_stroke(ctx, col, width=2.5)
        ctx.restore()


def namaste_kid(ctx, fx, fy, u, **look):
    """A child with hands folded before the chest."""
    ls, rs = (fx - 24 * u, fy - 112 * u), (fx + 24 * u, fy - 112 * u)
    arms = ([ls, (fx - 30 * u, fy - 84 * u), (fx - 6 * u, fy - 94 * u)],
            [rs, (fx + 30 * u, fy - 84 * u), (fx + 6 * u, fy - 94 * u)])

    kid(ctx, fx, fy, u, arms=arms, **look)
    ctx.new_path()   # the joined palms
    ctx.move_to(fx, fy - 124 * u)
    ctx.curve_to(fx + 11 * u, fy - 112 * u, fx + 10 * u, fy - 94 * u, fx, fy - 88 * u)
    ctx.curve_to(fx - 10 * u, fy - 94 * u, fx - 11 * u, fy - 112 * u, fx, fy - 124 * u)
    ctx.close_path()
    C.fill_stroke(ctx, SKIN, width=3)


ICON_SIZE = 260


def draw_app_icon(ctx, kid=True, name=True):
    """The app's icon on a ICON_SIZE square: a child before a temple under the sun, with the
    app's name on a ribbon. The desktop icons draw it again at their sizes; the smallest leave
    out the child and the name, which would only blur there."""
    C.shadow(ctx, lambda: C.rounded_rect(ctx, 8, 8, 244, 244, 54), dy=6)
    C.rounded_rect(ctx, 8, 8, 244, 244, 54)
    C.vertical_gradient(ctx, 8, 252, (0.55, 0.82, 1.0), (0.88, 0.96, 1.0))
    ctx.fill()
    ctx.save()
    C.rounded_rect(ctx, 8, 8, 244, 244, 54)
    ctx.clip()
    C.circle(ctx, 200, 60, 26)
    ctx.set_source_rgb(*P["yellow"])
    ctx.fill()
    # the small temple behind the child
    ctx.new_path()
    ctx.rectangle(70, 118, 120, 60)
    ctx.move_to(96, 120)
    ctx.curve_to(94, 80, 116, 52, 130, 46)
    ctx.curve_to(144, 52, 166, 80, 164, 120)
    ctx.close_path()
    C.fill_stroke(ctx, P["cream"], width=3.5)
    for x in (112, 130, 148):
        ctx.move_to(x, 120)
        ctx.line_to(x if x == 130 else x + (130 - x) * 0.35, 60)
    ctx.set_source_rgba(*C.darker(P["tan"], 0.1), 1)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(130, 46)
    ctx.line_to(130, 26)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(130, 26)
    ctx.line_to(150, 32)
    ctx.line_to(130, 38)
    ctx.close_path()
    C.fill_stroke(ctx, P["saffron"], width=2)
    C.rounded_rect(ctx, 116, 142, 28, 36, 12)   # the doorway
    C.fill_stroke(ctx, P["saffron"], width=3)
    ctx.rectangle(0, 172, 260, 90)
    ctx.set_source_rgb(*P["leaf"])
    ctx.fill()
    ctx.move_to(0, 172)
    ctx.line_to(260, 172)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()
    if kid:
        namaste_kid(ctx, 78, 214, 0.62, kind="girl", shirt=P["orange"], bow=P["yellow"])
    ctx.restore()
    C.rounded_rect(ctx, 8, 8, 244, 244, 54)
    C.fill_stroke(ctx, None, width=5)
    if name:
        # the name on a ribbon
        C.rounded_rect(ctx, 104, 198, 144, 44, 20)
        C.fill_stroke(ctx, P["saffron"], width=3.5)
        C.text(ctx, "Velmora", 176, 219, 30, WHITE, outline=INK, outline_w=5, max_w=130)


def app_icon():
    s, ctx = C.canvas(ICON_SIZE, ICON_SIZE)
    draw_app_icon(ctx)
    C.save(s, "StartScreen_Icon.png")


def timer_frames():
    size = 110
    for k in range(10):
        s, ctx = C.canvas(size, size)
        cx, cy = 55, 60
        for sx in (-1, 1):   # bells and little feet
            ctx.save()
            ctx.translate(cx + sx * 30, cy - 38)
            ctx.rotate(sx * 0.5)
            C.ellipse(ctx, 0, 0, 15, 10)
            C.fill_stroke(ctx, P["red"], width=3.5)
            ctx.restore()
            C.thick_line(ctx, [(cx + sx * 24, cy + 34), (cx + sx * 32, cy + 44)], 5, P["red"], outline_w=2.5)
        C.round_button(ctx, cx, cy, 40, P["red"], with_shadow=False)
        C.circle(ctx, cx, cy, 31)
        C.fill_stroke(ctx, WHITE, width=3)
        for i in range(12):
            a = i * math.pi / 6
            r0 = 25 if i % 3 == 0 else 27
            ctx.move_to(cx + r0 * math.sin(a), cy - r0 * math.cos(a))
            ctx.line_to(cx + 29 * math.sin(a), cy - 29 * math.cos(a))
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        a = math.radians(36 * k)   # clockwise from twelve, 36 degrees a frame
        C.thick_line(ctx, [(cx, cy), (cx + 22 * math.sin(a), cy - 22 * math.cos(a))], 4.5, P["blue"],
                     outline_w=2)
        C.circle(ctx, cx, cy, 5)
        C.fill_stroke(ctx, P["yellow"], width=2.5)
        C.save(s, f"StartScreen_Timer{k + 1}.png")


def loading_word():
    # The word stands centred at (512, 492); its baseline must fall on y 485 and its right end left of
    # x 578, where the three dots begin.
    w, h = 130, 50
    s, ctx = C.canvas(w, h)
    baseline_row = h / 2 + (492 - 485)
    size = 34
    font = C.LATIN_FONT
    while True:
        layout = C._layout(ctx, content.SCREEN_WORDS["loading"], size, font)
        ink, _ = layout.get_pixel_extents()
        if ink.width + 6 <= w - 4 or size <= 16:
            break
        size -= 1
    base = layout.get_baseline() / C.Pango.SCALE
    x = w / 2 - ink.width / 2 - ink.x
    ctx.move_to(x, baseline_row - base)
    C.PangoCairo.layout_path(ctx, layout)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*INK)
    ctx.fill()
    C.save(s, "startscreen_loading.png")
    dot, dctx = C.canvas(8, 8)
    C.circle(dctx, 4, 4, 3.6)
    dctx.set_source_rgb(*INK)
    dctx.fill()
    C.save(dot, "Startscreen_dot.png")


# The groove of the progress bar, in the back picture (520 x 56, y up): x 16..500, y 12..44. The front
# (480 x 48) is pinned by its lower-right corner at (498, -2), so its filled part, rows 16..44 up from its
# bottom, lies 2 px inside the groove all round.
PROGRESS_BACK = (520, 56)
PROGRESS_FRONT = (480, 48)


def progress_bar():
    w, h = PROGRESS_BACK
    s, ctx = C.canvas(w, h)
    C.shadow(ctx, lambda: C.rounded_rect(ctx, 2, 2, w - 4, h - 6, 25), dy=3)
    C.rounded_rect(ctx, 2, 2, w - 4, h - 6, 25)
    C.fill_stroke(ctx, P["saffron"])
    C.rounded_rect(ctx, 16, h - 44, 484, 32, 16)
    C.fill_stroke(ctx, (0.98, 0.92, 0.80), width=2.5)
    C.save(s, "StartScreen_ProgressBack.png")
    fw, fh = PROGRESS_FRONT
    f, fctx = C.canvas(fw, fh)
    top, bottom = fh - 44, fh - 16     # rows of the filled bar
    C.rounded_rect(fctx, 0, top, fw, bottom - top, 14)
    C.vertical_gradient(fctx, top, bottom, C.lighter(P["green"], 0.3), P["green"])
    fctx.fill()
    C.rounded_rect(fctx, 10, top + 5, fw - 20, 6, 3)
    fctx.set_source_rgba(1, 1, 1, 0.55)
    fctx.fill()
    C.rounded_rect(fctx, 1, top + 1, fw - 2, bottom - top - 2, 13)
    C.fill_stroke(fctx, None, stroke=C.darker(P["green"], 0.35), width=2)
    C.save(f, "StartScreen_ProgressFront.png")


# ---- title scene ---------------------------------------------------------------------------------
# Every piece is drawn in screen pixels (y down) and cut out at its centre; the numbers below are the
# one imagined picture of the whole scene.

BOARD = (310, 140, 470, 312)          # chalkboard face: x, y, w, h (screen pixels)
BOY_FEET, BOY_U = (645, 684), 1.62
BOY_ELBOW = (717, 424)
HAND_FRAMES = [(748, 324), (763, 316), (737, 318)]
GIRL_HEAD, GIRL_U = (162, 597), 1.25
GIRL_KNEE = (404, 708)
LEG_FEET = [(372, 646), (437, 652)]


def draw_board(ctx):
    x, y, w, h = BOARD
    for rx, tx in ((x + 48, 384), (x + w - 48, 768)):   # ropes tied to the garland
        C.thick_line(ctx, [(rx, y + 6), (tx, 4)], 5, WOOD, outline_w=2.5)
    C.shadow(ctx, lambda: C.rounded_rect(ctx, x, y, w, h, 22), dy=7)
    C.rounded_rect(ctx, x, y, w, h, 22)
    C.fill_stroke(ctx, WOOD)
    C.rounded_rect(ctx, x + 18, y + 18, w - 36, h - 36, 12)
    C.fill_stroke(ctx, (0.18, 0.42, 0.32), width=3)
    chalk = (0.97, 0.97, 0.92)
    C.text(ctx, "Velmora", x + w / 2, y + 74, 64, chalk)
    C.text(ctx, content.SCREEN_WORDS["tagline"], 628, 168 + 2 * 68, 34, (1.0, 0.92, 0.55))
    # little chalk drawings: a star and a lotus
    C.star_path(ctx, x + 62, y + 76, 22, 10)
    ctx.set_source_rgb(1.0, 0.92, 0.55)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()
    ctx.set_source_rgb(1.0, 0.75, 0.85)
    ctx.set_line_width(3)
    bx, by = x + 70, y + 250
    for a in (-0.9, -0.45, 0.0, 0.45, 0.9):
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(a)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.curve_to(-12, -10, -9, -30, 0, -40)
        ctx.curve_to(9, -30, 12, -10, 0, 0)
        ctx.restore()
        ctx.stroke()
    ctx.restore()
    ctx.set_source_rgb(*chalk)   # the chalk ledge
    C.rounded_rect(ctx, x + 150, y + h - 22, 40, 8, 3)
    ctx.fill()


def draw_hand(ctx, frame):
    hx, hy = HAND_FRAMES[frame]
    u = BOY_U
    C.thick_line(ctx, [BOY_ELBOW, (hx, hy)], 12 * u, SKIN)
    # a stick of chalk, its tip on the board
    C.thick_line(ctx, [(hx - 2, hy - 6), (hx - 10, hy - 26)], 6, WHITE, outline_w=2.5)
    C.circle(ctx, hx, hy, 9.5 * u)
    C.fill_stroke(ctx, SKIN, width=3)
    for k in range(3):  # curled fingers
        ctx.new_path()
        ctx.arc(hx + 4 + k * 2, hy - 8 + k * 7, 4, -1.2, 1.2)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(2)
        ctx.stroke()


def draw_boy(ctx):
    fx, fy = BOY_FEET
    u = BOY_U
    ls, rs = (fx - 24 * u, fy - 112 * u), (fx + 24 * u, fy - 112 * u)
    left = [ls, (fx - 38 * u, fy - 86 * u), (fx - 36 * u, fy - 62 * u)]
    # the raised arm: only the upper arm is his; the forearm and hand are the hand frames
    kid(ctx, fx, fy, u, "boy", shirt=P["yellow"], pants=P["blue"], shoes=P["red"],
        arms=(left, None), mouth="open")
    C.thick_line(ctx, [rs, BOY_ELBOW], 12 * u, SKIN)
    C.thick_line(ctx, [rs, ((rs[0] + BOY_ELBOW[0]) / 2, (rs[1] + BOY_ELBOW[1]) / 2)], 16 * u, P["yellow"])
    C.circle(ctx, BOY_ELBOW[0], BOY_ELBOW[1], 6 * u)
    ctx.set_source_rgb(*SKIN)
    ctx.fill()


def draw_laptop(ctx):
    # lid (facing us) and keyboard deck; the girl lies in front of it
    C.shadow(ctx, lambda: C.rounded_rect(ctx, 178, 558, 170, 118, 12), dy=5)
    C.rounded_rect(ctx, 178, 558, 170, 118, 12)
    C.fill_stroke(ctx, P["grey"])
    C.rounded_rect(ctx, 190, 570, 146, 94, 6)
    C.fill_stroke(ctx, P["sky"], width=3)
    C.circle(ctx, 305, 595, 12)
    ctx.set_source_rgb(*P["yellow"])
    ctx.fill()
    lotus(ctx, 262, 650, 0.75)
    ctx.new_path()
    ctx.move_to(160, 676)
    ctx.line_to(366, 676)
    ctx.line_to(356, 696)
    ctx.line_to(170, 696)
    ctx.close_path()
    C.fill_stroke(ctx, C.lighter(P["grey"], 0.3))


def draw_leg(ctx, frame):
    fx, fy = LEG_FEET[frame]
    C.thick_line(ctx, [GIRL_KNEE, (fx, fy)], 15, SKIN)
    ctx.save()
    ctx.translate(fx, fy)
    ctx.rotate(math.atan2(fy - GIRL_KNEE[1], fx - GIRL_KNEE[0]) + math.pi / 2)
    C.ellipse(ctx, 0, -4, 11, 16)
    ctx.restore()
    C.fill_stroke(ctx, P["pink"])


def draw_girl(ctx):
    hx, hy = GIRL_HEAD
    u = GIRL_U
    C.ellipse(ctx, 290, 720, 180, 16)     # a little rug under her
    C.fill_stroke(ctx, P["purple"], width=3.5)
    # the other leg, kicked up in front of the swinging one
    C.thick_line(ctx, [(346, 704), GIRL_KNEE], 17, SKIN)
    C.thick_line(ctx, [GIRL_KNEE, (414, 640)], 15, SKIN)
    ctx.save()
    ctx.translate(414, 640)
    ctx.rotate(math.atan2(640 - GIRL_KNEE[1], 414 - GIRL_KNEE[0]) + math.pi / 2)
    C.ellipse(ctx, 0, -4, 11, 16)
    ctx.restore()
    C.fill_stroke(ctx, P["pink"])
    # her dress, lying along the rug from under her chin to her knees
    ctx.new_path()
    ctx.move_to(150, 660)
    ctx.curve_to(220, 630, 320, 650, 366, 690)
    ctx.curve_to(372, 708, 356, 716, 340, 716)
    ctx.line_to(140, 716)
    ctx.curve_to(112, 712, 112, 672, 150, 660)
    ctx.close_path()
    C.fill_stroke(ctx, P["red"])
    # one hand reaches to the laptop, the other props her chin
    C.thick_line(ctx, [(212, 668), (246, 630), (262, 606)], 12 * u, SKIN)
    C.thick_line(ctx, [(212, 668), (229, 649)], 16 * u, P["red"])
    hand(ctx, 262, 606, u)
    head(ctx, hx, hy, u, "girl", mouth="open", bow=P["yellow"])
    C.thick_line(ctx, [(126, 700), (142, 652)], 12 * u, SKIN)
    C.thick_line(ctx, [(126, 700), (133, 680)], 16 * u, P["red"])
    hand(ctx, 142, 650, u)


def logo():
    s, ctx = C.canvas(56, 56)
    C.round_button(ctx, 28, 27, 24, P["cream"])
    lotus(ctx, 28, 40, 0.48)
    C.save(s, "logo_lape.png")


def save_placed(name, cx, cy, w, h, draw):
    s, ctx = C.placed_canvas(cx, cy, w, h)
    draw(ctx)
    C.save(s, name)


def title_scene():
    save_placed("Bord.png", 545, 473, 480, 590, draw_board)
    for k in range(3):
        save_placed(f"hand_{k + 1}.png", 749, 427, 150, 230, lambda c, k=k: draw_hand(c, k))
    save_placed("boy.png", 645, 249, 200, 340, draw_boy)
    save_placed("Laptop.png", 251, 147, 220, 160, draw_laptop)
    for k in range(2):
        save_placed(f"Lag_{k + 1}.png", 390, 90, 120, 130, lambda c, k=k: draw_leg(c, k))
    save_placed("girl.png", 289, 155, 380, 250, draw_girl)
    save_placed("girl_eye.png", 162, 171, 64, 26, lambda c: open_eyes(c, *GIRL_HEAD, GIRL_U))
    save_placed("girl_brow.png", 162, 158, 64, 52, lambda c: closed_eyes(c, *GIRL_HEAD, GIRL_U))
    logo()
    video_button()
    play_button()



# ---- category menu -------------------------------------------------------------------------------

def caption_picture(name, s, w, h, size=30, sign=None):
    """The words of a sign; with `sign` (a drawing of what it opens) the picture stands at the left and
    the words beside it, so that a child who cannot read yet tells the signs apart."""
    surf, ctx = C.canvas(w, h)
    if sign is None:
        C.caption(ctx, s, w / 2, h / 2, w - 8, h - 6, size)
    else:
        side = h - 8
        sign(ctx, 3, (h - side) / 2, side)
        left = side + 6
        C.caption(ctx, s, left + (w - left) / 2, h / 2, w - left - 4, h - 6, size * 0.78)
    C.save(surf, name)


# ---- what each sign opens, drawn in a square box (x, y, side) ------------------------------------

def _scene(draw):
    """A 200 x 150 lesson scene fitted into the square."""
    import lessons as LS

    def sign(ctx, x, y, side):
        LS.scene_into(ctx, draw, x, y, side, side)
    return sign


def _sign_lotus(ctx, x, y, side):
    k = side / 100.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    C.ellipse(ctx, 50, 82, 40, 9)
    C.fill_stroke(ctx, C.lighter(P["sky"], 0.2), width=2.5)
    lotus(ctx, 50, 84, 1.15)
    ctx.restore()


def _sign_idol(ctx, x, y, side):
    import figures as F
    F.seated_fit(ctx, x, y + side * 0.04, side, side * 0.92, F.GOLD_BODY, outline_px=1.6)


def _sign_emblems(ctx, x, y, side):
    import figures as F
    F.emblem(ctx, 24, x + side * 0.02, y, side * 0.62, outline_px=1.6)
    F.emblem(ctx, 1, x + side * 0.38, y + side * 0.40, side * 0.60, outline_px=1.6)


def _sign_crayon(ctx, x, y, side):
    k = side / 100.0
    ctx.save()
    ctx.translate(x + 50 * k, y + 50 * k)
    ctx.scale(k, k)
    # a painted stroke under a crayon lying across the box
    ctx.move_to(-40, 34)
    ctx.curve_to(-20, 10, 0, 40, 38, 18)
    ctx.set_source_rgb(*P["sky"])
    ctx.set_line_width(10)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.rotate(-0.75)
    ctx.rectangle(-30, -9, 52, 18)
    C.fill_stroke(ctx, P["red"], width=2.5)
    ctx.rectangle(-18, -9, 10, 18)
    C.fill_stroke(ctx, C.darker(P["red"], 0.25), width=2)
    ctx.move_to(22, -9)
    ctx.line_to(40, 0)
    ctx.line_to(22, 9)
    ctx.close_path()
    C.fill_stroke(ctx, (0.98, 0.86, 0.66), width=2.5)
    ctx.move_to(33, -4)
    ctx.line_to(40, 0)
    ctx.line_to(33, 4)
    ctx.close_path()
    C.fill_stroke(ctx, P["red"], width=1.5)
    ctx.restore()


def _sign_worksheet(ctx, x, y, side):
    """A page with a big green tick: the worksheets."""
    import lessons as LS
    k = side / 100.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    C.rounded_rect(ctx, 16, 6, 64, 86, 6)
    C.fill_stroke(ctx, WHITE, width=3)
    for yy in (24, 38, 52):
        ctx.move_to(26, yy)
        ctx.line_to(70, yy)
    ctx.set_source_rgb(*C.lighter(INK, 0.6))
    ctx.set_line_width(3)
    ctx.stroke()
    LS.tick(ctx, 60, 66, 1.35)
    ctx.restore()


def _sign_holy_place(ctx, x, y, side):
    """A hill with a temple on top, as the pilgrimage places stand."""
    import lessons as LS
    k = side / 100.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    ctx.move_to(2, 96)
    ctx.curve_to(20, 50, 80, 50, 98, 96)
    ctx.close_path()
    C.fill_stroke(ctx, P["leaf"], width=2.5)
    LS.temple(ctx, 50, 60, 0.34)
    ctx.restore()


def _sign_listen(inner):
    """What the sign shows, with sound waves: learning by listening."""
    def sign(ctx, x, y, side):
        inner(ctx, x, y + side * 0.08, side * 0.8)
        for r in (10, 18):
            ctx.arc(x + side * 0.80, y + side * 0.30, r * side / 100.0, -0.9, 0.9)
            ctx.set_source_rgb(*P["purple"])
            ctx.set_line_width(max(2.0, side / 30.0))
            ctx.stroke()
    return sign


def _sign_match(inner):
    """What the sign shows, with a box it goes into: a matching game."""
    def sign(ctx, x, y, side):
        k = side / 100.0
        C.rounded_rect(ctx, x + 52 * k, y + 54 * k, 44 * k, 40 * k, 6 * k)
        ctx.set_dash([6 * k, 4 * k])
        C.fill_stroke(ctx, C.lighter(P["yellow"], 0.5), width=2.2)
        ctx.set_dash([])
        inner(ctx, x, y, side * 0.66)
        ctx.move_to(x + 58 * k, y + 30 * k)
        ctx.curve_to(x + 76 * k, y + 28 * k, x + 80 * k, y + 38 * k, x + 76 * k, y + 48 * k)
        ctx.set_source_rgb(*P["saffron"])
        ctx.set_line_width(3.5 * k)
        ctx.stroke()
        ctx.move_to(x + 70 * k, y + 44 * k)
        ctx.line_to(x + 76 * k, y + 53 * k)
        ctx.line_to(x + 83 * k, y + 45 * k)
        ctx.stroke()
    return sign


def _sign_do_puja(ctx, x, y, side):
    """The idol with a saffron-tipped finger reaching to it: doing the puja oneself."""
    _sign_idol(ctx, x, y, side * 0.86)
    k = side / 100.0
    C.thick_line(ctx, [(x + 98 * k, y + 40 * k), (x + 70 * k, y + 58 * k)], 9 * k, P["skin"], INK, 2.0)
    C.circle(ctx, x + 70 * k, y + 58 * k, 3.6 * k)
    ctx.set_source_rgb(1.0, 0.55, 0.1)
    ctx.fill()


def _sign_watch_puja(ctx, x, y, side):
    """The idol with a play triangle: the puja shown from beginning to end."""
    _sign_idol(ctx, x, y, side * 0.86)
    k = side / 100.0
    C.circle(ctx, x + 80 * k, y + 76 * k, 18 * k)
    C.fill_stroke(ctx, P["green"], width=2.2)
    ctx.move_to(x + 74 * k, y + 66 * k)
    ctx.line_to(x + 90 * k, y + 76 * k)
    ctx.line_to(x + 74 * k, y + 86 * k)
    ctx.close_path()
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def _lesson_sign(lesson, item):
    import lessons as LS
    return _scene(LS.LESSON_ART[lesson][item])


def category_signs():
    """Category -> the drawing on its menu card: what the category opens."""
    return {
        1: _sign_lotus,
        2: _lesson_sign(2, "Temple"),
        3: _lesson_sign(5, "Brushing Teeth"),
        4: _sign_emblems,
        5: _lesson_sign(6, "Butterfly"),
        6: _sign_holy_place,
        7: _lesson_sign(1, "Ahimsa Hand"),
        8: _lesson_sign(1, "Swastika"),
        9: _sign_idol,
    }


def chooser_signs():
    """(category, item) -> the drawing on that chooser figure's sign."""
    worksheet = _sign_worksheet
    return {
        (1, 1): _sign_listen(_sign_lotus),
        (1, 2): _sign_match(_sign_lotus),
        (2, 1): _lesson_sign(2, "Temple"),
        (2, 2): _lesson_sign(3, "Puja Plate"),
        (2, 3): worksheet,
        (3, 1): _lesson_sign(5, "Brushing Teeth"),
        (3, 2): worksheet,
        (4, 1): _sign_crayon,
        (4, 2): _sign_listen(_sign_emblems),
        (4, 3): _sign_match(_sign_emblems),
        (5, 1): _lesson_sign(6, "Butterfly"),
        (5, 2): worksheet,
        (7, 1): _lesson_sign(1, "Ahimsa Hand"),
        (7, 2): worksheet,
        (8, 1): _lesson_sign(1, "Swastika"),
        (8, 2): worksheet,
        (9, 1): _sign_watch_puja,
        (9, 2): _sign_do_puja,
    }


def _pole_sign(ctx, sign_c, sign_wh, pole_bottom):
    sx, sy = sign_c
    pole(ctx, sx, sy + sign_wh[1] / 2 - 6, pole_bottom)
    sign_board(ctx, sx, sy, *sign_wh)


def menu_card(name, centre, size, caption_at, feet, look, grip, wave, pole_bottom):
    """A girl holding up a sign on a pole; the caption picture later sits at caption_at (own coords)."""
    w, h = size
    s, ctx = C.placed_canvas(centre[0], centre[1], w, h)
    left, bottom = centre[0] - w / 2, centre[1] - h / 2
    sign_c = (left + caption_at[0], C.screen_y(bottom + caption_at[1]))
    fx, fy = feet
    u = 1.6
    side = 1 if sign_c[0] > fx else -1      # which shoulder faces the sign
    near = (fx + side * 24 * u, fy - 112 * u)
    far = (fx - side * 24 * u, fy - 112 * u)
    arms = [[near, (fx + side * 52 * u, fy - 96 * u), (sign_c[0] - side * 2, grip)],
            [far, (fx - side * 44 * u, fy - 134 * u), (fx - side * 52 * u, wave)]]
    _pole_sign(ctx, sign_c, MENU_SIGN_SIZE, pole_bottom)
    kid(ctx, fx, fy, u, "girl", arms=arms, mouth="open", **look)
    C.save(s, name)


def category_menu():
    page_arrow("btnNext.png", "right")
    page_arrow("btnPrev.png", "left")
    home_button()
    menu_card("girl1.png", (246, 316), GIRL1_SIZE, GIRL1_CAPTION_AT, (180, 664),
              dict(shirt=P["pink"], bow=P["yellow"], shoes=P["purple"]), grip=476, wave=390, pole_bottom=540)
    menu_card("girl2.png", (680, 345), GIRL2_SIZE, GIRL2_CAPTION_AT, (745, 645),
              dict(shirt=P["teal"], bow=P["red"], shoes=P["orange"], hair=(0.35, 0.2, 0.1)),
              grip=458, wave=372, pole_bottom=520)
    signs = category_signs()
    for p in range(1, 6):
        caption_picture(f"text_1_{p}.png", content.CATEGORIES[2 * p - 1], *MENU_CAPTION_SIZE, sign=signs[2 * p - 1])
    for p in range(1, 5):
        caption_picture(f"text_2_{p}.png", content.CATEGORIES[2 * p], *MENU_CAPTION_SIZE, sign=signs[2 * p])


# ---- activity chooser ----------------------------------------------------------------------------

SUB_LOOKS = {
    1: dict(kind="boy", shirt=P["blue"], pants=P["brown"], shoes=P["red"], u=0.95, x=160),
    2: dict(kind="girl", shirt=P["orange"], shoes=P["pink"], bow=P["purple"], u=0.95, x=158),
    3: dict(kind="boy", shirt=P["green"], pants=P["blue"], shoes=P["yellow"], u=1.12, x=168),
}


def sub_figure(k):
    w, h = SUB_FIG_SIZE
    s, ctx = C.canvas(w, h)
    look = dict(SUB_LOOKS[k])
    u, x = look.pop("u"), look.pop("x")
    cx, cy = SUB_CAPTION_AT[k]
    sign_c = (cx, h - cy)
    fy = h - 8
    ls, rs = (x - 24 * u, fy - 112 * u), (x + 24 * u, fy - 112 * u)
    g1, g2 = fy - 110 * u, fy - 84 * u          # where the hands hold the pole
    arms = ([ls, (x - 40 * u, fy - 96 * u), (cx + 2, g1)],
            [rs, (x + 6 * u, fy - 70 * u), (cx + 2, g2)])
    _pole_sign(ctx, sign_c, SUB_SIGN_SIZE, fy - 40 * u)
    kid(ctx, x, fy, u, arms=arms, mouth="open", **look)
    C.save(s, f"Sub_boy_{k}.png")


def panel(name, label, w=500, h=110, fill=P["saffron"], size=44):
    """A title panel: a bright rounded banner with white outlined words."""
    s, ctx = C.canvas(w, h)
    C.card(ctx, 6, 6, w - 12, h - 18, fill, r=(h - 18) / 2)
    C.rounded_rect(ctx, 15, 14, w - 30, h - 34, (h - 34) / 2)
    C.fill_stroke(ctx, None, stroke=C.lighter(fill, 0.55), width=2.5)
    C.text(ctx, label, w / 2, (h - 12) / 2 + 3, size, WHITE, outline=INK, outline_w=6, max_w=w - 96)
    C.save(s, name)


def chooser():
    for d in (1, 2, 3, 4, 5, 7, 8, 9):
        panel(f"penal_txt_{d}.png", content.CATEGORIES[d])
    for k in (1, 2, 3):
        sub_figure(k)
    signs = chooser_signs()
    for (cat, item), label in sorted(content.ACTIVITY_CAPTIONS.items()):
        caption_picture(f"Sub_text_{cat}_{item}.png", label, *SUB_CAPTION_SIZE, size=30, sign=signs[(cat, item)])


# ---- exit popup ----------------------------------------------------------------------------------

def exit_popup():
    s, ctx = C.canvas(1024, 768)
    ctx.rectangle(0, 0, 1024, 768)
    ctx.set_source_rgba(0.10, 0.08, 0.18, 0.62)
    ctx.fill()
    # a friendly child waving goodbye, on a soft round stage at the left
    C.circle(ctx, 270, 390, 230)
    ctx.set_source_rgba(1.0, 0.96, 0.84, 0.95)
    ctx.fill()
    C.ellipse(ctx, 270, 588, 120, 22)
    ctx.set_source_rgba(0.55, 0.85, 0.35, 1.0)
    ctx.fill()
    fx, fy, u = 270, 590, 2.05
    ls, rs = (fx - 24 * u, fy - 112 * u), (fx + 24 * u, fy - 112 * u)
    arms = ([ls, (fx - 38 * u, fy - 86 * u), (fx - 36 * u, fy - 62 * u)],
            [rs, (fx + 50 * u, fy - 130 * u), (fx + 58 * u, fy - 168 * u)])
    kid(ctx, fx, fy, u, "girl", shirt=P["purple"], shoes=P["pink"], bow=P["yellow"], arms=arms, mouth="open")
    for r in (16, 28):   # little waving marks
        ctx.new_path()
        ctx.arc(fx + 58 * u, fy - 168 * u, r + 14, -0.9, -0.1)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(4)
        ctx.stroke()
    C.save(s, "loading_LandScape_background.png")
    w, h = 720, 96
    t, tctx = C.canvas(w, h)
    C.card(tctx, 6, 6, w - 12, h - 16, P["yellow"], r=36)
    C.text(tctx, content.SCREEN_WORDS["leave_question"], w / 2, (h - 10) / 2, 42, INK, max_w=w - 60)
    C.save(t, "exit_title_3_2.png")
    words = content.SCREEN_WORDS
    for name, label, fill in (("exit_yes.png", words["yes"], P["green"]), ("exit_no.png", words["no"], P["red"]),
                              ("exit_more.png", words["more_apps"], P["blue"])):
        b, bctx = C.canvas(240, 120)
        C.card(bctx, 8, 8, 224, 98, fill, r=44)
        C.text(bctx, label, 120, 56, 46, WHITE, outline=INK, outline_w=6, max_w=190)
        C.save(b, name)


def generate():
    navkar_background()
    menus_background()
    arrow_button("next.png", "right")
    arrow_button("prev.png", "left")
    more_apps_button()
    close_probe()
    start_background()
    app_icon()
    timer_frames()
    loading_word()
    progress_bar()
    title_scene()
    category_menu()
    chooser()
    exit_popup()
