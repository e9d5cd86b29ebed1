"""Puja screen and pilgrimage gallery pictures.

The idol is the shared seated figure drawn at scale 1, so the thirteen places of the nine-limb puja
(figures.PUJA_POINTS) fall on its toes, knees, hands, shoulders, head, throat, chest and navel.
The plate and its flowers are drawn in screen coordinates (common.placed_canvas) so the saffron bowl
lies where the hand dips.
"""
import math

import cairo

import common as C
import figures as F
from common import INK
from content import SCREEN_WORDS, TIRTH_IDOLS, TIRTH_PLACES

# ---- puja screen --------------------------------------------------------------------------------

IDOL_W, IDOL_H = 560, 600          # a little taller than the figure so the halo is not cut
BRASS = (0.93, 0.70, 0.26)
SAFFRON_PASTE = (0.98, 0.55, 0.08)
# The fingertip, from the hand picture's centre (design points, y up). The screen puts the hand's
# centre 90 to 96 points right of a dot and 35 to 53 points above it, upright for a hint and tilted
# 3 degrees to the left while pressing in the demonstration (which lowers the tip about 5 points):
# this tip lands within a dot's width of every dot in both poses.
HAND_TIP = (-94, -42)
PLATE_POINT = (208, 137)           # where the demonstration puts the hand's centre to dip
PRESS_ANGLE = -3.0                 # degrees, clockwise positive: the dip tilts the hand to the left


def _tip_when_tilted(centre, degrees):
    """Where the fingertip is when the hand's centre stands at `centre`, turned by `degrees` (design)."""
    a = math.radians(-degrees)                 # clockwise degrees to a y-up counter-clockwise angle
    tx, ty = HAND_TIP
    return (centre[0] + tx * math.cos(a) - ty * math.sin(a), centre[1] + tx * math.sin(a) + ty * math.cos(a))


# The saffron in the bowl lies under the fingertip at the bottom of the dip, not under the hand's centre.
BOWL = tuple(round(v) for v in _tip_when_tilted(PLATE_POINT, PRESS_ANGLE))


def idol():
    surface, ctx = C.canvas(IDOL_W, IDOL_H)
    # The saffron puja is a Shvetambara practice: its idol has open eyes and the carved lower garment.
    F.seated(ctx, IDOL_W / 2.0, IDOL_H / 2.0, 1.0, F.GOLD_BODY, outline_px=5.0, shvetambara=True)
    C.save(surface, "Prabhelo_swami.png")


DOT_BOX = 64


def dots():
    for name, fill, ring in (("black_Dot.png", (0.14, 0.12, 0.18), (0.45, 0.42, 0.50)),
                             ("Kesar_dot.png", (1.0, 0.60, 0.10), (0.80, 0.38, 0.05))):
        # The dot shows 22 px wide, but its picture (its box, which a tap must hit) is 64 across,
        # so that a small finger finds it.
        surface, ctx = C.canvas(DOT_BOX, DOT_BOX)
        ctx.translate((DOT_BOX - 22) / 2.0, (DOT_BOX - 22) / 2.0)
        C.circle(ctx, 11, 11, 9)
        C.fill_stroke(ctx, fill, ring, 2.0)
        C.circle(ctx, 8.5, 8, 2.6)
        C.fill_stroke(ctx, C.lighter(fill, 0.5), None)
        C.save(surface, name)


def _bowl(ctx, x, y):
    """A small brass bowl of saffron paste; (x, y) is the middle of its mouth in screen pixels."""
    ctx.new_sub_path()
    ctx.move_to(x - 24, y)
    ctx.curve_to(x - 24, y + 18, x - 12, y + 24, x, y + 24)
    ctx.curve_to(x + 12, y + 24, x + 24, y + 18, x + 24, y)
    ctx.close_path()
    C.fill_stroke(ctx, C.darker(BRASS, 0.05), INK, 3.0)
    C.ellipse(ctx, x, y, 24, 7)
    C.fill_stroke(ctx, C.lighter(BRASS, 0.3), INK, 3.0)
    C.ellipse(ctx, x, y + 1, 18, 4.5)
    C.fill_stroke(ctx, SAFFRON_PASTE, None)


