"""Navkar learning and matching: line cards, the match game's panels, pieces and level data, balloons and
the cheering particle bursts."""
import math
import os
import plistlib

import cairo

import common as C
from common import INK, PALETTE as P, WHITE
import content
import shell_menus as S

# Each line cut into pieces: words, and long words into syllable groups that keep their sense (the
# stem whole, the ending -णं or a doubled consonant's cluster a piece of its own, as a teacher would cut
# "पाव" · "प्प" · "णासणो"), never a cut that leaves a piece reading as another word ("आय"). A child
# drags the pieces back into their places; joined, they spell the line again.
PIECES = [
    [["णमो"], ["अरि", "हंताणं"]],
    [["णमो"], ["सिद्धा", "णं"]],
    [["णमो"], ["आयरिया", "णं"]],
    [["णमो"], ["उव", "ज्झाया", "णं"]],
    [["णमो"], ["लोए"], ["सव्व"], ["साहूणं"]],
    [["एसो"], ["पंच"], ["णमो", "क्कारो"]],
    [["सव्व"], ["पाव", "प्प", "णासणो"]],
    [["मंगला", "णं"], ["च"], ["सव्वे", "सिं"]],
    [["पढमं"], ["हवइ"], ["मंगलं"]],
]

TILE_COLOURS = [C.lighter(c, 0.3) for c in (P["yellow"], P["sky"], P["pink"], P["leaf"], P["orange"], P["purple"])]

# Line cards of the learning screen: centre and the widest the card may be there (clear of the screen
# edge and of the speaker buttons at x 460 and 965, with a small gap).
LEARN_CARDS = [((158, 490), 300), ((158, 390), 300), ((210, 290), 404), ((190, 190), 364),
               ((665, 490), 322), ((708, 390), 408), ((720, 290), 402), ((720, 190), 402),
               ((200, 73), 384)]
CARD_H = 84

LINE_PANEL = (518, 389, 820, 100)     # centre x, y and size of the strip the pieces go into
PIECE_SIZE = 40                       # Devanagari size of a placed piece
PIECE_H = 72
CHOICE_SIZE = 27                      # choice tiles are shown at 1.5x
CHOICE_H = 52
CHOICE_SCALE = 1.5
CHOICE_ROWS = (280, 162)              # y of the two rows of choices
CHOICE_X = (112, 924)                 # the room for choices across the big panel
BIG_PANEL = (518, 326, 848, 460)


def say(ctx, s, cx, cy, size, colour=INK):
    """Text centred on its look: Devanagari glyphs sit high in their line box, so lower them a little
    (one fixed amount per size, so that pieces of one word keep one headline)."""
    dy = 0.15 * size if C.font_for(s) == C.DEVANAGARI_FONT else 0.0
    C.text(ctx, s, cx, cy + dy, size, colour)


def _check_pieces():
    for (deva, _), words in zip(content.NAVKAR_LINES, PIECES):
        assert ["".join(w) for w in words] == deva.split(), (deva, words)
        assert 1 <= sum(len(w) for w in words) <= 14


# ---- learning ------------------------------------------------------------------------------------

def line_card(k):
    (cx, cy), max_w = LEARN_CARDS[k]
    deva, latin = content.NAVKAR_LINES[k]
    probe, pctx = C.canvas(8, 8)
    d_size = C.fit_size(pctx, deva, 34, max_w - 40)
    l_size = C.fit_size(pctx, latin, 21, max_w - 40)
    width = max(C.text_size(pctx, deva, d_size)[0], C.text_size(pctx, latin, l_size)[0]) + 44
    w = int(min(max_w, max(200, width)))
    w += w % 2
    s, ctx = C.canvas(w, CARD_H)
    fill = C.lighter(TILE_COLOURS[k % len(TILE_COLOURS)], 0.6)
    C.card(ctx, 4, 4, w - 8, CARD_H - 12, fill, r=24)
    say(ctx, deva, w / 2, 25, d_size)
    C.text(ctx, latin, w / 2, 59, l_size, C.darker(P["brown"], 0.2))
    C.save(s, f"navkar_penal_text_{k + 1}.png")


def learning():
    S.panel("main_penal_text.png", content.SCREEN_WORDS["navkar_title"], w=420, h=80, size=38)
    s, ctx = C.canvas(380, 34)
    C.text(ctx, content.SCREEN_WORDS["navkar_tap_hint"], 190, 16, 26, INK, outline=WHITE, outline_w=6)
    C.save(s, "tap_navkar_line.png")
    for k in range(9):
        line_card(k)
    S.sound_button()


