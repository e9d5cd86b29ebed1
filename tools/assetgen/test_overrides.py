"""Tests of overrides.py: run with python3 -m unittest (tools/check-regenerated-pack.sh does)."""
import os
import tempfile
import unittest

import overrides

PNG = b"\x89PNG\r\n\x1a\n" + b"\0" * 24
MP3 = b"\xff\xfb\x50\xc4" + b"\0" * 24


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
        for name in ("a.png", "b.mp3", "icons/hicolor/48x48/apps/velmora.png"):
            write(self.out, name, b"generated")

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_override_replaces_the_generated_file_of_its_name(self):
        write(self.folder, "a.png", PNG)
        write(self.folder, "b.mp3", MP3)
        write(self.folder, "icons/hicolor/48x48/apps/velmora.png", PNG)
        write(self.folder, "README.md", b"a note")
        write(self.folder, ".gitkeep", b"")
        done = overrides.apply(self.out, self.folder)
        self.assertEqual(done, ["a.png", "b.mp3", "icons/hicolor/48x48/apps/velmora.png"])
        self.assertEqual(read(self.out, "a.png"), PNG)
        self.assertEqual(read(self.out, "b.mp3"), MP3)
        self.assertEqual(read(self.out, "icons/hicolor/48x48/apps/velmora.png"), PNG)
        self.assertFalse(os.path.exists(os.path.join(self.out, "README.md")))

    def test_faults_are_named_and_nothing_is_copied(self):
        cases = {
            "typo.png": (PNG, "makes no file"),
            "a.txt": (b"text", "only pictures and sounds"),
            "b.mp3": (PNG, "is not an MP3 sound"),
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

    def test_after_some_groups_only_an_override_of_another_group_waits(self):
        write(self.folder, "c.png", PNG)
        self.assertEqual(overrides.apply(self.out, self.folder, complete=False), [])
        with self.assertRaises(overrides.OverrideError):
            overrides.apply(self.out, self.folder, complete=True)


if __name__ == "__main__":
    unittest.main()
