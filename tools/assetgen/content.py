"""What the pictures and recordings say: the one place for the pack's words.

Lesson and worksheet texts live in lesson_content.py beside this file.
"""

# The nine lines of the Navkar mantra: (Devanagari, Latin transliteration).
NAVKAR_LINES = [
    ("णमो अरिहंताणं", "Namo Arihantanam"),
    ("णमो सिद्धाणं", "Namo Siddhanam"),
    ("णमो आयरियाणं", "Namo Ayariyanam"),
    ("णमो उवज्झायाणं", "Namo Uvajjhayanam"),
    ("णमो लोए सव्व साहूणं", "Namo Loe Savva Sahunam"),
    ("एसो पंच णमोक्कारो", "Eso Pancha Namokkaro"),
    ("सव्व पावप्पणासणो", "Savva Pavappanasano"),
    ("मंगलाणं च सव्वेसिं", "Mangalanam Cha Savvesim"),
    ("पढमं हवइ मंगलं", "Padhamam Havai Mangalam"),
]

# What the voice is told to say for each line, phoneme by phoneme (espeak-ng's names for the Hindi
# voice, as `espeak-ng -v hi -x` writes them back): the Prakrit as it is recited, not as the voice would
# read the Devanagari (it says "savv" for सव्व and ends every -णं in "-ṇən"). Short a is ʌ where it
# carries the stress (V) and ə elsewhere (@), a final anusvara is m and the ending -aṃ keeps a full a.
NAVKAR_PHONEMES = [
    "n.'Vmo: ,V*IH@nt'a:n.am",                     # ṇamo arihantāṇaṃ
    "n.'Vmo: sIdd#'a:n.am",                        # ṇamo siddhāṇaṃ
    "n.'Vmo: ,a:j@*Ij'a:n.am",                     # ṇamo āyariyāṇaṃ
    "n.'Vmo: ,Uv@JJ#'a:ja:n.am",                   # ṇamo uvajjhāyāṇaṃ
    "n.'Vmo: l'o:e: s'Vvv@ s,a:H'u:n.am",          # ṇamo loe savva sāhūṇaṃ
    "'e:so: p'Vn^c@ n.@m'o:kka:*o:",               # eso pañca ṇamokkāro
    "s'Vvv@ p,a:v@pp@n.'a:s@n.o:",                 # savva pāvappaṇāsaṇo
    "m,@Ng@l'a:n.am c@ s@vv'e:sIm",                # maṅgalāṇaṃ ca savvesiṃ
    "p'Vd.#@mam H'Vv@,I m'VNg@lam",                # paḍhamaṃ havai maṅgalaṃ
]

# The same sounds cut as the match's pieces are (navkar.PIECES: line, word, piece), for the recording
# a placed piece says when it is tapped. Joined, with the stress marks left out, a word's pieces give
# the word of NAVKAR_PHONEMES (test_speech holds them to it); each piece carries a stress of its own,
# as a piece said alone does.
NAVKAR_PIECE_PHONEMES = [
    [["n.'Vmo:"], ["'V*I", "H@nt'a:n.am"]],
    [["n.'Vmo:"], ["sIdd#'a:", "n.'am"]],
    [["n.'Vmo:"], ["'a:j@*Ij'a:", "n.'am"]],
    [["n.'Vmo:"], ["'Uv@", "JJ#'a:ja:", "n.'am"]],
    [["n.'Vmo:"], ["l'o:e:"], ["s'Vvv@"], ["s,a:H'u:n.am"]],
    [["'e:so:"], ["p'Vn^c@"], ["n.@m'o:", "kk'a:*o:"]],
    [["s'Vvv@"], ["p'a:v@", "pp'@", "n.'a:s@n.o:"]],
    [["m,@Ng@l'a:", "n.'am"], ["c'@"], ["s@vv'e:", "s'Im"]],
    [["p'Vd.#@mam"], ["H'Vv@,I"], ["m'VNg@lam"]],
]

# How long each recitation may last at most (seconds): a line stays locked this long after it starts.
NAVKAR_LOCK_SECONDS = [3.8, 4.5, 4.7, 4.55, 4.1, 4.55, 4.3, 3.63, 3.89]

