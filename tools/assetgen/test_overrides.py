"""Tests of overrides.py: run with python3 -m unittest (tools/check-regenerated-pack.sh does)."""
import io
import os
import tempfile
import unittest

from PIL import Image

import overrides

PNG = b"\x89PNG\r\n\x1a\n" + b"\0" * 24
MP3 = b"\xff\xfb\x50\xc4" + b"\0" * 24


def picture(w, h, draw=None):
    """A real PNG of w x h; draw(x, y) gives each pixel's RGBA (default opaque blue)."""
    im = Image.new("RGBA", (w, h))
    im.putdata([draw(x, y) if draw else (40, 90, 160, 255) for y in range(h) for x in range(w)])
    out = io.BytesIO()
    im.save(out, "PNG")
    return out.getvalue()


def write(folder, name, data):
    path = os.path.join(folder, *name.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(folder, name):
    with open(os.path.join(folder, *name.split("/")), "rb") as f:
        return f.read()


class Overrides(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.tmp.name, "overrides")
        self.out = os.path.join(self.tmp.name, "pack")
        os.makedirs(self.folder)
        for name in ("a.png", "2x/a.png", "c.png", "2x/c.png", "b.mp3", "icons/hicolor/48x48/apps/velmora.png"):
            write(self.out, name, b"generated")

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_override_replaces_the_generated_file_of_its_name(self):
        write(self.folder, "a.png", PNG)
        write(self.folder, "2x/a.png", PNG)
        write(self.folder, "b.mp3", MP3)
        write(self.folder, "icons/hicolor/48x48/apps/velmora.png", PNG)
        write(self.folder, "README.md", b"a note")
        write(self.folder, ".gitkeep", b"")
        done = overrides.apply(self.out, self.folder)
        # Both sizes given: nothing is scaled. The desktop icons have no twin at 2x.
        self.assertEqual(done, [("2x/a.png", None), ("a.png", None), ("b.mp3", None),
                                ("icons/hicolor/48x48/apps/velmora.png", None)])
        self.assertEqual(read(self.out, "a.png"), PNG)
        self.assertEqual(read(self.out, "2x/a.png"), PNG)
        self.assertEqual(read(self.out, "b.mp3"), MP3)
        self.assertEqual(read(self.out, "icons/hicolor/48x48/apps/velmora.png"), PNG)
        self.assertFalse(os.path.exists(os.path.join(self.out, "README.md")))

    def test_faults_are_named_and_nothing_is_copied(self):
        cases = {
            "typo.png": (PNG, "makes no file"),
            "a.txt": (b"text", "only pictures and sounds"),
            "b.mp3": (PNG, "is not an MP3 sound"),
            "2x/b.mp3": (MP3, "makes no file"),
            "2x/c.png": (picture(21, 12), "needs even sides"),
            "c.png": (PNG, "not a readable PNG"),
        }
        for name, (data, why) in cases.items():
            with self.subTest(name=name):
                write(self.folder, "a.png", PNG)
                write(self.folder, name, data)
                with self.assertRaises(overrides.OverrideError) as e:
                    overrides.apply(self.out, self.folder)
                self.assertIn(name, str(e.exception))
                self.assertIn(why, str(e.exception))
                self.assertEqual(read(self.out, "a.png"), b"generated")
                os.remove(os.path.join(self.folder, name))

    def test_a_picture_given_at_one_size_is_scaled_for_the_other_and_marked(self):
        # Red on the left half, fully transparent on the right: scaling straight RGBA would darken
        # or tint the edge's half-transparent pixels; premultiplied scaling keeps them red.
        edge = picture(10, 6, lambda x, y: (230, 20, 20, 255) if x < 5 else (0, 255, 0, 0))
        write(self.folder, "a.png", edge)
        write(self.folder, "2x/c.png", picture(20, 12))
        done = overrides.apply(self.out, self.folder)
        self.assertEqual(done, [("2x/a.png", "a.png"), ("2x/c.png", None), ("a.png", None), ("c.png", "2x/c.png")])
        for name, size, source in (("2x/a.png", (20, 12), "a.png"), ("c.png", (10, 6), "2x/c.png")):
            with self.subTest(name=name), Image.open(os.path.join(self.out, name)) as im:
                self.assertEqual(im.size, size)
                self.assertEqual(im.text.get(overrides.SCALED_KEY), source)
        with Image.open(os.path.join(self.out, "2x/a.png")) as im:
            for r, g, b, a in im.convert("RGBA").getdata():
                if a >= 16:
                    self.assertTrue(r > 200 and g < 40 and b < 40, (r, g, b, a))
        first = read(self.out, "2x/a.png")
        overrides.apply(self.out, self.folder)
        self.assertEqual(read(self.out, "2x/a.png"), first, "scaling is the same on every run")

    def test_after_some_groups_only_an_override_of_another_group_waits(self):
        write(self.folder, "e.png", PNG)
        self.assertEqual(overrides.apply(self.out, self.folder, complete=False), [])
        with self.assertRaises(overrides.OverrideError):
            overrides.apply(self.out, self.folder, complete=True)


if __name__ == "__main__":
    unittest.main()