def plate():
    cx, cy = 129, 70
    surface, ctx = C.placed_canvas(cx, cy, 256, 140)
    sy = C.screen_y
    px, py = 128, sy(58)
    C.shadow(ctx, lambda: C.ellipse(ctx, px, py + 2, 120, 48), dy=4)
    C.ellipse(ctx, px, py, 121, 50)
    C.fill_stroke(ctx, C.darker(BRASS, 0.12), INK, 4.0)
    C.ellipse(ctx, px, py - 2, 102, 38)
    g = cairo.RadialGradient(px - 30, py - 14, 10, px, py, 110)
    g.add_color_stop_rgb(0, *C.lighter(BRASS, 0.45))
    g.add_color_stop_rgb(1, *BRASS)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    for i in range(18):
        a = i * math.pi / 9
        C.circle(ctx, px + math.cos(a) * 112, py + math.sin(a) * 44, 2.6)
        C.fill_stroke(ctx, C.lighter(BRASS, 0.5), None)
    # A little heap of rice, then the bowl at the back right.
    C.ellipse(ctx, 44, sy(66), 20, 9)
    C.fill_stroke(ctx, (0.99, 0.98, 0.93), INK, 2.5)
    rng = C.rng("puja_Plate.png")
    for _ in range(10):
        C.ellipse(ctx, 44 + rng.uniform(-14, 14), sy(66) + rng.uniform(-5, 4), 2.2, 1.2)
        C.fill_stroke(ctx, (0.85, 0.82, 0.72), None)
    _bowl(ctx, BOWL[0], sy(BOWL[1]))
    C.save(surface, "puja_Plate.png")


def _flower(ctx, cx, cy, petals, r, petal_r, fill, centre, rot=0.0):
    for k in range(petals):
        a = rot + k * 2 * math.pi / petals
        C.circle(ctx, cx + math.cos(a) * r, cy + math.sin(a) * r, petal_r)
        C.fill_stroke(ctx, fill, INK, 2.5)
    C.circle(ctx, cx, cy, r * 0.8)
    C.fill_stroke(ctx, centre, INK, 2.5)


def flowers():
    # 1: marigold, 2: yellow five-petal flower, 3: the pink offering flower with a leaf.
    s, ctx = C.canvas(60, 60)
    _flower(ctx, 30, 30, 12, 15, 9, (1.0, 0.55, 0.10), (0.95, 0.45, 0.05))
    _flower(ctx, 30, 30, 8, 8, 6.5, (1.0, 0.70, 0.20), (0.90, 0.40, 0.05), 0.4)
    C.save(s, "Flower_1.png")
    s, ctx = C.canvas(60, 60)
    _flower(ctx, 30, 30, 5, 12, 11, (1.0, 0.88, 0.30), (0.95, 0.55, 0.15), -math.pi / 2)
    C.save(s, "Flower_2.png")
    # The offering flower is dragged by a child: its picture is 64 across, the drawing as the others.
    s, ctx = C.canvas(64, 64)
    ctx.translate(2, 2)
    ctx.save()
    ctx.translate(44, 42)
    ctx.rotate(0.6)
    C.ellipse(ctx, 0, 0, 13, 6)
    ctx.restore()
    C.fill_stroke(ctx, (0.35, 0.72, 0.35), INK, 2.5)
    _flower(ctx, 27, 28, 6, 11, 10, (1.0, 0.50, 0.66), (1.0, 0.85, 0.30), -math.pi / 2)
    C.save(s, "Flower_3.png")


def hand():
    """The right hand seen from its back, reaching in from the upper right: the ring finger (anamika)
    stretched out with saffron on its tip, as the saffron puja is done. The little finger curls above
    it and the middle and index fingers below it, towards the thumb, so the stretched one is plainly the
    fourth finger and not the pointing one."""
    w, h = 220, 140
    surface, ctx = C.canvas(w, h)
    skin = C.PALETTE["skin"]
    sleeve = (1.0, 0.66, 0.20)
    tip = (w / 2.0 + HAND_TIP[0], h / 2.0 - HAND_TIP[1])      # pixel (16, 112)
    knuckle = (80, 92)
    ux, uy = tip[0] - knuckle[0], tip[1] - knuckle[1]
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    nx, ny = uy, -ux                       # across the finger, towards the thumb side (down)
    fw = 15.0
    end = (tip[0] - ux * (fw / 2.0 + 3.0), tip[1] - uy * (fw / 2.0 + 3.0))
    # Forearm reaching in from the upper right, ending in a rounded sleeve inside the picture.
    C.thick_line(ctx, [(178, 44), (116, 76)], 38, skin, INK, 3.5)
    C.thick_line(ctx, [(168, 50), (190, 38)], 50, sleeve, INK, 3.5)
    C.thick_line(ctx, [(160, 30), (174, 62)], 6, C.darker(sleeve, 0.2), None, 0)
    # The back of the hand.
    C.ellipse(ctx, 108, 88, 34, 26)
    C.fill_stroke(ctx, skin, INK, 3.5)

    def curled(across, length, width):
        """A finger folded under the palm: its bent middle part shows at the palm's front edge."""
        bx, by = knuckle[0] + nx * across, knuckle[1] + ny * across
        C.thick_line(ctx, [(bx + ux * 6, by + uy * 6), (bx - ux * (length - 6), by - uy * (length - 6))],
                     width, skin, INK, 3.0)

    # The little finger folded on the far side of the ring finger, the middle and index fingers on the
    # thumb's side, then the thumb tucked along the palm's lower edge.
    curled(-15, 18, 11)
    curled(15, 20, 13)
    curled(28, 20, 13)
    C.thick_line(ctx, [(128, 108), (100, 116)], 12, skin, INK, 3.0)
    # The ring finger: outline, skin, then the saffron tip inside it, and its two joint creases.
    C.thick_line(ctx, [(knuckle[0] - ux * 14, knuckle[1] - uy * 14), end], fw + 6.0, INK, None, 0)
    C.thick_line(ctx, [(knuckle[0] - ux * 14, knuckle[1] - uy * 14), end], fw, skin, None, 0)
    seg = 12.0
    C.thick_line(ctx, [(end[0] - ux * seg, end[1] - uy * seg), end], fw, SAFFRON_PASTE, None, 0)
    for along in (18, 38):
        px, py = knuckle[0] + ux * along, knuckle[1] + uy * along
        C.thick_line(ctx, [(px - nx * 4, py - ny * 4), (px + nx * 4, py + ny * 4)], 1.8, C.darker(skin, 0.35),
                     None, 0)
    C.save(surface, "Hand_puja.png")


