"""The desktop icons: the app's icon from the pack, drawn again at each size the desktop asks for
(crisp at every size, not a scaled-down picture), laid out as the icon theme's folders so that the
build installs icons/hicolor as it stands."""
import os
import re

import cairo

import common as C
import shell_menus

SIZES = (16, 32, 48, 64, 128, 256)
NAME = "velmora"


def path(*parts):
    return os.path.join("icons", "hicolor", *parts, "apps")


def details(size):
    """What the icon shows at this size: below 48 px the child is a smudge and below 128 px the
    name cannot be read, so they are left out there."""
    return {"kid": size >= 48, "name": size >= 128}


def png_icon(size):
    s, ctx = C.canvas(size, size)
    ctx.scale(size / shell_menus.ICON_SIZE, size / shell_menus.ICON_SIZE)
    shell_menus.draw_app_icon(ctx, **details(size))
    C.save(s, os.path.join(path(f"{size}x{size}"), NAME + ".png"))


def svg_icon():
    out = os.path.join(C.OUT, path("scalable"), NAME + ".svg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surface = cairo.SVGSurface(out, shell_menus.ICON_SIZE, shell_menus.ICON_SIZE)
    surface.set_document_unit(cairo.SVGUnit.PX)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    shell_menus.draw_app_icon(ctx)
    surface.finish()
    # cairo numbers its surfaces across the whole process, so the id depends on what was drawn
    # before; fixing it keeps the file the same whichever groups run.
    with open(out, encoding="utf-8") as f:
        svg = f.read()
    with open(out, "w", encoding="utf-8") as f:
        f.write(re.sub(r'id="surface\d+"', 'id="surface1"', svg))


def generate():
    for size in SIZES:
        png_icon(size)
    svg_icon()