# The 24 Tirthankaras in order, with their emblem (lanchhan): (name, other name or None, emblem). The
# emblem's name is the one every screen shows and says (learning, match, colouring).
TIRTHANKARAS = [
    ("Adinatha", "Rishabhanatha", "Bull"),
    ("Ajitanatha", None, "Elephant"),
    ("Sambhavanatha", None, "Horse"),
    ("Abhinandananatha", None, "Monkey"),
    ("Sumatinatha", None, "Curlew"),
    ("Padmaprabha", None, "Red Lotus"),
    ("Suparshvanatha", None, "Swastika"),
    ("Chandraprabha", None, "Crescent Moon"),
    ("Suvidhinatha", "Pushpadanta", "Crocodile"),
    ("Shitalanatha", None, "Shrivatsa"),
    ("Shreyansanatha", None, "Rhinoceros"),
    ("Vasupujya", None, "Buffalo"),
    ("Vimalanatha", None, "Boar"),
    ("Anantanatha", None, "Falcon"),
    ("Dharmanatha", None, "Thunderbolt"),
    ("Shantinatha", None, "Deer"),
    ("Kunthunatha", None, "Goat"),
    ("Aranatha", None, "Nandyavarta"),
    ("Mallinatha", None, "Water Pot"),
    ("Munisuvrata", None, "Tortoise"),
    ("Naminatha", None, "Blue Lotus"),
    ("Neminatha", "Arishtanemi", "Conch"),
    ("Parshvanatha", None, "Snake"),
    ("Mahavira", "Vardhamana", "Lion"),
]

# Where the Digambara tradition gives another emblem or colour than the Shvetambara one these screens
# follow: Tirthankara number -> what the emblem learning card adds in a second, smaller line.
DIGAMBARA = {
    5: "Chakva (ruddy goose)",
    7: "green",
    10: "Kalpavriksha (wishing tree)",
    14: "Bear or porcupine",
    18: "Fish",
}

# The sixteen pilgrimage places of the gallery, in gallery order: (name, where).
TIRTH_PLACES = [
    ("Shatrunjaya", "Palitana, Gujarat"),
    ("Girnar", "Junagadh, Gujarat"),
    ("Sammed Shikharji", "Jharkhand"),
    ("Pavapuri", "Bihar"),
    ("Rajgir", "Bihar"),
    ("Ranakpur", "Rajasthan"),
    ("Dilwara", "Mount Abu, Rajasthan"),
    ("Shravanabelagola", "Karnataka"),
    ("Taranga", "Gujarat"),
    ("Shankheshwar", "Gujarat"),
    ("Kundalpur", "Madhya Pradesh"),
    ("Champapuri", "Bihar"),
    ("Hastinapur", "Uttar Pradesh"),
    ("Ayodhya", "Uttar Pradesh"),
    ("Shri Mahavirji", "Rajasthan"),
    ("Kesariyaji", "Rajasthan"),
]

# Whose idol the gallery shows beside each place, in gallery order: (label under the picture, what the
# voice says when the picture is tapped).
TIRTH_IDOLS = [
    ("Adinatha", "Bhagwan Adinatha"),
    ("Neminatha", "Bhagwan Neminatha"),
    ("Parshvanatha", "Bhagwan Parshvanatha"),
    ("Mahavira", "Bhagwan Mahavira"),
    ("Munisuvrata", "Bhagwan Munisuvrata"),
    ("Adinatha", "Bhagwan Adinatha"),
    ("Adinatha", "Bhagwan Adinatha"),
    ("Bahubali", "Bahubali"),
    ("Ajitanatha", "Bhagwan Ajitanatha"),
    ("Parshvanatha", "Bhagwan Parshvanatha"),
    ("Adinatha (Bade Baba)", "Bhagwan Adinatha, Bade Baba"),
    ("Vasupujya", "Bhagwan Vasupujya"),
    ("Shantinatha", "Bhagwan Shantinatha"),
    ("Adinatha", "Bhagwan Adinatha"),
    ("Mahavira", "Bhagwan Mahavira"),
    ("Adinatha", "Bhagwan Adinatha"),
]