def _bulb(ctx, cx, cy):
    glass = (1.0, 0.93, 0.45)
    ctx.new_sub_path()
    ctx.arc(cx, cy - 8, 20, math.pi * 0.8, math.pi * 2.2)
    ctx.line_to(cx + 9, cy + 18)
    ctx.line_to(cx - 9, cy + 18)
    ctx.close_path()
    C.fill_stroke(ctx, glass, INK, 3.5)
    C.rounded_rect(ctx, cx - 10, cy + 17, 20, 12, 4)
    C.fill_stroke(ctx, (0.70, 0.70, 0.76), INK, 3.0)
    C.thick_line(ctx, [(cx - 6, cy + 4), (cx, cy - 6), (cx + 6, cy + 4)], 2.5, (0.95, 0.55, 0.10), None, 0)
    for a in (-2.4, -1.57, -0.74):
        C.thick_line(ctx, [(cx + math.cos(a) * 26, cy - 8 + math.sin(a) * 26),
                           (cx + math.cos(a) * 33, cy - 8 + math.sin(a) * 33)], 3, C.WHITE, INK, 2.0)


def buttons():
    size = 112
    s, ctx = C.canvas(size, size)
    C.round_button(ctx, 56, 54, 50, C.PALETTE["yellow"])
    _bulb(ctx, 56, 40)
    C.text(ctx, SCREEN_WORDS["hint"], 56, 86, 20, INK)
    C.save(s, "hint.png")
    s, ctx = C.canvas(size, size)
    C.round_button(ctx, 56, 54, 50, C.PALETTE["green"])
    ctx.new_sub_path()
    ctx.move_to(44, 30)
    ctx.line_to(80, 54)
    ctx.line_to(44, 78)
    ctx.close_path()
    C.fill_stroke(ctx, C.WHITE, INK, 4.0)
    C.save(s, "play.png")


# ---- pilgrimage gallery: scene elements (scene pixels, y down) -----------------------------------

SCENE_W, SCENE_H = 480, 296
MARBLE = (0.98, 0.96, 0.92)
SANDSTONE = (0.92, 0.70, 0.52)
FLAG = (0.92, 0.24, 0.22)


def _sky(ctx, top, bottom):
    C.vertical_gradient(ctx, 0, SCENE_H, top, bottom)
    ctx.rectangle(0, 0, SCENE_W, SCENE_H)
    ctx.fill()


def _sun(ctx, x, y, r=22):
    C.circle(ctx, x, y, r)
    C.fill_stroke(ctx, (1.0, 0.86, 0.35), (0.96, 0.62, 0.18), 3.0)


def _cloud(ctx, x, y, s=1.0):
    for dx, dy, r in ((0, 0, 14), (16, -6, 17), (34, 0, 13), (17, 4, 14)):
        C.circle(ctx, x + dx * s, y + dy * s, r * s)
    C.fill_stroke(ctx, (1, 1, 1), None)


def _hill(ctx, pts, fill, base=SCENE_H + 10):
    """A hill through the top points pts (left to right), closed along the bottom."""
    ctx.new_sub_path()
    ctx.move_to(pts[0][0], base)
    ctx.line_to(*pts[0])
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        mx = (x0 + x1) / 2.0
        ctx.curve_to(mx, y0, mx, y1, x1, y1)
    ctx.line_to(pts[-1][0], base)
    ctx.close_path()
    C.fill_stroke(ctx, fill, INK, 3.0)


def _ground(ctx, y, fill=(0.52, 0.80, 0.38)):
    ctx.rectangle(-4, y, SCENE_W + 8, SCENE_H - y + 8)
    C.fill_stroke(ctx, fill, INK, 3.0)