# ---- match game ----------------------------------------------------------------------------------

def tile(ctx, x, y, w, h, fill, r):
    C.card(ctx, x, y, w, h, fill, r=r, width=3.5)


def piece_picture(name, s, size, h, fill, pad, min_w):
    probe, pctx = C.canvas(8, 8)
    tw, _ = C.text_size(pctx, s, size)
    w = max(min_w, int(tw + 2 * pad))
    w += w % 2
    surf, ctx = C.canvas(w, h)
    tile(ctx, 3, 3, w - 6, h - 10, fill, r=min(18, (h - 10) / 2))
    say(ctx, s, w / 2, (h - 7) / 2, size)
    C.save(surf, name)
    return w


def slot(ctx, x, y, w, h, s, size):
    """An empty place on the line: a dashed outline with the piece's shape faintly inside."""
    C.rounded_rect(ctx, x + 3, y + 3, w - 6, h - 10, 16)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill_preserve()
    ctx.set_source_rgba(*C.darker(P["tan"], 0.25), 1)
    ctx.set_line_width(3)
    ctx.set_dash([10, 7])
    ctx.stroke()
    ctx.set_dash([])
    say(ctx, s, x + w / 2, y + (h - 7) / 2, size, (0.80, 0.76, 0.70))


def layout_choices(widths, rnd):
    """Positions (design points) for the choice tiles: two rows across the lower part of the panel, in a
    shuffled order, evenly spread so that none touch at 1.5x."""
    order = list(range(len(widths)))
    for _ in range(20):
        rnd.shuffle(order)
        if len(order) < 2 or order != sorted(order):
            break
    top_n = (len(order) + 1) // 2
    rows = [order[:top_n], order[top_n:]]
    pos = {}
    for row, y in zip(rows, CHOICE_ROWS):
        if not row:
            continue
        scaled = [widths[i] * CHOICE_SCALE for i in row]
        room = CHOICE_X[1] - CHOICE_X[0]
        gap = (room - sum(scaled)) / (len(row) + 1)
        assert gap >= 16, "choices do not fit"
        x = CHOICE_X[0] + gap
        for i, w in zip(row, scaled):
            pos[i] = (int(round(x + w / 2)), y)
            x += w + gap
    return [pos[i] for i in range(len(widths))]


def match_level(level, data):
    words = PIECES[level - 1]
    flat = [(wi, p) for wi, w in enumerate(words) for p in w]
    fills = [TILE_COLOURS[(level + i) % len(TILE_COLOURS)] for i in range(len(flat))]
    widths = []
    cwidths = []
    for i, ((_, s), fill) in enumerate(zip(flat, fills), start=1):
        widths.append(piece_picture(f"main_text_{level}_{i}.png", s, PIECE_SIZE, PIECE_H, fill, 16, 56))
        cwidths.append(piece_picture(f"navkar_penal_text_{level}_{i}.png", s, CHOICE_SIZE, CHOICE_H, fill, 12, 50))
    # the pieces' places on the line: joined inside a word, a wider gap between words
    gaps = [(6 if flat[i][0] == flat[i - 1][0] else 22) for i in range(1, len(flat))]
    total = sum(widths) + sum(gaps)
    lx, ly, lw, lh = LINE_PANEL
    assert total <= lw - 30, f"line {level} too long for its panel"
    x = lx - total / 2
    main = []
    for i, w in enumerate(widths):
        main.append((int(round(x + w / 2)), ly))
        x += w + (gaps[i] if i < len(gaps) else 0)
    choices = layout_choices(cwidths, C.rng(f"navkar match {level}"))
    # the strip with its empty places
    s, ctx = C.canvas(lw, lh)
    C.card(ctx, 4, 4, lw - 8, lh - 12, P["cream"], r=30)
    left, bottom = lx - lw / 2, ly - lh / 2
    for (mx, my), w, (_, txt) in zip(main, widths, flat):
        px = mx - w / 2 - left
        py = lh - (my - bottom) - PIECE_H / 2
        slot(ctx, px, py, w, PIECE_H, txt, PIECE_SIZE)
    C.save(s, f"Main_txt_in_penal_{level}.png")
    data[f"level_{level}_main"] = {str(i + 1): {"X": x, "Y": y} for i, (x, y) in enumerate(main)}
    data[f"level_{level}_penal"] = {str(i + 1): {"X": x, "Y": y} for i, (x, y) in enumerate(choices)}