# The short words the app says for itself: a cheer when a level, a page or the puja is done, and a gentle
# word when a dot is tapped out of turn.
CHEER = "Well done!"
TRY_AGAIN = "Try again."


def spoken_cues():
    """Every recording that says a picture's words for a child who cannot read yet: file name -> text.

    Names of the emblem screens and the gallery, each worksheet's question, each lesson's sentence panel,
    and the gentle word for a dot tapped out of turn (the cheer is mixed with its chime in sounds.py). Lesson and worksheet texts come from lesson_content.py."""
    import lesson_content
    cues = {}
    for n, (name, _, emblem) in enumerate(TIRTHANKARAS, start=1):
        cues["God_name_Sound_%d.mp3" % n] = name
        cues["Lanchhan_name_Sound_%d.mp3" % n] = emblem
    for n, ((place, _), (_, idol)) in enumerate(zip(TIRTH_PLACES, TIRTH_IDOLS), start=1):
        cues["Tirth_name_Sound_%d.mp3" % n] = place
        cues["Tirth_murti_Sound_%d.mp3" % n] = idol
    for w, sheet in sorted(lesson_content.WORKSHEETS.items()):
        cues["Workseet_question_Sound_%d.mp3" % w] = sheet["question"]
    for L, lesson in sorted(lesson_content.LESSONS.items()):
        cues["learning_main_Sound_%d.mp3" % L] = lesson["main"]
    cues["try_again.mp3"] = TRY_AGAIN
    return cues


# The words the screens' own pictures show (titles, hints, buttons), by what they are for.
SCREEN_WORDS = {
    "tagline": "Let's learn!",                          # the title screen's board
    "loading": "Loading",
    "leave_question": "Do you want to leave?",          # the exit popup
    "yes": "Yes",
    "no": "No",
    "more_apps": "More apps",
    "navkar_title": "Navkar Mantra",                    # Navkar learning
    "navkar_tap_hint": "Tap a line to listen",
    "navkar_match_title": "Match the Navkar Mantra",
    "emblems_title": "Tirthankaras and their Emblems",
    "digambara": "Digambara:",                          # before a Digambara emblem on a learning card
    "lesson_tap_hint": "Tap a picture or words to hear",
    "hint": "Hint",                                     # the puja's hint button
}

# The traditional name under an emblem's own, where children may hear it (emblem number -> name).
EMBLEM_OTHER_NAMES = {5: "Krauncha", 15: "Vajra", 19: "Kalash"}

# The nine categories of the category menu (left card on page p holds 2p-1, right card 2p).
CATEGORIES = {
    1: "Navkar Mantra",
    2: "At the Temple",
    3: "Good Habits",
    4: "Colours & Emblems",
    5: "Care for All Life",
    6: "Holy Places",
    7: "The Five Vows",
    8: "Auspicious Symbols",
    9: "Puja",
}

# Captions of the activity chooser's figures: (category, item) -> caption.
ACTIVITY_CAPTIONS = {
    (1, 1): "Learn Navkar",
    (1, 2): "Match Navkar",
    (2, 1): "The Temple",        # lesson 2
    (2, 2): "Eight Offerings",   # lesson 3
    (2, 3): "Worksheet",         # worksheet 2
    (3, 1): "Good Habits",       # lesson 5
    (3, 2): "Worksheet",         # worksheet 4
    (4, 1): "Colouring",
    (4, 2): "Learn Emblems",
    (4, 3): "Match Emblems",
    (5, 1): "Living Beings",     # lesson 6
    (5, 2): "Worksheet",         # worksheet 5
    (7, 1): "Five Vows",         # lesson 4
    (7, 2): "Worksheet",         # worksheet 3
    (8, 1): "Symbols",           # lesson 1
    (8, 2): "Worksheet",         # worksheet 1
    (9, 1): "Watch the Puja",    # demonstration
    (9, 2): "Do the Puja",       # guided
}