def _tree(ctx, x, y, r=14, fill=(0.30, 0.66, 0.30)):
    C.thick_line(ctx, [(x, y), (x, y - r)], r * 0.35, C.PALETTE["brown"], INK, 2.0)
    C.circle(ctx, x, y - r * 1.4, r)
    C.fill_stroke(ctx, fill, INK, 2.5)


def _flag(ctx, x, y, s):
    C.thick_line(ctx, [(x, y), (x, y - 16 * s)], 1.2 * s, INK, None, 0)
    ctx.new_sub_path()
    ctx.move_to(x, y - 16 * s)
    ctx.line_to(x + 12 * s, y - 12.5 * s)
    ctx.line_to(x, y - 9 * s)
    ctx.close_path()
    C.fill_stroke(ctx, FLAG, INK, 1.2 * s)


def _shikhara(ctx, x, base, w, h, fill, lw):
    """A curved temple tower standing on (x, base), with its ribbed cap and finial."""
    ctx.new_sub_path()
    ctx.move_to(x - w / 2, base)
    ctx.curve_to(x - w / 2, base - h * 0.55, x - w * 0.22, base - h * 0.9, x - w * 0.12, base - h)
    ctx.line_to(x + w * 0.12, base - h)
    ctx.curve_to(x + w * 0.22, base - h * 0.9, x + w / 2, base - h * 0.55, x + w / 2, base)
    ctx.close_path()
    C.fill_stroke(ctx, fill, INK, lw)
    for k in (0.3, 0.6):
        yy = base - h * k
        half = w / 2 * (1 - k * 0.55)
        ctx.move_to(x - half, yy)
        ctx.line_to(x + half, yy)
        ctx.set_source_rgb(*C.darker(fill, 0.2))
        ctx.set_line_width(lw * 0.6)
        ctx.stroke()
    C.ellipse(ctx, x, base - h - w * 0.05, w * 0.2, w * 0.08)
    C.fill_stroke(ctx, fill, INK, lw * 0.8)
    C.circle(ctx, x, base - h - w * 0.18, w * 0.07)
    C.fill_stroke(ctx, C.PALETTE["gold"], INK, lw * 0.7)


def temple(ctx, x, base, s=1.0, fill=MARBLE, towers=1, dome=True, flag=True):
    """A temple: plinth, pillared hall with a dome, and one or more towers. s=1 is about 90 px wide."""
    lw = max(1.2, 2.6 * min(1.0, s))
    w = 90 * s
    C.rounded_rect(ctx, x - w / 2 - 4 * s, base - 8 * s, w + 8 * s, 8 * s, 2 * s)
    C.fill_stroke(ctx, C.darker(fill, 0.12), INK, lw)
    hall_w, hall_h = w * 0.55, 26 * s
    hx = x - w * 0.2
    ctx.rectangle(hx - hall_w / 2, base - 8 * s - hall_h, hall_w, hall_h)
    C.fill_stroke(ctx, fill, INK, lw)
    for k in range(4):
        px = hx - hall_w / 2 + hall_w * (k + 0.5) / 4
        C.rounded_rect(ctx, px - 3 * s, base - 8 * s - hall_h + 7 * s, 6 * s, hall_h - 7 * s, 3 * s)
        C.fill_stroke(ctx, C.darker(fill, 0.28), None)
    if dome:
        ctx.new_sub_path()
        ctx.arc(hx, base - 8 * s - hall_h, hall_w * 0.36, math.pi, 2 * math.pi)
        ctx.close_path()
        C.fill_stroke(ctx, fill, INK, lw)
    main_x = x + w * 0.22
    tw, th = w * 0.5, 70 * s
    if towers >= 3:
        for dx in (-0.22, 0.22):
            _shikhara(ctx, main_x + w * dx, base - 8 * s, tw * 0.6, th * 0.62, fill, lw)
    _shikhara(ctx, main_x, base - 8 * s, tw, th, fill, lw)
    ctx.rectangle(main_x - tw / 2, base - 8 * s - 12 * s, tw, 12 * s)
    C.fill_stroke(ctx, C.darker(fill, 0.06), INK, lw)
    C.rounded_rect(ctx, main_x - 5 * s, base - 8 * s - 11 * s, 10 * s, 11 * s, 4 * s)
    C.fill_stroke(ctx, (0.45, 0.28, 0.20), None)
    if flag:
        _flag(ctx, main_x, base - 8 * s - th - tw * 0.22, s)


def shrine(ctx, x, base, s=1.0, fill=MARBLE):
    """A small domed pavilion on a peak (a tonk)."""
    lw = max(1.2, 2.4 * min(1.0, s))
    ctx.rectangle(x - 12 * s, base - 14 * s, 24 * s, 14 * s)
    C.fill_stroke(ctx, fill, INK, lw)
    ctx.new_sub_path()
    ctx.arc(x, base - 14 * s, 12 * s, math.pi, 2 * math.pi)
    ctx.close_path()
    C.fill_stroke(ctx, fill, INK, lw)
    _flag(ctx, x, base - 26 * s, s * 0.8)