def match_panels():
    cx, cy, w, h = BIG_PANEL
    s, ctx = C.canvas(w, h)
    C.card(ctx, 6, 6, w - 12, h - 16, C.lighter(P["saffron"], 0.55), r=40)
    C.rounded_rect(ctx, 22, 22, w - 44, h - 48, 28)
    C.fill_stroke(ctx, (1.0, 0.97, 0.90), stroke=C.darker(P["tan"], 0.1), width=3)
    # small lotus corners, quiet enough for the tiles on top
    for x, y in ((44, 56), (w - 44, 56), (44, h - 40), (w - 44, h - 40)):
        S.lotus(ctx, x, y + 14, 0.45)
    C.save(s, "navkar_penal_bg.png")
    S.panel("match navkar mantra.png", content.SCREEN_WORDS["navkar_match_title"], w=480, h=80, fill=P["purple"], size=36)


def write_plist(name, obj):
    path = os.path.join(C.OUT, name)
    os.makedirs(C.OUT, exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump(obj, f, fmt=plistlib.FMT_XML, sort_keys=True)


def match_game():
    _check_pieces()
    match_panels()
    data = {}
    for level in range(1, 10):
        match_level(level, data)
    write_plist("GetData.plist", {"Image": data})


# ---- balloons ------------------------------------------------------------------------------------

BALLOON_COLOURS = [P["red"], P["blue"], P["green"], P["yellow"]]
BALLOON_SIZE = (110, 160)


def balloon_body(ctx, fill, sx=1.0, sy=1.0):
    cx, cy = 55, 62
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(sx, sy)
    ctx.new_path()
    ctx.move_to(0, -54)
    ctx.curve_to(34, -54, 48, -26, 46, 2)
    ctx.curve_to(44, 30, 20, 52, 0, 56)
    ctx.curve_to(-20, 52, -44, 30, -46, 2)
    ctx.curve_to(-48, -26, -34, -54, 0, -54)
    ctx.close_path()
    ctx.restore()
    C.fill_stroke(ctx, fill)
    C.ellipse(ctx, cx - 20 * sx, cy - 26 * sy, 8 * sx, 14 * sy)   # shine
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def balloon(k):
    fill = BALLOON_COLOURS[k]
    s, ctx = C.canvas(*BALLOON_SIZE)
    ctx.new_path()   # the string
    ctx.move_to(55, 124)
    ctx.curve_to(45, 136, 66, 146, 54, 158)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    balloon_body(ctx, fill)
    ctx.new_path()   # the knot
    ctx.move_to(55, 117)
    ctx.line_to(62, 126)
    ctx.line_to(48, 126)
    ctx.close_path()
    C.fill_stroke(ctx, fill, width=3)
    C.save(s, f"balloon{k + 1}.png")
    for f in range(1, 6):
        burst_frame(k, f)


def burst_frame(k, f):
    """Frame f (1..5) of the pop: a swelling, a star burst, then flying scraps that fade."""
    fill = BALLOON_COLOURS[k]
    s, ctx = C.canvas(*BALLOON_SIZE)
    cx, cy = 55, 62
    if f == 1:
        balloon_body(ctx, fill, 1.08, 1.05)
        C.star_path(ctx, cx + 14, cy - 10, 14, 6, points=6)
        C.fill_stroke(ctx, WHITE, width=2.5)
    else:
        t = (f - 1) / 4.0
        if f <= 3:
            C.star_path(ctx, cx, cy, 30 + 22 * t, 14 + 8 * t, points=8, rotation=t)
            ctx.set_source_rgba(1, 1, 1, 0.9 - 0.3 * t)
            ctx.fill_preserve()
            ctx.set_source_rgba(*fill, 1.0 - 0.4 * t)
            ctx.set_line_width(4)
            ctx.stroke()
        rnd = C.rng(f"balloon{k + 1}_scraps")
        alpha = 1.0 - 0.8 * t
        for i in range(9):
            a = i * 2 * math.pi / 9 + rnd.uniform(-0.2, 0.2)
            d = (16 + 24 * t) * rnd.uniform(0.9, 1.1)
            x, y = cx + d * math.cos(a), cy + d * math.sin(a) * 1.2
            size = 9 * (1.0 - 0.45 * t)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + t * 2)
            C.rounded_rect(ctx, -size, -size * 0.5, size * 2, size, 3)
            ctx.restore()
            ctx.set_source_rgba(*fill, alpha)
            ctx.fill_preserve()
            ctx.set_source_rgba(*INK, alpha)
            ctx.set_line_width(2)
            ctx.stroke()
    C.save(s, f"balloon{k + 1}_{f}.png")


