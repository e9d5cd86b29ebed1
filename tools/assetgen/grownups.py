"""What the hosts draw over every screen: the muted sign, the grown-ups' gate (its panel, its
question in words, its number pad, its messages) and the window's icon sizes. The words are a
grown-up's: a child of four to six cannot read them, which is the point of the gate."""
import math

import common as C
import shell_menus
from common import INK, PALETTE as P, WHITE

WORDS = {3: "three", 4: "four", 5: "five", 6: "six", 7: "seven", 8: "eight", 9: "nine", 11: "eleven",
         12: "twelve", 13: "thirteen", 14: "fourteen", 15: "fifteen", 16: "sixteen", 17: "seventeen",
         18: "eighteen", 19: "nineteen"}
KEY_W, KEY_H = 104, 84          # every key at least 64 design points each way
WINDOW_ICON_SIZES = (16, 32, 48, 64, 128)


def muted_sign():
    """A small speaker struck through: a badge, not a button (no gloss, no shadow)."""
    s, ctx = C.canvas(42, 42)
    ctx.scale(42 / 52, 42 / 52)
    C.circle(ctx, 26, 26, 23)
    C.fill_stroke(ctx, (1.0, 1.0, 1.0, 0.88), width=3.0)
    ctx.new_path()
    ctx.move_to(11, 21)
    ctx.line_to(18, 21)
    ctx.line_to(27, 13)
    ctx.line_to(27, 39)
    ctx.line_to(18, 31)
    ctx.line_to(11, 31)
    ctx.close_path()
    C.fill_stroke(ctx, INK, width=2.0)
    ctx.set_source_rgb(*P["red"])
    ctx.set_line_width(4.0)
    for (x0, y0, x1, y1) in ((32, 19, 42, 33), (42, 19, 32, 33)):
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
    C.save(s, "gate_muted.png")


def words(name, text, size, colour=INK):
    """One line of words on a transparent picture just large enough for it."""
    probe, pctx = C.canvas(4, 4)
    w, h = C.text_size(pctx, text, size)
    s, ctx = C.canvas(w + 12, h + 8)
    C.text(ctx, text, (w + 12) / 2, (h + 8) / 2, size, colour)
    C.save(s, name)


def panel():
    w, h = 760, 700
    s, ctx = C.canvas(w, h)
    C.card(ctx, 8, 6, w - 16, h - 18, P["cream"], r=36)
    C.save(s, "gate_panel.png")


def key(name, label, fill, w=KEY_W, h=KEY_H, size=44):
    s, ctx = C.canvas(w, h)
    C.card(ctx, 4, 3, w - 8, h - 10, fill, r=18, width=3.5)
    C.text(ctx, label, w / 2, h / 2 - 3, size, INK, max_w=w - 22)  # a longer word in another language fits
    C.save(s, name)


def delete_key():
    s, ctx = C.canvas(KEY_W, KEY_H)
    C.card(ctx, 4, 3, KEY_W - 8, KEY_H - 10, P["tan"], r=18, width=3.5)
    cx, cy = KEY_W / 2, KEY_H / 2 - 3
    ctx.new_path()  # a key-cap arrow pointing left, with a cross in it
    ctx.move_to(cx - 30, cy)
    ctx.line_to(cx - 14, cy - 17)
    ctx.line_to(cx + 28, cy - 17)
    ctx.line_to(cx + 28, cy + 17)
    ctx.line_to(cx - 14, cy + 17)
    ctx.close_path()
    C.fill_stroke(ctx, WHITE, width=3.0)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.5)
    for (x0, y0, x1, y1) in ((-4, -8, 12, 8), (12, -8, -4, 8)):
        ctx.new_path()
        ctx.move_to(cx + x0, cy + y0)
        ctx.line_to(cx + x1, cy + y1)
        ctx.stroke()
    C.save(s, "gate_key_delete.png")


def entry_box():
    s, ctx = C.canvas(180, 80)
    C.rounded_rect(ctx, 4, 4, 172, 72, 14)
    C.fill_stroke(ctx, WHITE, width=3.5)
    C.save(s, "gate_entry.png")


def window_icons():
    """The app's icon at the sizes a window system asks a window for (task bar, switcher)."""
    for size in WINDOW_ICON_SIZES:
        s, ctx = C.canvas(size, size)
        ctx.scale(size / shell_menus.ICON_SIZE, size / shell_menus.ICON_SIZE)
        shell_menus.draw_app_icon(ctx, kid=size >= 48, name=size >= 128)
        C.save(s, f"window_icon_{size}.png")


def generate():
    muted_sign()
    panel()
    words("gate_title.png", "For grown-ups", 46)
    words("gate_hint.png", "Type the answer to open the web page.", 26)
    words("gate_hint_save.png", "Type the answer to save the picture.", 26)
    words("gate_what_is.png", "What is", 36)
    words("gate_plus.png", "plus", 36)
    for n, word in WORDS.items():
        # The second term ends the question, so it carries the question mark.
        words(f"gate_{'second' if n < 10 else 'first'}_{n}.png", word + ("?" if n < 10 else ""), 36)
    words("gate_wrong.png", "Not quite. Here is a new question.", 26, P["red"])
    words("gate_locked.png", "Three wrong answers. Closed for a minute.", 30, P["red"])
    for d in range(10):
        key(f"gate_key_{d}.png", str(d), P["sky"])
        words(f"gate_digit_{d}.png", str(d), 52)
    delete_key()
    key("gate_key_ok.png", "OK", P["leaf"], size=38)
    key("gate_key_cancel.png", "Cancel", P["pink"], w=168, size=34)
    entry_box()
    window_icons()