def steps(ctx, pts, w=6):
    C.thick_line(ctx, pts, w, (0.95, 0.90, 0.78), INK, 1.6)


def lake(ctx, y0, y1, x0=-4, x1=SCENE_W + 4, fill=(0.40, 0.70, 0.95)):
    C.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 10)
    C.fill_stroke(ctx, fill, INK, 3.0)
    rng = C.rng("lake%d%d" % (y0, x0))
    for _ in range(7):
        x = rng.uniform(x0 + 20, x1 - 40)
        y = rng.uniform(y0 + 8, y1 - 6)
        C.thick_line(ctx, [(x, y), (x + 18, y)], 2, (0.80, 0.92, 1.0), None, 0)


def lotus_pads(ctx, pts):
    for x, y in pts:
        C.ellipse(ctx, x, y, 11, 4)
        C.fill_stroke(ctx, (0.30, 0.65, 0.35), INK, 1.6)
        C.circle(ctx, x + 2, y - 4, 4)
        C.fill_stroke(ctx, (1.0, 0.60, 0.72), INK, 1.4)


def pillar(ctx, x, base, h, fill=MARBLE):
    w = 14
    ctx.rectangle(x - w / 2, base - h, w, h)
    C.fill_stroke(ctx, fill, INK, 2.2)
    C.rounded_rect(ctx, x - 12, base - 8, 24, 8, 2)
    C.fill_stroke(ctx, C.darker(fill, 0.1), INK, 2.2)
    shrine(ctx, x, base - h, 0.8, fill)


def _many_temples(ctx, pts, rng, fill=MARBLE, s=(0.34, 0.5)):
    for x, y in pts:
        temple(ctx, x, y, rng.uniform(*s), fill, towers=1, dome=rng.random() < 0.6)


# ---- the sixteen places ------------------------------------------------------------------------

DAY = ((0.50, 0.78, 1.0), (0.86, 0.95, 1.0))
WARM = ((0.98, 0.76, 0.55), (1.0, 0.93, 0.78))


def scene_shatrunjaya(ctx, rng):
    _sky(ctx, *DAY)
    _sun(ctx, 420, 50)
    _cloud(ctx, 60, 50)
    _hill(ctx, [(-10, 230), (90, 150), (230, 92), (370, 140), (490, 210)], (0.62, 0.74, 0.42))
    steps(ctx, [(150, 300), (200, 250), (160, 210), (220, 170), (200, 130), (230, 108)])
    _many_temples(ctx, [(150, 128), (190, 110), (285, 110), (325, 128), (245, 100)], rng)
    temple(ctx, 236, 104, 0.75, MARBLE, towers=3)
    for x in (40, 70, 400, 440):
        _tree(ctx, x, 280)


def scene_girnar(ctx, rng):
    _sky(ctx, *DAY)
    _cloud(ctx, 380, 40)
    _hill(ctx, [(-10, 260), (60, 180), (150, 60), (220, 150), (300, 40), (380, 160), (490, 220)],
          (0.62, 0.56, 0.50))
    _hill(ctx, [(-10, 280), (120, 230), (260, 210), (490, 260)], (0.50, 0.72, 0.40))
    steps(ctx, [(210, 300), (250, 250), (220, 210), (262, 170), (240, 130), (280, 90), (300, 50)], 5)
    temple(ctx, 200, 210, 0.7, MARBLE, towers=3)
    _many_temples(ctx, [(140, 222), (280, 206)], rng)
    shrine(ctx, 300, 44, 0.8)
    shrine(ctx, 150, 64, 0.7)


def scene_sammed(ctx, rng):
    _sky(ctx, (0.62, 0.80, 1.0), (0.92, 0.96, 1.0))
    peaks = [(-10, 200), (40, 120), (95, 150), (150, 90), (205, 140), (260, 60), (320, 130), (380, 95),
             (430, 140), (490, 120)]
    _hill(ctx, peaks, (0.36, 0.62, 0.36))
    for x, y in peaks[1:-1:2]:
        shrine(ctx, x, y + 2, 0.75)
    shrine(ctx, 260, 62, 1.0)
    _hill(ctx, [(-10, 260), (140, 220), (320, 240), (490, 210)], (0.44, 0.72, 0.40))
    for k in range(12):
        _tree(ctx, 20 + k * 40, 290 - (k % 3) * 8, 11, (0.24, 0.56, 0.28))


def scene_pavapuri(ctx, rng):
    _sky(ctx, *WARM)
    _sun(ctx, 80, 60, 26)
    _ground(ctx, 150)
    lake(ctx, 160, 290, 20, 460)
    lotus_pads(ctx, [(60, 200), (110, 255), (360, 205), (410, 260), (320, 270), (150, 185)])
    steps(ctx, [(10, 220), (210, 220)], 10)
    C.rounded_rect(ctx, 200, 196, 110, 30, 6)
    C.fill_stroke(ctx, MARBLE, INK, 2.6)
    temple(ctx, 258, 198, 0.9, MARBLE, towers=1)


