"""Tests of what the voices are told to say: run with python3 -m unittest (tools/check-regenerated-pack.sh
does). Each recording's input is read back by espeak-ng (`-x`) and compared with the phonemes we mean, so
a new voice or an edited text cannot bring back a wrong sound unnoticed."""
import unittest

import content
import navkar
import sounds
import texts


class NavkarRecitation(unittest.TestCase):
    def test_every_line_says_its_phonemes(self):
        self.assertEqual(len(content.NAVKAR_PHONEMES), len(content.NAVKAR_LINES))
        voice = sounds.NAVKAR_VOICE[0]
        for i, intended in enumerate(content.NAVKAR_PHONEMES, start=1):
            with self.subTest(line=i):
                self.assertEqual(sounds.phonemes(sounds.navkar_input(i), voice), intended)

    def test_lines_keep_their_words_and_the_recited_sounds(self):
        for (deva, _), ph in zip(content.NAVKAR_LINES, content.NAVKAR_PHONEMES):
            with self.subTest(line=deva):
                self.assertEqual(len(ph.split()), len(deva.split()))
                # the voice's own reading ends -णं in "-ṇən" and clips सव्व to "savv"
                for word in ph.split():
                    self.assertFalse(word.endswith("n.@n"), word)
                    self.assertFalse(word.endswith("vv"), word)
        recited = {4: "s'Vvv@", 2: ",a:j@*Ij'a:n.am", 3: ",Uv@JJ#'a:ja:n.am", 6: "p,a:v@pp@n.'a:s@n.o:",
                   8: "H'Vv@,I"}
        for k, word in recited.items():
            self.assertIn(word, content.NAVKAR_PHONEMES[k].split())


class NavkarPieceRecitation(unittest.TestCase):
    def test_pieces_say_their_part_of_the_line(self):
        unstressed = str.maketrans("", "", "',")
        self.assertEqual(len(content.NAVKAR_PIECE_PHONEMES), len(navkar.PIECES))
        for k, (line, cut, words) in enumerate(zip(content.NAVKAR_PHONEMES, content.NAVKAR_PIECE_PHONEMES,
                                                   navkar.PIECES), start=1):
            with self.subTest(line=k):
                self.assertEqual([len(w) for w in cut], [len(w) for w in words])
                joined = ["".join(w).translate(unstressed) for w in cut]
                self.assertEqual(joined, [w.translate(unstressed) for w in line.split()])
                for i in range(1, sum(len(w) for w in cut) + 1):
                    given = sounds.navkar_piece_input(k, i)
                    self.assertEqual(sounds.phonemes(given, sounds.NAVKAR_VOICE[0]), given[2:-2])


class LessonWords(unittest.TestCase):
    def test_every_respelling_says_its_phonemes(self):
        voice = sounds.LESSON_VOICE[0]
        for word, (respelt, intended) in sounds.LESSON_SPOKEN.items():
            with self.subTest(word=word):
                self.assertEqual(sounds.phonemes(sounds.spoken(word), voice), intended)
                self.assertEqual(sounds.spoken(word.capitalize()), respelt)

    def test_respellings_keep_the_sentence_around_them(self):
        self.assertEqual(sounds.spoken("The Shikhar of the puja room, and Bhagwan's."),
                         "The shikhur of the pooja room, and Bhugvaan's.")
        # a word that only contains one of them stays as it is
        self.assertEqual(sounds.spoken("Bloom"), "Bloom")


class OtherLanguages(unittest.TestCase):
    def test_every_respelling_says_its_phonemes(self):
        for lang, table in texts.SPOKEN.items():
            voice = texts.VOICES[lang][0]
            for word, (respelt, intended) in table.items():
                with self.subTest(lang=lang, word=word):
                    self.assertEqual(texts.spoken(word, lang), respelt)
                    self.assertEqual(sounds.phonemes(respelt, voice), intended)

    def test_every_text_has_both_translations(self):
        for english, both in texts.TEXTS.items():
            with self.subTest(english=english):
                self.assertEqual(len(both), len(texts.LANGUAGES))
                hindi, gujarati = both
                self.assertTrue(all(not ("\u0a80" <= ch <= "\u0aff") for ch in hindi), hindi)
                self.assertTrue(all(not ("\u0900" <= ch <= "\u097f") for ch in gujarati), gujarati)

    def test_the_navkar_keeps_its_recitation_in_gujarati_script(self):
        self.assertEqual(texts.localise("णमो अरिहंताणं", "gu"), "નમો અરિહંતાણં")
        self.assertEqual(texts.localise("एसो पंच णमोक्कारो", "gu"), "એસો પંચ નમોક્કારો")
        # only the word namo begins with na: the ṇa inside a word stays
        self.assertEqual(texts.localise("णासणो", "gu"), "ણાસણો")
        self.assertEqual(texts.localise("णमो सिद्धाणं", "hi"), "णमो सिद्धाणं")
        self.assertEqual(texts.localise("(Adinatha)", "gu"), "(આદિનાથ)")


class NavkarPieces(unittest.TestCase):
    def test_pieces_spell_the_lines(self):
        navkar._check_pieces()

    def test_cuts_keep_the_words_sense(self):
        self.assertEqual(navkar.PIECES[6][1], ["पाव", "प्प", "णासणो"])
        pieces = {p for line in navkar.PIECES for word in line for p in word}
        for odd in ("प्पणा", "सि", "आय", "रियाणं", "मंग"):
            self.assertNotIn(odd, pieces)
        for line in navkar.PIECES:
            for word in line:
                for p in word[1:]:
                    # a piece never starts with a vowel sign or a virama: that would cut a letter in two
                    self.assertFalse("\u093e" <= p[0] <= "\u094d", p)


if __name__ == "__main__":
    unittest.main()
