"""The colouring book: 24 line-art pages (one emblem each), the board and frame around them, the tools,
the crayon swatches and the brush pictures.

The child's paint lies BEHIND a page, so a page is only ink lines on a fully transparent sheet. Every
area must be closed, or paint would read as spilling out. Two drawing moves keep that true by design:
- `shape`: a closed outline that also hides whatever was drawn behind it (cleared inside, then inked
  just outside its edge), so overlapping parts read as one figure in front of another;
- `fat`: a thick ribbon (a limb, a horn, a tail), inked on both sides and cleared down the middle.
Each shape leaves probe points inside itself; `check_closed` labels the open areas of the finished
page and fails the run if any probe has leaked into the page background or off the sheet.
"""
import math
import re

import cairo

import common as C
from common import INK, WHITE
from content import TIRTHANKARAS

P = C.PALETTE

PAGE_W, PAGE_H = 690, 650
LW = 5.5                      # line width of the page art
OPEN_ALPHA = 128              # a pixel with less alpha than this lets paint show through
FRAME_OUT, FRAME_IN = 8, 28   # the page frame: outer and inner rounded rectangles (inset in pixels)
LABEL_BOX = (345, 583, 250, 50)   # centre x, centre y, width, height of the name box

SWATCHES = [
    (208, 16, 177), (255, 50, 188), (204, 31, 255), (0, 56, 239), (43, 117, 232), (0, 174, 205),
    (4, 129, 106), (0, 145, 54), (88, 214, 0), (234, 232, 0), (192, 118, 47), (133, 68, 3),
    (228, 0, 0), (98, 0, 0), (128, 0, 63), (198, 14, 169), (255, 57, 195), (4, 136, 112),
    (255, 168, 0), (255, 64, 0), (65, 62, 63), (203, 31, 254), (0, 56, 239), (55, 123, 246),
    (255, 140, 52), (0, 255, 255), (0, 0, 0),
]


# ---- path helpers (cairo picture space: y down) -------------------------------------------------

def ell(c, cx, cy, rx, ry, rot=0.0):
    c.save()
    c.translate(cx, cy)
    c.rotate(rot)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.close_path()
    c.restore()


def circ(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.close_path()


def poly(c, pts):
    c.new_sub_path()
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def _catmull(c, pts, closed):
    n = len(pts)
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                   p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])


def blob(c, pts):
    """A smooth closed curve through the points."""
    c.new_sub_path()
    c.move_to(*pts[0])
    _catmull(c, pts, True)
    c.close_path()


def curve(c, pts):
    """A smooth open curve through the points."""
    c.move_to(*pts[0])
    _catmull(c, pts, False)


def rrect(c, x, y, w, h, r):
    C.rounded_rect(c, x, y, w, h, r)


def petal(c, bx, by, length, width, angle):
    """A pointed petal or leaf from its base (bx, by), pointing along angle (0 = up)."""
    dx, dy = math.sin(angle), -math.cos(angle)
    nx, ny = -dy, dx
    tx, ty = bx + dx * length, by + dy * length
    k = width * 0.66
    c.new_sub_path()
    c.move_to(bx, by)
    c.curve_to(bx + dx * length * 0.25 + nx * k, by + dy * length * 0.25 + ny * k,
               bx + dx * length * 0.75 + nx * k * 0.8, by + dy * length * 0.75 + ny * k * 0.8, tx, ty)
    c.curve_to(bx + dx * length * 0.75 - nx * k * 0.8, by + dy * length * 0.75 - ny * k * 0.8,
               bx + dx * length * 0.25 - nx * k, by + dy * length * 0.25 - ny * k, bx, by)
    c.close_path()


def _in_arc(a, start, end):
    """Is angle a on the increasing arc from start to end?"""
    two = 2 * math.pi
    return (a - start) % two <= (end - start) % two


def crescent(c, cx, cy, r, bx, by, br):
    """The part of circle (cx, cy, r) outside circle (bx, by, br); the two circles must cross."""
    d = math.hypot(bx - cx, by - cy)
    a = (r * r - br * br + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r * r - a * a))
    ux, uy = (bx - cx) / d, (by - cy) / d
    mx, my = cx + ux * a, cy + uy * a
    p1 = (mx - uy * h, my + ux * h)
    p2 = (mx + uy * h, my - ux * h)
    far = math.atan2(cy - by, cx - bx)
    a1 = math.atan2(p1[1] - cy, p1[0] - cx)
    a2 = math.atan2(p2[1] - cy, p2[0] - cx)
    if not _in_arc(far, a1, a2):
        p1, p2, a1, a2 = p2, p1, a2, a1
    c.new_sub_path()
    c.arc(cx, cy, r, a1, a2)
    b2 = math.atan2(p2[1] - by, p2[0] - bx)
    b1 = math.atan2(p1[1] - by, p1[0] - bx)
    near = math.atan2(cy - by, cx - bx)
    if _in_arc(near, b2, b1):
        c.arc(bx, by, br, b2, b1)
    else:
        c.arc_negative(bx, by, br, b2, b1)
    c.close_path()