def scene_rajgir(ctx, rng):
    _sky(ctx, *DAY)
    _cloud(ctx, 220, 40)
    tops = [(40, 140), (130, 110), (240, 90), (350, 115), (440, 145)]
    _hill(ctx, [(-10, 200)] + tops + [(490, 200)], (0.56, 0.70, 0.42))
    for x, y in tops:
        shrine(ctx, x, y + 2, 0.8)
    _ground(ctx, 240)
    for x in (30, 90, 390, 450):
        _tree(ctx, x, 284)
    temple(ctx, 240, 280, 0.6, MARBLE)


def scene_ranakpur(ctx, rng):
    _sky(ctx, *DAY)
    _hill(ctx, [(-10, 170), (100, 120), (220, 150), (330, 110), (490, 150)], (0.50, 0.66, 0.44))
    _ground(ctx, 235)
    C.rounded_rect(ctx, 60, 220, 360, 20, 4)
    C.fill_stroke(ctx, C.darker(MARBLE, 0.1), INK, 2.6)
    for x, s in ((100, 0.6), (380, 0.6), (170, 0.8), (310, 0.8)):
        temple(ctx, x, 222, s, MARBLE, towers=1, dome=True, flag=False)
    temple(ctx, 240, 222, 1.1, MARBLE, towers=3)
    for x in (30, 450):
        _tree(ctx, x, 290, 16)


def scene_dilwara(ctx, rng):
    _sky(ctx, *DAY)
    _hill(ctx, [(-10, 140), (120, 100), (260, 130), (390, 90), (490, 120)], (0.36, 0.60, 0.38))
    _ground(ctx, 220, (0.46, 0.74, 0.40))
    for k in range(10):
        _tree(ctx, 10 + k * 52, 222, 14, (0.26, 0.56, 0.30))
    C.rounded_rect(ctx, 70, 228, 340, 40, 4)
    C.fill_stroke(ctx, MARBLE, INK, 2.6)
    for x in (120, 240, 360):
        temple(ctx, x, 232, 0.62, MARBLE, towers=1, dome=True)
    for k in range(9):
        ctx.rectangle(82 + k * 37, 240, 14, 22)
        C.fill_stroke(ctx, C.darker(MARBLE, 0.25), None)


def scene_shravanabelagola(ctx, rng):
    _sky(ctx, *DAY)
    _sun(ctx, 410, 50)
    _hill(ctx, [(-10, 250), (100, 190), (200, 150), (300, 150), (380, 200), (490, 240)], (0.72, 0.70, 0.66))
    steps(ctx, [(120, 300), (160, 250), (140, 215), (190, 180), (210, 160)], 6)
    F.standing_fit(ctx, 196, 6, 96, 150, outline_px=2.2)
    lake(ctx, 262, 296, 280, 470)
    for x in (40, 80):
        _tree(ctx, x, 290)


def scene_taranga(ctx, rng):
    _sky(ctx, *WARM)
    _hill(ctx, [(-10, 180), (90, 130), (200, 170), (300, 110), (400, 150), (490, 120)], (0.70, 0.58, 0.44))
    _ground(ctx, 230, (0.58, 0.76, 0.42))
    # The tall temple with its many stepped roofs.
    base, x = 232, 240
    C.rounded_rect(ctx, x - 80, base - 12, 160, 12, 3)
    C.fill_stroke(ctx, C.darker(SANDSTONE, 0.1), INK, 2.6)
    for k in range(5):
        w = 130 - k * 22
        y = base - 12 - (k + 1) * 26
        ctx.rectangle(x - w / 2, y, w, 26)
        C.fill_stroke(ctx, SANDSTONE if k % 2 == 0 else C.lighter(SANDSTONE, 0.3), INK, 2.4)
    _shikhara(ctx, x, base - 12 - 130, 40, 40, SANDSTONE, 2.4)
    _flag(ctx, x, base - 12 - 178, 1.0)
    for xx in (60, 420):
        _tree(ctx, xx, 280, 16)


def scene_shankheshwar(ctx, rng):
    _sky(ctx, *DAY)
    _cloud(ctx, 70, 40)
    _cloud(ctx, 360, 60, 0.8)
    _ground(ctx, 210, (0.86, 0.78, 0.56))
    C.rounded_rect(ctx, 40, 180, 400, 70, 6)
    C.fill_stroke(ctx, (0.96, 0.88, 0.72), INK, 2.6)
    for x in (110, 370):
        temple(ctx, x, 196, 0.55, MARBLE, towers=1, flag=False)
    temple(ctx, 240, 200, 1.15, MARBLE, towers=3)
    for k in range(4):
        ctx.rectangle(200 - k * 6, 212 + k * 9, 80 + k * 12, 9)
        C.fill_stroke(ctx, (0.98, 0.94, 0.86), INK, 1.6)


