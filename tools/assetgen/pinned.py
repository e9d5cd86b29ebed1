"""Pins what the drawing libraries read from the machine, so that the pack comes out the same byte
for byte on every Debian 12 machine, whatever else it has installed. Import this before cairo.

- Fonts: a private fontconfig setup that sees only the three Noto families the pack credits (Latin, Devanagari, Gujarati) (from
  fonts-noto-core) and fixes the rendering options (grey antialiasing, slight hinting, no subpixel
  colours), instead of the machine's fonts, its /etc/fonts choices and the user's own config.
- Pixels: pixman's SSE2 and SSSE3 paths are switched off (its portable C paths remain), so the CPU's
  features cannot change a rounding. pixman reads this when it is loaded, hence before cairo.
- Language: the C.UTF-8 locale, so that text shaping and font fallback do not follow the user's.
PNG files carry no time stamp (cairo writes none) and the MP3s no tags (see sounds.py).
"""
import atexit
import locale
import os
import shutil
import tempfile

FONT_DIR = "/usr/share/fonts/truetype/noto"
FONT_FILES = ("NotoSans-*", "NotoSansDevanagari-*", "NotoSansGujarati-*")

_CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
  <selectfont>
    <acceptfont>{accept}</acceptfont>
    <rejectfont><glob>*</glob></rejectfont>
  </selectfont>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
"""


def pin():
    work = tempfile.mkdtemp(prefix="velmora-fonts-")
    atexit.register(shutil.rmtree, work, ignore_errors=True)
    config = os.path.join(work, "fonts.conf")
    accept = "".join(f"<glob>{os.path.join(FONT_DIR, g)}</glob>" for g in FONT_FILES)
    with open(config, "w", encoding="utf-8") as f:
        f.write(_CONFIG.format(fonts=FONT_DIR, cache=os.path.join(work, "cache"), accept=accept))
    os.environ["FONTCONFIG_FILE"] = config
    os.environ.pop("FONTCONFIG_PATH", None)
    os.environ.pop("FONTCONFIG_SYSROOT", None)
    os.environ["PIXMAN_DISABLE"] = "sse2 ssse3"
    os.environ["LC_ALL"] = "C.UTF-8"
    locale.setlocale(locale.LC_ALL, "C.UTF-8")


pin()