def wavy(c, cx, cy, r, amp, n, rot=0.0, steps=240):
    """A closed wavy ring (a mane, a cloud-edged flower): radius r with n bumps of size amp."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        rr = r + amp * math.cos(n * t)
        pts.append((cx + rr * math.cos(t + rot), cy + rr * math.sin(t + rot)))
    poly(c, pts)


# ---- the page --------------------------------------------------------------------------------

class Page:
    """One line-art page. Draw back to front; every closed part leaves probes for the closure check."""

    def __init__(self):
        self.s, self.c = C.canvas(PAGE_W, PAGE_H)
        self.probes = []

    def _probe_path(self):
        c = self.c
        x0, y0, x1, y1 = c.fill_extents()
        if x1 - x0 < 1 or y1 - y0 < 1:
            return
        c.save()
        c.set_line_width(LW * 3)
        found = []
        n = 7
        for i in range(n):
            for j in range(n):
                x = x0 + (x1 - x0) * (i + 0.5) / n
                y = y0 + (y1 - y0) * (j + 0.5) / n
                if c.in_fill(x, y) and not c.in_stroke(x, y):
                    found.append(c.user_to_device(x, y))
        c.restore()
        self.probes.extend(found)

    def shape(self, build, probe=True):
        """A closed part in front of what is already drawn; build(c) adds its sub-paths (their union)."""
        c = self.c
        c.new_path()
        build(c)
        if probe:
            self._probe_path()
        path = c.copy_path()
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.fill_preserve()
        c.set_operator(cairo.OPERATOR_OVER)
        c.set_source_rgb(*INK)
        c.set_line_width(LW * 2)
        c.stroke()
        c.append_path(path)
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.fill()
        c.restore()

    def fat(self, pts, w, smooth=True, closed=False, cap=cairo.LINE_CAP_ROUND, join=cairo.LINE_JOIN_ROUND):
        """A thick outlined ribbon along the points (a leg, a tail, a horn)."""
        c = self.c
        c.new_path()
        if smooth:
            if closed:
                blob(c, pts)
            else:
                curve(c, pts)
        else:
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            if closed:
                c.close_path()
        path = c.copy_path()
        flat = c.copy_path_flat()
        probes = []
        for _, xy in flat:
            if xy:
                probes.append(c.user_to_device(xy[0], xy[1]))
        self.probes.extend(probes[::2])
        c.save()
        c.set_line_cap(cap)
        c.set_line_join(join)
        c.set_source_rgb(*INK)
        c.set_line_width(w + 2 * LW)
        c.stroke()
        c.append_path(path)
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.set_line_width(w)
        c.stroke()
        c.restore()

    def line(self, pts, smooth=True, width=LW):
        """An open detail line (a mouth, a fold) inside an area."""
        c = self.c
        c.new_path()
        if smooth:
            curve(c, pts)
        else:
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
        c.save()
        c.set_source_rgb(*INK)
        c.set_line_width(width)
        c.stroke()
        c.restore()

    def clipped_lines(self, clip_build, lines, width=LW):
        """Detail lines cut exactly at an outline, e.g. bands across a pot: their ends meet its edge."""
        c = self.c
        c.save()
        c.new_path()
        clip_build(c)
        c.clip()
        for pts, smooth in lines:
            self.line(pts, smooth, width)
        c.restore()

    def dot(self, x, y, r):
        c = self.c
        c.new_path()
        circ(c, x, y, r)
        c.set_source_rgb(*INK)
        c.fill()

    def eye(self, x, y, r=10):
        """A friendly eye: an ink dot with a small light spot."""
        self.dot(x, y, r)
        c = self.c
        c.save()
        c.new_path()
        circ(c, x - r * 0.3, y - r * 0.35, r * 0.32)
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.fill()
        c.restore()

    def frame(self):
        c = self.c
        c.save()
        c.set_source_rgb(*INK)
        c.set_line_width(LW)
        for inset, r in ((FRAME_OUT, 34), (FRAME_IN, 22)):
            c.new_path()
            rrect(c, inset, inset, PAGE_W - 2 * inset, PAGE_H - 2 * inset, r)
            c.stroke()
        c.restore()

    def label(self, name):
        cx, cy, w, h = LABEL_BOX
        self.shape(lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 18))
        C.text(self.c, name, cx, cy, 32, INK, max_w=w - 30)


# ---- the 24 emblems (page pixels, y down; figures stand in x 45..645, y 40..545) ----------------

def hooves(p, legs, w, bottom, h=24):
    for x in legs:
        p.shape(lambda c, x=x: rrect(c, x - w / 2 - 3, bottom - h, w + 6, h, 9))


def bull(p):
    p.fat([(160, 280), (122, 330), (108, 400)], 14)
    p.shape(lambda c: ell(c, 106, 425, 17, 30))
    for x, top in ((235, 330), (475, 330)):                       # far legs
        p.fat([(x, top), (x + 4, 492)], 44, smooth=False)
    hooves(p, (239, 479), 44, 512)
    for x in (190, 430):                                          # near legs
        p.fat([(x, 330), (x - 2, 505)], 48, smooth=False)
    hooves(p, (188, 428), 48, 526)
    p.shape(lambda c: blob(c, [(470, 335), (528, 322), (545, 385), (505, 420), (468, 392)]))   # dewlap
    p.shape(lambda c: ell(c, 418, 222, 54, 44))                                           # hump
    p.shape(lambda c: blob(c, [(150, 275), (230, 232), (370, 236), (470, 240), (525, 290), (510, 372),
                               (420, 398), (300, 402), (190, 392), (138, 338)]))
    p.line([(250, 300), (300, 330), (370, 322)], width=4)
    p.fat([(520, 200), (498, 162), (512, 126)], 18)                # horns
    p.fat([(582, 198), (604, 160), (632, 140)], 18)
    p.shape(lambda c: ell(c, 496, 238, 34, 15, -0.35))             # ear
    p.shape(lambda c: blob(c, [(515, 205), (570, 192), (608, 228), (616, 292), (590, 328), (545, 322),
                               (516, 280)]))
    p.shape(lambda c: ell(c, 590, 305, 34, 28))                    # muzzle
    p.eye(560, 245, 11)
    p.dot(585, 300, 5)
    p.dot(605, 302, 5)
    p.line([(572, 318), (592, 322), (610, 314)], width=4)


def elephant(p):
    p.fat([(548, 255), (572, 300), (574, 350)], 12)
    p.shape(lambda c: ell(c, 576, 372, 14, 24))
    for x in (278, 500):
        p.fat([(x, 330), (x, 480)], 70, smooth=False)
    hooves(p, (278, 500), 70, 505, 30)
    for x in (230, 448):
        p.fat([(x, 340), (x, 495)], 74, smooth=False)
    hooves(p, (230, 448), 74, 525, 30)
    p.shape(lambda c: blob(c, [(200, 210), (330, 160), (470, 168), (560, 230), (565, 330), (500, 395),
                               (330, 405), (210, 380)]))
    p.shape(lambda c: blob(c, [(315, 175), (450, 178), (470, 240), (430, 275), (330, 278), (300, 235)]))
    p.fat([(140, 275), (112, 360), (118, 440), (150, 470), (172, 452)], 48)     # trunk
    p.shape(lambda c: blob(c, [(178, 318), (130, 345), (96, 352), (128, 330), (170, 300)]))  # tusk
    p.shape(lambda c: circ(c, 185, 230, 92))                                  # head
    p.shape(lambda c: blob(c, [(220, 160), (290, 140), (330, 200), (318, 300), (268, 330), (230, 290)]))
    p.eye(160, 218, 11)
    p.line([(135, 300), (150, 318)], width=4)


def horse(p):
    p.fat([(178, 250), (138, 300), (128, 370), (146, 430)], 36)      # tail
    for x in (248, 488):
        p.fat([(x, 330), (x + 4, 490)], 30, smooth=False)
    hooves(p, (252, 492), 30, 512)
    for x in (205, 448):
        p.fat([(x, 330), (x - 2, 502)], 32, smooth=False)
    hooves(p, (203, 446), 32, 526)
    p.fat([(432, 262), (450, 190), (488, 132), (530, 102)], 34)                # mane
    p.fat([(470, 290), (492, 215), (532, 150)], 74)                           # neck
    p.shape(lambda c: blob(c, [(172, 262), (265, 228), (420, 232), (495, 255), (505, 320), (460, 372),
                               (300, 378), (200, 365), (160, 310)]))
    p.shape(lambda c: poly(c, [(528, 118), (538, 62), (562, 110)]))        # ear
    p.shape(lambda c: blob(c, [(522, 118), (566, 96), (612, 158), (632, 212), (608, 238), (570, 222),
                               (530, 170)]))
    p.eye(560, 148, 10)
    p.dot(612, 212, 5)
    p.line([(590, 228), (612, 230)], width=4)


def monkey(p):
    p.fat([(430, 470), (520, 478), (568, 430), (552, 376), (510, 372), (500, 405)], 20)   # tail
    p.shape(lambda c: ell(c, 345, 405, 118, 128))                     # body
    p.shape(lambda c: ell(c, 345, 425, 72, 88))                       # belly
    for s in (-1, 1):
        p.shape(lambda c, s=s: ell(c, 345 + s * 92, 472, 58, 70, s * 0.4))     # thighs
        p.shape(lambda c, s=s: ell(c, 345 + s * 112, 528, 56, 24))             # feet
        p.fat([(345 + s * 95, 330), (345 + s * 135, 400), (345 + s * 70, 455)], 36)   # arms
        p.shape(lambda c, s=s: circ(c, 345 + s * 62, 460, 24))                  # hands
        p.shape(lambda c, s=s: circ(c, 345 + s * 118, 190, 40))                 # ears
        p.shape(lambda c, s=s: circ(c, 345 + s * 118, 190, 20))
    p.shape(lambda c: circ(c, 345, 190, 108))                         # head
    p.shape(lambda c: (ell(c, 305, 180, 46, 44), ell(c, 385, 180, 46, 44), ell(c, 345, 240, 76, 50)))
    p.eye(310, 182, 11)
    p.eye(380, 182, 11)
    p.dot(335, 228, 5)
    p.dot(355, 228, 5)
    p.line([(312, 252), (345, 272), (378, 252)])


def curlew(p):
    p.shape(lambda c: ell(c, 350, 522, 200, 22))                      # pond
    p.line([(200, 522), (250, 516), (300, 522)], width=4)
    p.line([(400, 524), (450, 518), (500, 524)], width=4)
    for x0, x1 in ((338, 322), (385, 400)):
        p.fat([(x0, 380), (x1, 505)], 11, smooth=False)
        p.fat([(x1 - 26, 512), (x1, 505), (x1 + 26, 512)], 9, smooth=False)
    p.shape(lambda c: poly(c, [(455, 290), (560, 330), (548, 356), (455, 352)]))        # tail
    p.shape(lambda c: ell(c, 380, 322, 118, 78, 0.15))                                 # body
    p.shape(lambda c: blob(c, [(335, 295), (440, 272), (540, 322), (450, 360), (360, 348)]))   # wing
    p.line([(395, 300), (440, 330), (480, 335)], width=4)
    p.line([(420, 285), (470, 315), (510, 322)], width=4)
    p.fat([(310, 305), (282, 250), (266, 210)], 50)                                   # neck
    p.shape(lambda c: blob(c, [(232, 190), (176, 222), (100, 300), (168, 248), (232, 226)]))   # beak
    p.shape(lambda c: circ(c, 265, 200, 48))                                            # head
    p.eye(258, 190, 10)


def red_lotus(p):
    p.shape(lambda c: ell(c, 345, 500, 295, 42))                       # the pond
    p.shape(lambda c: lily_pad(c, 160, 478, 108, 40, -0.9))              # floating leaves
    p.shape(lambda c: lily_pad(c, 532, 482, 100, 38, -2.3))
    p.line([(290, 522), (345, 515), (400, 522)], width=4)
    p.fat([(215, 470), (198, 400), (180, 320)], 12)                        # bud on its stem
    p.shape(lambda c: petal(c, 180, 330, 95, 60, -0.25))
    b = (345, 440)
    for a in (-1.25, -0.65, 0.0, 0.65, 1.25):
        p.shape(lambda c, a=a: petal(c, b[0], b[1], 265, 88, a))
    for a in (-0.95, -0.35, 0.35, 0.95):
        p.shape(lambda c, a=a: petal(c, b[0], b[1], 215, 84, a))
    p.shape(lambda c: petal(c, b[0], b[1], 185, 90, 0.0))
    p.shape(lambda c: ell(c, 345, 450, 86, 26))


def lily_pad(c, x, y, rx, ry, notch):
    """A round floating leaf seen at a slant, with its notch at angle notch."""
    c.new_sub_path()
    c.save()
    c.translate(x, y)
    c.scale(rx, ry)
    c.move_to(0, 0)
    c.arc(0, 0, 1, notch + 0.25, notch - 0.25 + 2 * math.pi)
    c.close_path()
    c.restore()


def swastika(p):
    cx, cy, a, b, h = 345, 392, 118, 100, 20     # arm half-length, hook length, half thickness

    def arms(c):
        # the clockwise-hooked form, as bars: a shape's sub-paths join into one outline
        for x0, y0, x1, y1 in ((cx - h, cy - a - h, cx + h, cy + a + h), (cx - a - h, cy - h, cx + a + h, cy + h),
                               (cx - h, cy - a - h, cx + b + h, cy - a + h), (cx + a - h, cy - h, cx + a + h, cy + b + h),
                               (cx - b - h, cy + a - h, cx + h, cy + a + h), (cx - a - h, cy - b - h, cx - a + h, cy + h)):
            c.rectangle(x0, y0, x1 - x0, y1 - y0)
    p.shape(arms)
    for sx, sy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
        p.shape(lambda c, sx=sx, sy=sy: circ(c, cx + sx * 60, cy + sy * 60, 20))
    for x in (275, 345, 415):                                   # three jewels
        p.shape(lambda c, x=x: circ(c, x, 208, 24))
    p.shape(lambda c: crescent(c, 345, 100, 82, 345, 52, 86))      # the crescent of the liberated
    p.shape(lambda c: circ(c, 345, 66, 20))


def crescent_moon(p):
    p.shape(lambda c: crescent(c, 300, 290, 215, 395, 225, 190))
    for x, y, r in ((505, 150, 56), (560, 345, 44), (470, 470, 38), (395, 85, 30)):
        p.shape(lambda c, x=x, y=y, r=r: C.star_path(c, x, y, r, r * 0.5))
    p.shape(lambda c: (circ(c, 130, 500, 38), circ(c, 185, 478, 52), circ(c, 245, 500, 40),
                       rrect(c, 100, 490, 180, 45, 22)))


def crocodile(p):
    for x in (250, 470):                                        # far legs
        p.fat([(x, 370), (x + 20, 440)], 38, smooth=False)
        p.shape(lambda c, x=x: ell(c, x + 32, 450, 32, 15))
    for i in range(7):                                          # ridges on the back
        x = 150 + i * 50
        y = 288 - 40 * math.sin(math.pi * (x - 60) / 520.0)
        p.shape(lambda c, x=x, y=y: poly(c, [(x - 18, y + 14), (x, y - 22), (x + 18, y + 14)]))
    p.shape(lambda c: blob(c, [(62, 312), (180, 282), (300, 250), (420, 244), (500, 250), (570, 272),
                               (638, 298), (645, 334), (560, 356), (470, 380), (360, 412), (240, 402),
                               (140, 356)]))
    p.line([(640, 320), (520, 322)], smooth=False, width=4.5)
    p.line([(560, 321), (572, 333), (584, 321), (596, 333), (608, 321), (620, 333), (632, 321)], smooth=False,
           width=3.5)
    p.line([(180, 350), (300, 378), (430, 366)], width=4)
    for x in (205, 420):                                        # near legs
        p.fat([(x, 380), (x - 14, 462)], 42, smooth=False)
        p.shape(lambda c, x=x: ell(c, x + 4, 476, 36, 17))
    p.shape(lambda c: circ(c, 505, 250, 24))
    p.eye(508, 250, 10)
    p.dot(628, 300, 5)


def shrivatsa(p):
    cx, cy, R, k = 345, 300, 150, 0.62
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = math.cos(t) + k * math.cos(-3 * t)
        y = math.sin(t) + k * math.sin(-3 * t)
        pts.append((cx + R * x, cy + R * y))
    p.fat(pts, 34, smooth=False, closed=True)
    p.shape(lambda c: poly(c, [(cx, cy - 48), (cx + 48, cy), (cx, cy + 48), (cx - 48, cy)]))
    p.shape(lambda c: circ(c, cx, cy, 16))


def rhinoceros(p):
    p.fat([(160, 272), (130, 312), (126, 352)], 12)
    p.shape(lambda c: ell(c, 124, 372, 12, 20))
    for x in (250, 470):
        p.fat([(x, 340), (x + 2, 480)], 58, smooth=False)
    hooves(p, (252, 472), 58, 502)
    for x in (200, 420):
        p.fat([(x, 350), (x - 2, 498)], 62, smooth=False)
    hooves(p, (198, 418), 62, 524)
    p.shape(lambda c: blob(c, [(150, 285), (250, 218), (400, 210), (490, 240), (520, 330), (470, 395),
                               (310, 408), (180, 392), (140, 340)]))
    p.line([(300, 225), (285, 300), (300, 400)], width=4.5)
    p.line([(420, 222), (435, 300), (425, 392)], width=4.5)
    p.shape(lambda c: poly(c, [(590, 250), (612, 160), (640, 262)]))       # big horn
    p.shape(lambda c: poly(c, [(548, 240), (560, 196), (580, 246)]))       # small horn
    p.shape(lambda c: petal(c, 492, 228, 60, 34, -0.3))                   # ear
    p.shape(lambda c: blob(c, [(480, 250), (545, 225), (630, 255), (648, 300), (610, 332), (530, 340),
                               (482, 320)]))
    p.eye(540, 268, 10)
    p.line([(600, 318), (626, 312)], width=4)


def buffalo(p):
    p.fat([(535, 262), (560, 312), (556, 372)], 12)
    p.shape(lambda c: ell(c, 556, 394, 14, 24))
    for x in (250, 480):
        p.fat([(x, 340), (x + 2, 492)], 44, smooth=False)
    hooves(p, (252, 482), 44, 512)
    for x in (212, 438):
        p.fat([(x, 340), (x - 2, 505)], 48, smooth=False)
    hooves(p, (210, 436), 48, 526)
    p.shape(lambda c: blob(c, [(170, 262), (290, 218), (440, 222), (545, 262), (555, 340), (500, 395),
                               (330, 405), (200, 392), (162, 330)]))
    p.line([(300, 300), (360, 330), (430, 318)], width=4)
    horn_l = [(200, 205), (130, 180), (96, 120), (118, 98), (140, 150), (202, 180)]
    horn_r = [(262, 192), (318, 160), (330, 100), (352, 112), (346, 175), (272, 220)]
    p.shape(lambda c: blob(c, horn_l))
    p.shape(lambda c: blob(c, horn_r))
    p.shape(lambda c: ell(c, 172, 226, 32, 14, 0.3))
    p.shape(lambda c: ell(c, 296, 226, 32, 14, -0.3))
    p.shape(lambda c: blob(c, [(190, 195), (270, 190), (292, 250), (272, 330), (232, 350), (192, 330),
                               (172, 250)]))
    p.shape(lambda c: ell(c, 232, 318, 44, 32))
    p.eye(208, 245, 10)
    p.eye(258, 245, 10)
    p.dot(218, 318, 6)
    p.dot(246, 318, 6)


def boar(p):
    p.fat([(160, 300), (128, 290), (120, 262), (142, 250), (150, 272)], 10)
    for x in (250, 452):
        p.fat([(x, 380), (x + 2, 490)], 40, smooth=False)
    hooves(p, (252, 454), 40, 510)
    for x in (210, 412):
        p.fat([(x, 380), (x - 2, 505)], 44, smooth=False)
    hooves(p, (208, 410), 44, 526)
    p.shape(lambda c: blob(c, [(160, 320), (220, 228), (360, 200), (480, 220), (540, 290), (520, 380),
                               (420, 415), (280, 418), (180, 400)]))
    for i in range(5):                                          # bristles
        x = 300 + i * 32
        p.line([(x, 210 - 6 * (2 - abs(i - 2))), (x - 10, 186 - 6 * (2 - abs(i - 2)))], smooth=False, width=5)
    p.shape(lambda c: poly(c, [(462, 226), (470, 160), (512, 214)]))     # ear
    p.shape(lambda c: blob(c, [(470, 230), (560, 228), (610, 270), (608, 330), (540, 362), (480, 340)]))
    p.shape(lambda c: blob(c, [(560, 292), (590, 300), (574, 268), (548, 290)]))  # tusk
    p.shape(lambda c: ell(c, 612, 300, 28, 38))                          # snout
    p.dot(604, 292, 6)
    p.dot(622, 308, 6)
    p.eye(528, 268, 10)
    p.line([(540, 336), (570, 340)], width=4)


def falcon(p):
    p.fat([(90, 470), (300, 462), (620, 476)], 34)                       # branch
    p.shape(lambda c: petal(c, 560, 470, 70, 44, 2.4))
    p.shape(lambda c: petal(c, 150, 468, 64, 40, -2.5))
    p.shape(lambda c: poly(c, [(390, 400), (470, 530), (430, 540), (360, 430)]))   # tail
    p.shape(lambda c: ell(c, 340, 320, 100, 140, 0.25))                    # body
    p.shape(lambda c: ell(c, 345, 345, 55, 88, 0.25))                      # chest
    p.shape(lambda c: blob(c, [(360, 215), (450, 250), (470, 360), (420, 460), (380, 410), (368, 300)]))
    p.line([(405, 300), (430, 380), (415, 430)], width=4)
    for x in (318, 362):                                                    # talons
        p.fat([(x - 14, 462), (x, 448), (x + 14, 462)], 10, smooth=False)
    p.shape(lambda c: poly(c, [(226, 158), (196, 186), (222, 200), (238, 182)]))    # hooked beak
    p.shape(lambda c: circ(c, 280, 168, 60))                               # head
    p.shape(lambda c: blob(c, [(250, 150), (300, 138), (320, 170), (290, 188), (260, 180)]))   # eye mask
    p.eye(272, 162, 10)


def thunderbolt(p):
    cx = 345
    for sgn in (-1, 1):
        base = 300 + sgn * 62
        tip = 300 + sgn * 235
        for s in (-1, 1):
            p.fat([(cx + s * 42, base), (cx + s * 92, 300 + sgn * 140), (cx + s * 60, 300 + sgn * 205),
                   (cx, tip)], 22)
        p.shape(lambda c, sgn=sgn, base=base, tip=tip: blob(c, [(cx - 20, base), (cx, tip + -sgn * 8),
                                                                   (cx + 20, base)]))
        p.shape(lambda c, sgn=sgn: ell(c, cx, 300 + sgn * 70, 62, 24))
        p.shape(lambda c, sgn=sgn: rrect(c, cx - 38, 300 + sgn * 46 - 13, 76, 26, 10))
    p.shape(lambda c: circ(c, cx, 300, 40))
    for x, y, r in ((180, 150, 34), (510, 150, 34), (180, 450, 30), (510, 450, 30)):
        p.shape(lambda c, x=x, y=y, r=r: C.star_path(c, x, y, r, r * 0.42, points=4))


def deer(p):
    p.shape(lambda c: petal(c, 520, 265, 40, 30, 0.8))                   # tail
    for x in (300, 495):
        p.fat([(x, 340), (x + 2, 495)], 26, smooth=False)
    hooves(p, (302, 497), 26, 512, 20)
    for x in (262, 458):
        p.fat([(x, 345), (x - 2, 508)], 28, smooth=False)
    hooves(p, (260, 456), 28, 526, 20)
    p.shape(lambda c: blob(c, [(250, 270), (350, 240), (470, 245), (530, 290), (515, 360), (440, 380),
                               (320, 385), (250, 360), (228, 310)]))
    for x, y, r in ((330, 290, 16), (390, 276, 14), (450, 292, 16), (370, 330, 13), (430, 338, 12)):
        p.shape(lambda c, x=x, y=y, r=r: circ(c, x, y, r))
    p.c.save()
    p.c.translate(0, 34)
    p.shape(lambda c: blob(c, [(228, 270), (190, 210), (215, 170), (262, 190), (290, 250)]))   # neck
    p.fat([(196, 110), (176, 60), (150, 40)], 14)                         # antlers
    p.fat([(180, 72), (206, 48)], 12)
    p.fat([(232, 110), (262, 62), (292, 46)], 14)
    p.fat([(256, 74), (236, 48)], 12)
    p.shape(lambda c: petal(c, 176, 136, 62, 36, -1.2))                   # ears
    p.shape(lambda c: petal(c, 250, 134, 62, 36, 1.1))
    p.shape(lambda c: blob(c, [(178, 128), (246, 126), (252, 190), (222, 238), (196, 238), (170, 190)]))
    p.eye(195, 170, 9)
    p.eye(232, 170, 9)
    p.dot(210, 226, 8)
    p.c.restore()


def goat(p):
    p.shape(lambda c: petal(c, 180, 262, 48, 26, -0.7))                  # tail
    for x in (248, 470):
        p.fat([(x, 340), (x + 2, 492)], 30, smooth=False)
    hooves(p, (250, 472), 30, 512)
    for x in (210, 430):
        p.fat([(x, 345), (x - 2, 505)], 32, smooth=False)
    hooves(p, (208, 428), 32, 526)
    p.shape(lambda c: blob(c, [(180, 270), (280, 240), (420, 238), (500, 262), (510, 330), (460, 372),
                               (320, 380), (210, 370), (168, 320)]))
    p.line([(260, 300), (300, 325), (360, 322)], width=4)
    p.fat([(520, 168), (482, 120), (440, 118), (420, 148)], 20)          # horn, curving back
    p.shape(lambda c: blob(c, [(445, 262), (480, 190), (530, 170), (548, 230), (510, 300)]))    # neck
    p.shape(lambda c: petal(c, 520, 196, 62, 30, -1.9))                  # ear
    p.shape(lambda c: poly(c, [(568, 270), (580, 330), (600, 262)]))     # beard
    p.shape(lambda c: blob(c, [(512, 168), (560, 150), (610, 210), (622, 252), (590, 276), (548, 260),
                               (516, 214)]))
    p.eye(556, 198, 10)
    p.dot(610, 246, 4)


def nandyavarta(p):
    cx, cy, u, w = 345, 292, 50, 34
    arm = [(0, 0), (0, -2), (2, -2), (2, -4), (4, -4), (4, -1)]
    c = p.c
    c.new_path()
    for k in range(4):
        pts = []
        for x, y in arm:
            for _ in range(k):
                x, y = -y, x
            pts.append((cx + x * u, cy + y * u))
        p.probes.extend(pts)
        c.move_to(*pts[0])
        for q in pts[1:]:
            c.line_to(*q)
    path = c.copy_path()
    c.save()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgb(*INK)
    c.set_line_width(w + 2 * LW)
    c.stroke()
    c.append_path(path)
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.set_line_width(w)
    c.stroke()
    c.restore()
    p.shape(lambda c: circ(c, cx, cy, 30))
    x, y = 3.0, -2.4
    for _ in range(4):
        p.shape(lambda c, x=x, y=y: circ(c, cx + x * u, cy + y * u, 16))
        x, y = -y, x


def water_pot(p):
    p.shape(lambda c: rrect(c, 255, 500, 180, 36, 14))                      # foot
    for a in (-1.2, -0.6, 0.0, 0.6, 1.2):                                   # mango leaves
        p.shape(lambda c, a=a: petal(c, 345, 200, 120, 56, a))
    p.shape(lambda c: ell(c, 345, 140, 62, 72))                            # coconut
    p.line([(315, 100), (330, 140), (322, 180)], width=4)
    p.line([(375, 100), (360, 140), (368, 180)], width=4)

    def pot(c):
        blob(c, [(290, 232), (400, 232), (410, 262), (490, 320), (500, 410), (440, 495), (250, 495),
                 (190, 410), (200, 320), (280, 262)])
    p.shape(pot)
    p.clipped_lines(pot, [([(150, 340), (345, 368), (540, 340)], True), ([(150, 420), (345, 448), (540, 420)], True)])
    p.shape(lambda c: rrect(c, 270, 200, 150, 34, 14))                      # rim
    for x, y in ((240, 396), (300, 404), (345, 408), (390, 404), (450, 396)):   # beads on the band
        p.shape(lambda c, x=x, y=y: circ(c, x, y, 16))


def tortoise(p):
    p.shape(lambda c: poly(c, [(150, 405), (110, 420), (150, 430)]))        # tail
    for x, y in ((225, 440), (455, 440)):
        p.shape(lambda c, x=x, y=y: ell(c, x, y, 40, 52))
    p.fat([(490, 380), (545, 330), (585, 320)], 50)                          # neck
    p.shape(lambda c: ell(c, 600, 310, 52, 42))                             # head
    p.eye(608, 296, 10)
    p.line([(585, 330), (610, 338), (635, 328)], width=4)
    for x, y in ((185, 455), (505, 455)):
        p.shape(lambda c, x=x, y=y: ell(c, x, y, 42, 56))
    p.shape(lambda c: rrect(c, 150, 380, 390, 50, 25))                      # rim of the shell

    def shell(c):
        c.new_sub_path()
        c.move_to(165, 400)
        c.curve_to(170, 230, 270, 165, 345, 165)
        c.curve_to(420, 165, 520, 230, 525, 400)
        c.close_path()
    p.shape(shell)
    hexa = [(345 + 62 * math.cos(a), 300 + 52 * math.sin(a)) for a in (math.pi / 3 * i for i in range(6))]
    p.clipped_lines(shell, [([hexa[i], (345 + 300 * math.cos(math.pi / 3 * i), 300 + 260 * math.sin(math.pi / 3 * i))],
                             False) for i in range(6)])
    p.shape(lambda c: poly(c, hexa))


def blue_lotus(p):
    p.shape(lambda c: ell(c, 345, 502, 292, 40))                       # the pond
    for x, y, rx, ry, notch in ((170, 460, 120, 48, 0.6), (520, 468, 115, 45, 2.6)):
        p.shape(lambda c, x=x, y=y, rx=rx, ry=ry, notch=notch: lily_pad(c, x, y, rx, ry, notch))
    cx, cy = 345, 290
    for i in range(8):
        p.shape(lambda c, i=i: petal(c, cx, cy, 200, 70, i * math.pi / 4))
    for i in range(8):
        p.shape(lambda c, i=i: petal(c, cx, cy, 135, 62, i * math.pi / 4 + math.pi / 8))
    p.shape(lambda c: circ(c, cx, cy, 44))
    for i in range(6):
        a = i * math.pi / 3
        p.dot(cx + 22 * math.cos(a), cy + 22 * math.sin(a), 5)


def conch(p):
    c = p.c
    c.save()
    c.translate(345, 300)
    c.rotate(-0.35)
    c.translate(-345, -300)
    for y, rx, ry in ((62, 22, 13), (92, 40, 19), (128, 60, 25)):             # the spire
        p.shape(lambda c, y=y, rx=rx, ry=ry: ell(c, 345, y, rx, ry))
    p.shape(lambda c: poly(c, [(322, 470), (345, 552), (368, 470)]))            # the canal
    p.shape(lambda c: blob(c, [(390, 170), (480, 205), (512, 300), (482, 410), (392, 486), (420, 330)]))  # lip

    def body(c):
        blob(c, [(345, 140), (430, 165), (452, 260), (420, 390), (372, 480), (345, 492), (318, 480),
                 (262, 390), (232, 270), (258, 168)])
    p.shape(body)
    p.clipped_lines(body, [([(200, 235), (345, 262), (500, 232)], True),
                           ([(200, 320), (345, 350), (500, 318)], True),
                           ([(200, 405), (345, 432), (500, 402)], True)])
    p.shape(lambda c: blob(c, [(405, 205), (452, 245), (466, 320), (440, 405), (392, 452), (410, 330)]))  # opening
    p.line([(420, 250), (432, 330), (410, 410)], width=4)
    c.restore()


def snake(p):
    p.fat([(140, 500), (110, 470), (120, 440)], 22)                           # tail tip
    p.fat(_ring(345, 480, 200, 44), 48, smooth=False, closed=True)
    p.fat(_ring(345, 420, 165, 38), 46, smooth=False, closed=True)
    p.fat(_ring(345, 366, 128, 32), 44, smooth=False, closed=True)
    p.fat([(460, 362), (470, 300), (410, 250), (360, 225)], 52)               # neck rising
    p.shape(lambda c: blob(c, [(345, 80), (425, 112), (460, 190), (420, 268), (345, 300), (270, 268),
                               (230, 190), (265, 112)]))                       # hood
    p.shape(lambda c: ell(c, 345, 218, 42, 50))
    p.shape(lambda c: ell(c, 345, 140, 52, 44))                              # head
    p.eye(325, 132, 10)
    p.eye(365, 132, 10)
    p.line([(325, 160), (345, 170), (365, 160)], width=4)


def _ring(cx, cy, rx, ry, n=96):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def lion(p):
    p.fat([(160, 300), (118, 270), (100, 210), (118, 170)], 14)               # tail
    p.shape(lambda c: ell(c, 122, 150, 22, 30, 0.3))
    for x in (250, 450):
        p.fat([(x, 360), (x + 2, 492)], 44, smooth=False)
        p.shape(lambda c, x=x: ell(c, x + 6, 500, 32, 18))
    for x in (210, 410):
        p.fat([(x, 360), (x - 2, 505)], 48, smooth=False)
        p.shape(lambda c, x=x: ell(c, x + 4, 516, 34, 18))
    p.shape(lambda c: blob(c, [(160, 300), (260, 262), (420, 262), (490, 300), (495, 370), (440, 402),
                               (300, 405), (190, 395), (150, 345)]))
    p.shape(lambda c: wavy(c, 490, 230, 130, 14, 14))                           # mane
    for s in (-1, 1):
        p.shape(lambda c, s=s: circ(c, 490 + s * 60, 160, 24))                # ears
    p.shape(lambda c: circ(c, 490, 232, 82))                                  # face
    p.shape(lambda c: (ell(c, 470, 272, 30, 24), ell(c, 510, 272, 30, 24)))   # muzzle
    p.shape(lambda c: poly(c, [(476, 248), (504, 248), (490, 266)]))          # nose
    p.eye(460, 215, 11)
    p.eye(520, 215, 11)
    p.line([(470, 292), (490, 300), (510, 292)], width=4)


EMBLEM_DRAWINGS = [bull, elephant, horse, monkey, curlew, red_lotus, swastika, crescent_moon, crocodile,
                   shrivatsa, rhinoceros, buffalo, boar, falcon, thunderbolt, deer, goat, nandyavarta,
                   water_pot, tortoise, blue_lotus, conch, snake, lion]

BACKGROUND_PROBE = (FRAME_IN + 12, FRAME_IN + 12)   # just inside the inner frame: the page background
BAND_PROBE = ((FRAME_OUT + FRAME_IN) // 2, PAGE_H // 2)  # the coloured band of the frame


def draw_page(i):
    """Page i (1..24): the frame, emblem i and its name box."""
    p = Page()
    p.frame()
    EMBLEM_DRAWINGS[i - 1](p)
    p.label(TIRTHANKARAS[i - 1][2])
    return p


# ---- closure check ---------------------------------------------------------------------------

class Regions:
    """The open (paintable) areas of a picture, 4-connected, found run by run."""

    def __init__(self, surface):
        surface.flush()
        w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
        data = bytes(surface.get_data())
        # ARGB32 is native-endian; on little-endian machines alpha is the 4th byte of each pixel
        table = bytes((111 if a < OPEN_ALPHA else 35) for a in range(256))
        self.w, self.h = w, h
        self.parent = []
        self.rows = []
        prev = []
        for y in range(h):
            row = data[y * stride + 3:y * stride + 4 * w:4].translate(table)
            runs = []
            for m in re.finditer(b"o+", row):
                rid = len(self.parent)
                self.parent.append(rid)
                runs.append((m.start(), m.end(), rid))
            j = 0
            for s, e, rid in runs:
                while j < len(prev) and prev[j][1] <= s:
                    j += 1
                k = j
                while k < len(prev) and prev[k][0] < e:
                    self._union(rid, prev[k][2])
                    k += 1
            self.rows.append(runs)
            prev = runs
        self.area = {}
        self.touches_edge = set()
        for y, runs in enumerate(self.rows):
            for s, e, rid in runs:
                r = self.find(rid)
                self.area[r] = self.area.get(r, 0) + (e - s)
                if y == 0 or y == h - 1 or s == 0 or e == w:
                    self.touches_edge.add(r)

    def find(self, a):
        parent = self.parent
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    def _union(self, a, b):
        ra, rb = self.find(a), self.find(b)
        if ra != rb:
            self.parent[max(ra, rb)] = min(ra, rb)

    def at(self, x, y):
        """The area holding the pixel at unit (x, y) (the probes' units), or None on a line."""
        x, y = int(x * C.SCALE), int(y * C.SCALE)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return None
        for s, e, rid in self.rows[y]:
            if s <= x < e:
                return self.find(rid)
        return None


def check_closed(name, page):
    """Fail if the page's frame leaks or any part's inside is joined to the page background."""
    reg = Regions(page.s)
    bg = reg.at(*BACKGROUND_PROBE)
    band = reg.at(*BAND_PROBE)
    if bg is None or band is None:
        raise AssertionError(f"{name}: the frame probes sit on a line")
    if bg in reg.touches_edge or band in reg.touches_edge or band == bg:
        raise AssertionError(f"{name}: the frame is not closed")
    for x, y in page.probes:
        r = reg.at(x, y)
        if r is not None and (r == bg or r in reg.touches_edge):
            raise AssertionError(f"{name}: the area around ({x:.0f}, {y:.0f}) leaks into the page background")
    return reg


# ---- the board, the frame and the tools ------------------------------------------------------

def panel():
    w, h = 620, 580
    s, c = C.canvas(w, h)
    C.rounded_rect(c, 3, 3, w - 6, h - 6, 34)
    C.fill_stroke(c, (0.99, 0.86, 0.62), width=4)
    # the board is not centred on the page: keep the paper plain under the whole opening (15 px from
    # the board's right edge at its nearest), so the border stays narrow
    C.rounded_rect(c, 10, 10, w - 20, h - 20, 6)
    C.fill_stroke(c, (1.0, 0.99, 0.96), stroke=(0.93, 0.78, 0.55), width=3)
    C.save(s, "Panel.png")


OPEN_X0, OPEN_X1 = 15, 705             # the page opening, screen pixel columns
OPEN_Y0, OPEN_Y1 = 768 - 665, 768 - 15  # and rows


def play_background():
    W, H = C.SCREEN_W, C.SCREEN_H
    s, c = C.canvas(W, H)
    C.vertical_gradient(c, 0, H, (0.55, 0.82, 1.0), (0.80, 0.93, 1.0))
    c.rectangle(0, 0, W, H)
    c.fill()
    rnd = C.rng("play_bg_ipad.png")
    for _ in range(40):                  # soft bubbles on the wall
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(8, 26)
        C.circle(c, x, y, r)
        c.set_source_rgba(1, 1, 1, 0.28)
        c.fill()
    # the tool board
    C.card(c, 714, 128, 182, 520, P["cream"], r=30)
    # the crayon box behind the swatches: its right side runs off the screen like the crayons
    C.shadow(c, lambda: C.rounded_rect(c, 958, 186, 100, 506, 18))
    C.rounded_rect(c, 958, 186, 100, 506, 18)
    C.fill_stroke(c, P["red"])
    C.rounded_rect(c, 968, 198, 80, 482, 12)
    C.fill_stroke(c, C.darker(P["red"], 0.35), width=3)
    # the wooden frame around the page
    c.rectangle(-20, OPEN_Y0 - 22, OPEN_X1 + 22 + 20, OPEN_Y1 - OPEN_Y0 + 44 + 20)
    C.fill_stroke(c, P["tan"], width=4)
    c.rectangle(OPEN_X0 - 3, OPEN_Y0 - 3, OPEN_X1 - OPEN_X0 + 6, OPEN_Y1 - OPEN_Y0 + 6)
    c.set_source_rgb(*C.darker(P["brown"], 0.2))
    c.set_line_width(6)
    c.stroke()
    for x, y in ((OPEN_X1 + 11, OPEN_Y0 - 11), (OPEN_X1 + 11, OPEN_Y1 + 8)):
        C.circle(c, x, y, 6)
        C.fill_stroke(c, P["gold"], width=2.5)
    toran(c)
    # the opening: nothing here, the page and the paint show through
    c.save()
    c.rectangle(OPEN_X0, OPEN_Y0, OPEN_X1 - OPEN_X0, OPEN_Y1 - OPEN_Y0)
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.fill()
    c.restore()
    C.save(s, "play_bg_ipad.png")


def toran(c):
    """A festive garland of mango leaves and marigolds along the top, as hung over a temple door."""
    c.save()
    c.set_source_rgb(*INK)
    c.set_line_width(4)
    c.move_to(-10, 14)
    c.curve_to(300, 26, 700, 26, 1034, 14)
    c.stroke()
    i = 0
    x = 22.0
    while x < 1024:
        y = 14 + 12 * math.sin(math.pi * x / 1024.0)
        if i % 2 == 0:
            c.new_path()
            petal(c, x, y, 52, 30, math.pi)
            C.fill_stroke(c, P["green"] if i % 4 == 0 else P["leaf"], width=3)
            c.move_to(x, y + 6)
            c.line_to(x, y + 44)
            c.set_source_rgb(*C.darker(P["green"], 0.4))
            c.set_line_width(2)
            c.stroke()
        else:
            c.new_path()
            wavy(c, x, y + 8, 15, 3, 10)
            C.fill_stroke(c, P["saffron"] if i % 4 == 1 else P["yellow"], width=3)
            C.circle(c, x, y + 8, 5)
            C.fill_stroke(c, P["orange"], width=2)
        x += 34
        i += 1
    c.restore()


def tool_button(name, fill, icon, size=80):
    s, c = C.canvas(size, size)
    C.round_button(c, size / 2, size / 2 - 2, size / 2 - 5, fill)
    c.save()
    c.translate(size / 2, size / 2 - 2)
    icon(c)
    c.restore()
    C.save(s, name)


def icon_home(c):
    poly(c, [(-22, -2), (0, -22), (22, -2)])
    C.fill_stroke(c, P["red"], width=3)
    c.rectangle(-15, -4, 30, 24)
    C.fill_stroke(c, WHITE, width=3)
    C.rounded_rect(c, -5, 6, 10, 14, 3)
    C.fill_stroke(c, P["brown"], width=2.5)


def icon_broom(c):
    c.save()
    c.rotate(0.6)
    c.rectangle(-3, -30, 6, 30)
    C.fill_stroke(c, P["brown"], width=2.5)
    poly(c, [(-8, -2), (8, -2), (16, 24), (-16, 24)])
    C.fill_stroke(c, P["yellow"], width=3)
    for x in (-8, 0, 8):
        c.move_to(x * 0.8, 4)
        c.line_to(x * 1.4, 22)
    c.set_source_rgb(*INK)
    c.set_line_width(2)
    c.stroke()
    c.restore()
    for x, y, r in ((-20, 14, 7), (-12, 24, 4)):
        C.star_path(c, x, y, r, r * 0.45, points=4)
        C.fill_stroke(c, WHITE, width=1.8)


def icon_magnifier(sign):
    def draw(c):
        c.move_to(8, 8)
        c.line_to(22, 22)
        c.set_source_rgb(*INK)
        c.set_line_width(11)
        c.stroke()
        c.move_to(9, 9)
        c.line_to(21, 21)
        c.set_source_rgb(*P["brown"])
        c.set_line_width(6)
        c.stroke()
        C.circle(c, -4, -4, 16)
        C.fill_stroke(c, (0.85, 0.95, 1.0), width=4)
        c.set_source_rgb(*INK)
        c.set_line_width(4.5)
        c.move_to(-12, -4)
        c.line_to(4, -4)
        if sign == "+":
            c.move_to(-4, -12)
            c.line_to(-4, 4)
        c.stroke()
    return draw


def icon_brush(sign):
    def draw(c):
        c.save()
        c.rotate(0.7)
        C.rounded_rect(c, -4, -30, 8, 26, 3)
        C.fill_stroke(c, P["brown"], width=2.5)
        c.rectangle(-6, -6, 12, 8)
        C.fill_stroke(c, P["grey"], width=2.5)
        blob(c, [(-6, 2), (6, 2), (4, 16), (0, 24), (-4, 16)])
        C.fill_stroke(c, P["blue"], width=2.5)
        c.restore()
        r = 9 if sign == "+" else 4.5
        C.circle(c, -16, 16, r)
        C.fill_stroke(c, P["blue"], width=2)
        C.circle(c, 17, -17, 10)
        C.fill_stroke(c, WHITE, width=2.5)
        c.set_source_rgb(*INK)
        c.set_line_width(3.5)
        c.move_to(11.5, -17)
        c.line_to(22.5, -17)
        if sign == "+":
            c.move_to(17, -22.5)
            c.line_to(17, -11.5)
        c.stroke()
    return draw


def icon_eraser(c):
    c.save()
    c.rotate(-0.6)
    C.rounded_rect(c, -24, -12, 48, 24, 6)
    C.fill_stroke(c, P["pink"], width=3)
    C.rounded_rect(c, 6, -12, 18, 24, 6)
    C.fill_stroke(c, P["sky"], width=3)
    c.restore()
    c.move_to(-24, 22)
    c.line_to(2, 22)
    c.set_source_rgb(*INK)
    c.set_line_width(3)
    c.stroke()


def icon_bucket(c):
    """A paint pot tipping out one big drop: one tap pours colour into a whole area."""
    c.save()
    c.translate(-4, 0)
    c.rotate(0.55)
    # the pot, tipped so that its mouth faces the upper right
    poly(c, [(-18, -10), (14, -10), (10, 20), (-14, 20)])
    C.fill_stroke(c, P["grey"], width=3)
    C.ellipse(c, -2, -10, 16, 6)
    C.fill_stroke(c, P["blue"], width=3)
    c.move_to(-16, -8)
    c.curve_to(-30, -30, 26, -30, 12, -8)
    c.set_source_rgb(*INK)
    c.set_line_width(3)
    c.stroke()
    c.restore()
    # the drop it pours
    c.move_to(19, 2)
    c.curve_to(29, 14, 27, 26, 19, 26)
    c.curve_to(11, 26, 9, 14, 19, 2)
    c.close_path()
    C.fill_stroke(c, P["blue"], width=2.5)


def icon_bring_back(c):
    """A curved arrow turning back: the page that was just cleared comes back."""
    for colour, width in ((INK, 12), (WHITE, 6)):
        c.new_path()
        c.arc(0, 6, 15, -math.pi, math.pi * 0.55)
        c.set_source_rgb(*colour)
        c.set_line_width(width)
        c.stroke()
    # the arrow's head at the start of the turn, pointing down and back
    poly(c, [(-27, -4), (-3, -4), (-15, 12)])
    C.fill_stroke(c, WHITE, width=3)


def icon_save_picture(c):
    """A framed picture with a small down arrow: the page kept as a picture for a grown-up."""
    C.rounded_rect(c, -22, -18, 44, 34, 4)
    C.fill_stroke(c, WHITE, width=3)
    poly(c, [(-16, 10), (-4, -4), (4, 4), (10, -2), (16, 10)])
    C.fill_stroke(c, P["green"], width=2)
    C.circle(c, 9, -9, 4)
    C.fill_stroke(c, P["yellow"], width=2)
    C.circle(c, 16, 16, 10)
    C.fill_stroke(c, P["saffron"], width=2.5)
    C.arrow_shape(c, 16, 16, 15, "down")
    C.fill_stroke(c, WHITE, width=2)


def tool_chosen(name="tool_chosen.png", size=108):
    """The ring around the tool in use: a warm glow and a bold gold band, wider than a tool button."""
    s, c = C.canvas(size, size)
    cx = cy = size / 2
    g = cairo.RadialGradient(cx, cy, size * 0.30, cx, cy, size / 2)
    g.add_color_stop_rgba(0, 1.0, 0.95, 0.55, 0.0)
    g.add_color_stop_rgba(0.55, 1.0, 0.90, 0.35, 0.75)
    g.add_color_stop_rgba(1, 1.0, 0.90, 0.35, 0.0)
    c.set_source(g)
    c.rectangle(0, 0, size, size)
    c.fill()
    C.circle(c, cx, cy, size / 2 - 9)
    c.set_source_rgb(*INK)
    c.set_line_width(10)
    c.stroke()
    C.circle(c, cx, cy, size / 2 - 9)
    c.set_source_rgb(*P["gold"])
    c.set_line_width(6)
    c.stroke()
    C.save(s, name)


def page_button(name, direction):
    size = 72
    s, c = C.canvas(size, size)
    C.round_button(c, size / 2, size / 2 - 2, size / 2 - 5, P["saffron"])
    C.arrow_shape(c, size / 2, size / 2 - 2, 38, direction)
    C.fill_stroke(c, WHITE, width=3)
    C.save(s, name)


def crayon(name, rgb255):
    """A crayon pointing left; its right end may run off the screen."""
    w, h = 72, 50
    col = tuple(v / 255.0 for v in rgb255)
    s, c = C.canvas(w, h)
    dark = sum(rgb255) < 200
    outline = (0.45, 0.45, 0.48) if dark else INK

    def body(cc):
        cc.new_path()
        cc.move_to(4, 25)
        cc.line_to(20, 11)
        cc.line_to(72, 11)
        cc.line_to(72, 39)
        cc.line_to(20, 39)
        cc.close_path()
    C.shadow(c, lambda: body(c), dy=3, alpha=0.2)
    body(c)
    C.fill_stroke(c, col, stroke=outline, width=3)
    # the paper wrapper with two bands
    c.rectangle(30, 11, 42, 28)
    C.fill_stroke(c, C.lighter(col, 0.45), stroke=outline, width=3)
    for x in (36, 62):
        c.rectangle(x, 11, 5, 28)
        c.set_source_rgb(*col)
        c.fill()
    # a light glint along the top
    c.move_to(22, 17)
    c.line_to(68, 17)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.set_line_width(3)
    c.stroke()
    C.save(s, name)


def zoom_frame():
    w, h = 360, 340
    s, c = C.canvas(w, h)
    C.rounded_rect(c, 10, 10, w - 20, h - 20, 30)
    c.set_source_rgba(0.15, 0.45, 0.95, 0.45)
    c.set_line_width(18)
    c.stroke()
    for inset, r in ((1.5, 39), (18.5, 22)):
        C.rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, r)
        c.set_source_rgba(0.10, 0.30, 0.80, 0.85)
        c.set_line_width(3)
        c.stroke()
    C.save(s, "Blue image.png")


