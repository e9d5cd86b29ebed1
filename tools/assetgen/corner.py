"""The grown-ups' corner: its title, the language and sound choices, starting again and the question
that asks once more, the title screen's small corner button that leads there, and the gate's hint
that says the answer opens the corner."""
import math

import common as C
import grownups
import shell_menus
from common import INK, PALETTE as P, WHITE

CHOICE_W, CHOICE_H = 220, 110    # every choice well above 64 design points each way


def corner_button():
    """A small round button with a gear: plainly not a child's picture, and no words to read."""
    s, ctx = C.canvas(76, 76)
    C.round_button(ctx, 38, 37, 32, P["purple"])
    ctx.new_path()
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        r = 19 if i % 2 == 0 else 14
        for da in (-0.17, 0.17):
            x, y = 38 + r * math.cos(a + da), 37 + r * math.sin(a + da)
            ctx.line_to(x, y)
    ctx.close_path()
    C.fill_stroke(ctx, WHITE, width=3.0)
    C.circle(ctx, 38, 37, 6)
    C.fill_stroke(ctx, P["purple"], width=3.0)
    C.save(s, "grownups_corner.png")


def label(name, text, w=420, h=64, size=34):
    s, ctx = C.canvas(w, h)
    C.text(ctx, text, w / 2, h / 2, size, INK, outline=WHITE, outline_w=6, max_w=w - 16)
    C.save(s, name)


def choice(name, text, fill, draw=None):
    s, ctx = C.canvas(CHOICE_W, CHOICE_H)
    C.card(ctx, 5, 4, CHOICE_W - 10, CHOICE_H - 14, fill, r=22)
    cy = 4 + (CHOICE_H - 14) / 2
    if draw:
        # The picture to the left, the words centred in the room beside it.
        draw(ctx, 36, cy)
        left, right = 68, CHOICE_W - 20
        C.text(ctx, text, (left + right) / 2, cy, 28, INK, max_w=right - left)
    else:
        C.text(ctx, text, CHOICE_W / 2, cy, 38, INK, max_w=CHOICE_W - 30)
    C.save(s, name)


def speaker(ctx, cx, cy, on):
    ctx.new_path()
    for x, y in ((-16, -7), (-7, -7), (4, -16), (4, 16), (-7, 7), (-16, 7)):
        ctx.line_to(cx + x, cy + y)
    ctx.close_path()
    C.fill_stroke(ctx, P["blue"], width=3.0)
    ctx.set_line_width(3.5)
    if on:
        for r in (9, 16):
            ctx.new_path()
            ctx.arc(cx + 4, cy, r, -0.8, 0.8)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
    else:
        ctx.set_source_rgb(*P["red"])
        for (x0, y0, x1, y1) in ((10, -8, 24, 8), (24, -8, 10, 8)):
            ctx.new_path()
            ctx.move_to(cx + x0, cy + y0)
            ctx.line_to(cx + x1, cy + y1)
            ctx.stroke()


def mark():
    """The ring around the choice in use: open in the middle, so the choice shows through."""
    w, h = CHOICE_W + 24, CHOICE_H + 20
    s, ctx = C.canvas(w, h)
    C.rounded_rect(ctx, 6, 5, w - 12, h - 14, 30)
    ctx.set_source_rgb(*P["green"])
    ctx.set_line_width(9)
    ctx.stroke()
    C.save(s, "grownups_chosen.png")


def question():
    w, h = 640, 340
    s, ctx = C.canvas(w, h)
    C.card(ctx, 8, 6, w - 16, h - 18, P["cream"], r=34)
    C.text_lines(ctx, ["Start again?", "The colouring pictures and the levels reached are cleared."],
                 w / 2, 100, 30, INK, max_w=w - 60, spacing=1.5)
    C.save(s, "grownups_question.png")


def generate():
    corner_button()
    shell_menus.panel("grownups_title.png", "For grown-ups")
    label("grownups_language.png", "Language")
    # Each language's name in its own script, the same in every language.
    lang = C.LANG
    C.LANG = None
    try:
        for k, (name, fill) in enumerate((("English", P["sky"]), ("हिन्दी", P["yellow"]), ("ગુજરાતી", P["pink"])),
                                         start=1):
            choice(f"grownups_lang_{k}.png", name, C.lighter(fill, 0.3))
        mark()
    finally:
        C.LANG = lang
    label("grownups_sound.png", "Sound")
    choice("grownups_sound_1.png", "Sound on", C.lighter(P["leaf"], 0.4), lambda c, x, y: speaker(c, x, y, True))
    choice("grownups_sound_2.png", "Sound off", C.lighter(P["grey"], 0.4), lambda c, x, y: speaker(c, x, y, False))
    s, ctx = C.canvas(340, 100)
    C.card(ctx, 5, 4, 330, 86, C.lighter(P["orange"], 0.3), r=30)
    C.text(ctx, "Start again", 170, 47, 34, INK, max_w=300)
    C.save(s, "grownups_start_again.png")
    question()
    grownups.words("gate_hint_corner.png", "Type the answer to open the grown-ups' corner.", 26)