# ---- particle bursts -----------------------------------------------------------------------------

def texture(name, draw, size=32):
    s, ctx = C.canvas(size, size)
    draw(ctx, size / 2.0)
    C.save(s, name)


def _glow(ctx, c, r):
    g = cairo.RadialGradient(c, c, 0, c, c, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()


def _star(ctx, c):
    C.star_path(ctx, c, c, c - 1, c * 0.45)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _sparkle(ctx, c):
    _glow(ctx, c, c * 0.7)
    C.star_path(ctx, c, c, c - 1, c * 0.16, points=4)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _petal(ctx, c):
    ctx.new_path()
    ctx.move_to(c, 2)
    ctx.curve_to(c + c * 0.8, c * 0.6, c + c * 0.6, c * 1.6, c, 2 * c - 2)
    ctx.curve_to(c - c * 0.6, c * 1.6, c - c * 0.8, c * 0.6, c, 2)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _circle(ctx, c):
    _glow(ctx, c, c)


def _heart(ctx, c):
    ctx.new_path()
    ctx.move_to(c, c * 1.8)
    ctx.curve_to(c * 0.1, c * 1.1, c * 0.1, c * 0.3, c * 0.55, c * 0.3)
    ctx.curve_to(c * 0.8, c * 0.3, c, c * 0.5, c, c * 0.75)
    ctx.curve_to(c, c * 0.5, c * 1.2, c * 0.3, c * 1.45, c * 0.3)
    ctx.curve_to(c * 1.9, c * 0.3, c * 1.9, c * 1.1, c, c * 1.8)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _flower(ctx, c):
    for i in range(5):
        a = i * 2 * math.pi / 5
        C.circle(ctx, c + c * 0.45 * math.cos(a), c + c * 0.45 * math.sin(a), c * 0.42)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    C.circle(ctx, c, c, c * 0.22)
    ctx.set_source_rgba(0.75, 0.75, 0.75, 1)
    ctx.fill()


def _diamond(ctx, c):
    ctx.new_path()
    ctx.move_to(c, 1)
    ctx.line_to(2 * c - 6, c)
    ctx.line_to(c, 2 * c - 1)
    ctx.line_to(6, c)
    ctx.close_path()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _leaf(ctx, c):
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(math.pi / 4)
    ctx.new_path()
    ctx.move_to(0, -c + 2)
    ctx.curve_to(c * 0.7, -c * 0.3, c * 0.7, c * 0.3, 0, c - 2)
    ctx.curve_to(-c * 0.7, c * 0.3, -c * 0.7, -c * 0.3, 0, -c + 2)
    ctx.restore()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _ring(ctx, c):
    C.circle(ctx, c, c, c * 0.72)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(c * 0.3)
    ctx.stroke()


def _fruit(ctx, c):
    # a little round fruit with a leaf, in its own colours (the burst keeps it untinted)
    C.circle(ctx, c, c * 1.1, c * 0.75)
    C.fill_stroke(ctx, P["orange"], width=2)
    C.circle(ctx, c * 0.75, c * 0.85, c * 0.18)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(c, c * 0.4)
    ctx.curve_to(c * 1.3, c * 0.05, c * 1.7, c * 0.15, c * 1.8, c * 0.3)
    ctx.curve_to(c * 1.5, c * 0.6, c * 1.2, c * 0.55, c, c * 0.4)
    C.fill_stroke(ctx, P["green"], width=1.5)


def emitter(texture_name, start, finish, **over):
    """A particle-designer dictionary; numbers not given keep a cheerful default burst."""
    d = {
        "maxParticles": 90, "duration": 0.3,
        "particleLifespan": 0.9, "particleLifespanVariance": 0.3,
        "angle": 90.0, "angleVariance": 180.0, "speed": 240.0, "speedVariance": 80.0,
        "gravityx": 0.0, "gravityy": -260.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 10.0, "finishParticleSizeVariance": 4.0,
        "sourcePositionVariancex": 12.0, "sourcePositionVariancey": 12.0,
        "emitterType": 0, "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0,
        "rotationEnd": 180.0, "rotationEndVariance": 90.0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
        "textureFileName": texture_name,
    }
    for key, c in (("startColor", start), ("finishColor", finish)):
        for comp, v in zip(("Red", "Green", "Blue", "Alpha"), c):
            d[key + comp] = float(v)
        for comp, v in zip(("Red", "Green", "Blue", "Alpha"), (0.15, 0.15, 0.15, 0.0)):
            d[key + "Variance" + comp] = float(v)
    for k, v in over.items():
        assert k in d, k
        d[k] = type(d[k])(v)
    assert 0 < d["maxParticles"] <= 150
    return d


BURSTS = [
    ("particle_star.png", _star, (1.0, 0.85, 0.2, 1.0), (1.0, 0.5, 0.1, 0.0), {}),
    ("particle_sparkle.png", _sparkle, (1.0, 1.0, 0.8, 1.0), (0.6, 0.8, 1.0, 0.0),
     dict(blendFuncDestination=1, speed=180, gravityy=0, startParticleSize=36, maxParticles=70)),
    ("particle_petal.png", _petal, (1.0, 0.55, 0.7, 1.0), (1.0, 0.8, 0.9, 0.0),
     dict(gravityy=-160, speed=200, rotatePerSecond=180, rotatePerSecondVariance=120, particleLifespan=1.2)),
    ("particle_circle.png", _circle, (0.3, 0.8, 1.0, 1.0), (0.6, 0.3, 0.9, 0.0),
     dict(emitterType=1, maxRadius=120, maxRadiusVariance=20, minRadius=0, rotatePerSecond=160,
          rotatePerSecondVariance=40, blendFuncDestination=1, maxParticles=80)),
    ("particle_heart.png", _heart, (1.0, 0.3, 0.45, 1.0), (1.0, 0.6, 0.7, 0.0),
     dict(angle=90, angleVariance=50, speed=200, gravityy=-120, particleLifespan=1.1)),
    ("particle_flower.png", _flower, (1.0, 0.95, 0.3, 1.0), (1.0, 0.6, 0.2, 0.0),
     dict(rotatePerSecond=90, rotatePerSecondVariance=90, speed=220, maxParticles=60)),
    ("particle_diamond.png", _diamond, (0.4, 1.0, 0.6, 1.0), (0.2, 0.6, 1.0, 0.0),
     dict(tangentialAcceleration=160, tangentialAccelVariance=60, gravityy=0, speed=160)),
    ("particle_leaf.png", _leaf, (0.45, 0.85, 0.3, 1.0), (0.9, 0.85, 0.2, 0.0),
     dict(gravityy=-200, speed=210, rotatePerSecond=200, rotatePerSecondVariance=100)),
    ("particle_ring.png", _ring, (0.7, 0.5, 1.0, 1.0), (1.0, 0.9, 0.3, 0.0),
     dict(radialAcceleration=140, radialAccelVariance=40, gravityy=0, speed=120, startParticleSize=20,
          finishParticleSize=40, maxParticles=50)),
]


def particles():
    for i, (tex, draw, start, finish, over) in enumerate(BURSTS, start=1):
        texture(tex, draw)
        write_plist(f"correct_shape{i}.plist", emitter(tex, start, finish, **over))
    texture("particle_fruit.png", _fruit)
    # level complete: a bigger, longer shower of little fruits, untinted
    write_plist("fruit.plist", emitter(
        "particle_fruit.png", (1, 1, 1, 1), (1, 1, 1, 0.2), maxParticles=140, duration=0.8,
        particleLifespan=1.6, particleLifespanVariance=0.4, speed=380, speedVariance=120, gravityy=-420,
        startParticleSize=34, startParticleSizeVariance=8, finishParticleSize=26, finishParticleSizeVariance=6,
        sourcePositionVariancex=60, angle=90, angleVariance=60, rotatePerSecond=120,
        rotatePerSecondVariance=90, **{f"{k}Variance{c}": 0.0 for k in ("startColor", "finishColor")
                                       for c in ("Red", "Green", "Blue")}))


def generate():
    learning()
    match_game()
    for k in range(4):
        balloon(k)
    particles()