def scene_kundalpur(ctx, rng):
    _sky(ctx, *WARM)
    _hill(ctx, [(-10, 230), (60, 150), (200, 110), (330, 120), (440, 160), (490, 220)], (0.66, 0.62, 0.46))
    _many_temples(ctx, [(60, 160), (100, 140), (150, 124), (300, 120), (350, 126), (400, 146), (430, 160)], rng,
                  s=(0.28, 0.4))
    temple(ctx, 230, 118, 1.0, (0.96, 0.80, 0.62), towers=3)
    lake(ctx, 236, 296)


def scene_champapuri(ctx, rng):
    _sky(ctx, *DAY)
    _ground(ctx, 220)
    temple(ctx, 260, 226, 1.2, MARBLE, towers=3)
    for x in (70, 430):
        pillar(ctx, x, 250, 150, (0.96, 0.86, 0.72))
    for x in (140, 390):
        _tree(ctx, x, 276, 14)


def scene_hastinapur(ctx, rng):
    _sky(ctx, *DAY)
    _ground(ctx, 170)
    C.ellipse(ctx, 240, 236, 220, 52)
    C.fill_stroke(ctx, (0.40, 0.70, 0.95), INK, 3.0)
    C.ellipse(ctx, 240, 232, 150, 34)
    C.fill_stroke(ctx, (0.55, 0.80, 0.45), INK, 2.6)
    # The tall tower in the middle of the round island.
    x, base = 240, 236
    for k in range(4):
        w = 56 - k * 10
        ctx.rectangle(x - w / 2, base - 40 - k * 40, w, 42)
        C.fill_stroke(ctx, (0.96, 0.90, 0.80) if k % 2 == 0 else (1.0, 0.82, 0.62), INK, 2.4)
    shrine(ctx, x, base - 160, 0.9)
    temple(ctx, 80, 178, 0.6, MARBLE)
    temple(ctx, 400, 178, 0.6, MARBLE)


def scene_ayodhya(ctx, rng):
    _sky(ctx, *WARM)
    _sun(ctx, 400, 70, 24)
    _ground(ctx, 190)
    temple(ctx, 180, 196, 1.1, MARBLE, towers=3)
    # Steps going down to the river.
    for k in range(4):
        ctx.rectangle(-4, 214 + k * 8, SCENE_W + 8, 8)
        C.fill_stroke(ctx, (0.92, 0.82, 0.66), INK, 1.6)
    lake(ctx, 246, 300)
    for x in (360, 430):
        _tree(ctx, x, 196, 16)


def scene_mahavirji(ctx, rng):
    _sky(ctx, *DAY)
    _cloud(ctx, 380, 40)
    _ground(ctx, 220, (0.50, 0.78, 0.40))
    temple(ctx, 240, 226, 1.25, (0.90, 0.48, 0.38), towers=3)
    for x in (90, 390):
        temple(ctx, x, 226, 0.5, (0.98, 0.86, 0.80), towers=1, dome=True, flag=False)
    for k in range(8):
        C.ellipse(ctx, 40 + k * 58, 262, 20, 8)
        C.fill_stroke(ctx, (0.96, 0.50, 0.60) if k % 2 else (1.0, 0.80, 0.30), INK, 1.8)


def scene_kesariyaji(ctx, rng):
    _sky(ctx, *WARM)
    _hill(ctx, [(-10, 160), (120, 110), (250, 150), (360, 100), (490, 140)], (0.70, 0.60, 0.46))
    _ground(ctx, 230, (0.62, 0.76, 0.42))
    temple(ctx, 250, 216, 1.0, MARBLE, towers=3)
    ctx.rectangle(40, 210, 400, 40)
    C.fill_stroke(ctx, (0.96, 0.86, 0.70), INK, 2.6)
    ctx.rectangle(208, 186, 84, 64)
    C.fill_stroke(ctx, (0.96, 0.80, 0.58), INK, 2.6)
    F.arch(ctx, 232, 206, 36, 44)
    C.fill_stroke(ctx, (0.55, 0.32, 0.20), INK, 2.2)
    for x in (214, 286):
        shrine(ctx, x, 186, 0.6, (0.96, 0.80, 0.58))
    for x in (60, 420):
        _flag(ctx, x, 210, 1.4)


SCENES = [scene_shatrunjaya, scene_girnar, scene_sammed, scene_pavapuri, scene_rajgir, scene_ranakpur,
          scene_dilwara, scene_shravanabelagola, scene_taranga, scene_shankheshwar, scene_kundalpur,
          scene_champapuri, scene_hastinapur, scene_ayodhya, scene_mahavirji, scene_kesariyaji]

MAHAVIRJI_STONE = (0.82, 0.44, 0.32)