def brush_pictures():
    s, c = C.canvas(60, 60)
    C.circle(c, 30, 30, 27)
    C.fill_stroke(c, WHITE, stroke=(0.75, 0.75, 0.78), width=2)
    C.save(s, "Circle.png")
    s, c = C.canvas(24, 24)
    g = cairo.RadialGradient(12, 12, 0, 12, 12, 12)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.55, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.rectangle(0, 0, 24, 24)
    c.fill()
    C.save(s, "dot.png")


def generate():
    for i in range(1, len(EMBLEM_DRAWINGS) + 1):
        name = f"Color_book_{i}.png"
        page = draw_page(i)
        check_closed(name, page)
        C.save(page.s, name)
    panel()
    play_background()
    tool_button("home.png", P["green"], icon_home)
    tool_button("undo.png", P["orange"], icon_broom)
    tool_button("zoom out.png", P["teal"], icon_magnifier("+"))
    tool_button("zoom in.png", P["teal"], icon_magnifier("-"))
    tool_button("Brush_plush.png", P["purple"], icon_brush("+"))
    tool_button("Brush_min.png", P["purple"], icon_brush("-"))
    tool_button("eraser.png", P["pink"], icon_eraser)
    tool_button("fill.png", P["sky"], icon_bucket)
    tool_button("bring_back.png", P["orange"], icon_bring_back)
    tool_button("save_picture.png", P["tan"], icon_save_picture, size=72)
    tool_chosen()
    page_button("up.png", "up")
    page_button("down.png", "down")
    for i, col in enumerate(SWATCHES, 1):
        crayon(f"Color_{i}.png", col)
    zoom_frame()
    brush_pictures()