# The idol shown beside each place: (body colour, snake hood, standing figure, Shvetambara idol); its label is
# TIRTH_IDOLS'. The temples kept by Shvetambara Jains (Shatrunjaya, Girnar's Neminatha, Ranakpur, Dilwara,
# Taranga, Shankheshwar) show their idols with open eyes and the carved lower garment; the others as they are
# shared or kept by Digambara Jains, with lowered eyes.
MURTIS = [
    (F.GOLD_BODY, False, False, True),
    (F.DARK_BODY, False, False, True),
    (F.GREEN_BODY, True, False, False),
    (F.GOLD_BODY, False, False, False),
    (F.DARK_BODY, False, False, False),
    (F.GOLD_BODY, False, False, True),
    (F.GOLD_BODY, False, False, True),
    (None, False, True, False),
    (F.GOLD_BODY, False, False, True),
    (F.GREEN_BODY, True, False, True),
    (F.GOLD_BODY, False, False, False),
    (F.RED_BODY, False, False, False),
    (F.GOLD_BODY, False, False, False),
    (F.GOLD_BODY, False, False, False),
    (MAHAVIRJI_STONE, False, False, False),     # the idol of Shri Mahavirji is of reddish stone
    (F.DARK_BODY, False, False, False),
]

PHOTO_W, PHOTO_H = 520, 400
MURTI_W, MURTI_H = 250, 330


def photo(number):
    w, h = PHOTO_W, PHOTO_H
    surface, ctx = C.canvas(w, h)
    frame = (0.72, 0.46, 0.26)
    C.card(ctx, 4, 4, w - 8, h - 14, frame, r=22)
    C.rounded_rect(ctx, 16, 16, w - 32, h - 38, 12)
    C.fill_stroke(ctx, (1.0, 0.98, 0.93), INK, 2.5)
    sx, sy = 20, 20
    ctx.save()
    C.rounded_rect(ctx, sx, sy, SCENE_W, SCENE_H, 8)
    ctx.clip()
    ctx.translate(sx, sy)
    SCENES[number - 1](ctx, C.rng("Tirth_photo_%d" % number))
    ctx.restore()
    C.rounded_rect(ctx, sx, sy, SCENE_W, SCENE_H, 8)
    C.fill_stroke(ctx, None, INK, 3.0)
    name, where = TIRTH_PLACES[number - 1]
    lw, lh = 330, 56
    lx, ly = (w - lw) / 2.0, sy + SCENE_H + 2
    C.shadow(ctx, lambda: C.rounded_rect(ctx, lx, ly, lw, lh, 16), dy=3)
    C.rounded_rect(ctx, lx, ly, lw, lh, 16)
    C.fill_stroke(ctx, C.PALETTE["yellow"], INK, 3.5)
    C.text(ctx, name, w / 2.0, ly + 21, 28, INK, max_w=lw - 24)
    C.text(ctx, where, w / 2.0, ly + 44, 15, (0.35, 0.28, 0.40), max_w=lw - 24)
    C.save(surface, "Tirth_photo_%d.png" % number)


def murti(number):
    """The place's idol in an arched niche. The round top keeps its corners empty: the more-apps
    button stands just above and to the right of this picture."""
    w, h = MURTI_W, MURTI_H
    surface, ctx = C.canvas(w, h)
    stone = (0.94, 0.86, 0.72)
    C.shadow(ctx, lambda: F.arch(ctx, 4, 4, w - 8, h - 12), dy=5)
    F.arch(ctx, 4, 4, w - 8, h - 12)
    C.fill_stroke(ctx, stone, INK, 4.0)
    F.arch(ctx, 22, 22, w - 44, h - 92)
    g = cairo.LinearGradient(0, 22, 0, h - 70)
    g.add_color_stop_rgb(0, 1.0, 0.94, 0.88)
    g.add_color_stop_rgb(1, 0.95, 0.78, 0.68)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.0)
    ctx.stroke()
    body, hood, standing, shvetambara = MURTIS[number - 1]
    label = TIRTH_IDOLS[number - 1][0]
    if standing:
        F.standing_fit(ctx, 40, 30, w - 80, h - 112, outline_px=2.6)
    else:
        F.seated_fit(ctx, 30, 46 if not hood else 34, w - 60, h - 130 if not hood else h - 118, body, hood,
                     outline_px=2.6, shvetambara=shvetambara)
    lw_, lh = w - 40, 46
    C.rounded_rect(ctx, 20, h - 64, lw_, lh, 14)
    C.fill_stroke(ctx, C.PALETTE["yellow"], INK, 3.5)
    C.text(ctx, label, w / 2.0, h - 41, 26, INK, max_w=lw_ - 20)
    C.save(surface, "tirth_murti_%d.png" % number)


def generate():
    idol()
    dots()
    plate()
    flowers()
    hand()
    buttons()
    for n in range(1, len(TIRTH_PLACES) + 1):
        photo(n)
        murti(n)
