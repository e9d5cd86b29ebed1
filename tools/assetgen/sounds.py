"""Sounds of the pack: button and game effects, the title tune, the Navkar recitations and the lesson sentences.

Effects are synthesised with sox, the tune is built note by note here, speech comes from espeak-ng; lame
encodes everything to mono MP3. Every step is repeatable (sox -R -D, no ID3 tags, no time stamps), so a second
run writes the same bytes. Work files live in a temporary folder; only finished .mp3 files reach common.OUT.
"""
import array
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import tempfile
import wave

import common
import content

EFFECT_RATE = 44100          # clicks and chimes keep their brightness
SPEECH_RATE = 22050          # espeak-ng speaks at this rate; nothing to gain above it
EFFECT_PEAK_DB = -6.0        # effects and the tune must never startle
SPEECH_PEAK_DB = -3.0
EFFECT_KBPS = "64"
SPEECH_KBPS = "48"

NAVKAR_MARGIN = 0.2          # a recitation ends this long before its line unlocks
NAVKAR_VOICE = ("hi", 45)    # (espeak-ng voice, pitch): calm and clear
NAVKAR_SPEEDS = (115, 125, 135, 145, 160)   # slowest first; the first that fits the line's time wins
NAVKAR_WORD_GAP = 6          # 10 ms units: a small pause between words helps a child follow along
NAVKAR_FILL = 0.85           # a stretched recitation fills at most this share of its time
NAVKAR_MAX_STRETCH = 1.45    # and becomes at most this much longer than the voice speaks it
LESSON_VOICE = ("en-gb+f4", 55)             # a gentle, friendly narrator
LESSON_SPEED = 145
LESSON_MAX_SECONDS = 5.0
CUE_MAX_SECONDS = 9.0        # a lesson's whole sentence panel is the longest thing a tap says
# How the English voice must be told the tradition's words to say them as a Jain family does (it reads
# "puja" as "pyooja", "Bhagwan" as "bagwun", "shikhar" as "shikaa", "Shvetambara" letter by letter):
# word (any case) -> (respelling, the phonemes `espeak-ng -x` must make of it). Only the recordings use
# these spellings; the pictures keep the words' own. test_speech holds every respelling to its phonemes.
LESSON_SPOKEN = {
    "puja": ("pooja", "p'u:dZ@"),
    "bhagwan": ("Bhugvaan", "b'VgvA:n"),
    "jinendra": ("Jin-endra", "dZ'In'Endr@"),
    "om": ("Ohm", "'oUm"),
    "murti": ("moorti", "m'U@ti"),
    "chamar": ("chaamur", "tS'A:m3"),
    "kalash": ("kullush", "k'VlVS"),
    "shrivatsa": ("shreevutsa", "Sr'i:vVts@"),
    "nandyavarta": ("nundyaavurt", "n'VndI;,A:v3:t"),
    "bhadrasan": ("bhudraasun", "b'VdrA:s,Vn"),
    "vardhamanak": ("vurdhamaanuk", "v'3:dha#m,A:nVk"),
    "shikhar": ("shikhur", "S'Ikh3"),
    "navkar": ("nuvkaar", "nVvk'A@"),
    "shvetambara": ("schwaytaambar", "Sw'eItA:mb,A@"),
    "digambara": ("Digambar", "d'Iga#mb,A@"),
    "darshan": ("darshun", "d'A@SVn"),
    "mangal": ("mungul", "m'VNgVl"),
    # the names the emblem screens and the gallery say: -natha as "-naat", short a as "u"
    "adinatha": ("Aadinaat", "'A:dIn,A:t"),
    "ajitanatha": ("Uh-jit-naat", "'VdZ'Itn'A:t"),
    "sambhavanatha": ("Sumbhuv-naat", "s'VmbhVvn'A:t"),
    "abhinandananatha": ("Ubhinundun-naat", "'VbhIn,VndVnn'A:t"),
    "sumatinatha": ("Soomti-naat", "s'u:mtin'A:t"),
    "padmaprabha": ("Pudma-prubh", "p'Vdm@pr'Vb"),
    "suparshvanatha": ("Supaarshv-naat", "su:p'A@Svn'A:t"),
    "chandraprabha": ("Chundra-prubh", "tS'Vndr@pr'Vb"),
    "suvidhinatha": ("Suvidhi-naat", "su:v'IdhIn'A:t"),
    "shitalanatha": ("Sheetal-naat", "S'i:t@Ln'A:t"),
    "shreyansanatha": ("Shrayaans-naat", "Sr'eIA:nzn'A:t"),
    "vasupujya": ("Vaasu-poojya", "v'A:su:p'u:dZI;@"),
    "vimalanatha": ("Vimal-naat", "v'Im@Ln'A:t"),
    "anantanatha": ("Ununt-naat", "Vn'Vntn'A:t"),
    "dharmanatha": ("Dharma-naat", "d'A@m@n'A:t"),
    "shantinatha": ("Shaanti-naat", "S'A:ntin'A:t"),
    "kunthunatha": ("Kuntu-naat", "k'Vntu:n'A:t"),
    "aranatha": ("Ur-naat", "'3:n'A:t"),
    "mallinatha": ("Mulli-naat", "m'Vlin'A:t"),
    "munisuvrata": ("Muni-suvrut", "m'u:nis'VvrVt"),
    "naminatha": ("Nummi-naat", "n'Vmin'A:t"),
    "neminatha": ("Naymi-naat", "n'eImin'A:t"),
    "parshvanatha": ("Paarshv-naat", "p'A@Svn'A:t"),
    "mahavira": ("Mahaaveer", "m,ahA:v'i@3"),
    "bahubali": ("Baahoobali", "b,A:hu:b'A:li"),
    "bade": ("Baday", "b'adeI"),
    "baba": ("Baaba", "b'A:b@"),
    "swastika": ("Swustik", "sw'VstIk"),
    # the pilgrimage places
    "shatrunjaya": ("Shutrunjay", "S'Vtr@ndZ,eI"),
    "girnar": ("Girnaar", "g3:n'A@"),
    "sammed": ("Summayd", "s'VmeId"),
    "shikharji": ("Shikhurji", "S'Ikh3:dZi"),
    "pavapuri": ("Paavaapoori", "p'A:vA:p,U@ri"),
    "rajgir": ("Raajgeer", "rA:dZdZ'i@3"),
    "ranakpur": ("Raanukpoor", "r'A:n@kp,U@"),
    "dilwara": ("Dilvaara", "dIlv'A@r@"),
    "shravanabelagola": ("Shravan-baylgola", "Sr'avanbeIlg'oUl@"),
    "taranga": ("Taarunga", "t'A@rVNg@"),
    "shankheshwar": ("Shunkhayshvur", "S'VNkheISv,3:"),
    "kundalpur": ("Kundulpoor", "k'Vnd@lp,U@"),
    "champapuri": ("Chumpaapoori", "tS'VmpA:p,U@ri"),
    "hastinapur": ("Husti-naapoor", "h'Vstin'A:pU@"),
    "ayodhya": ("Uh-yodhyaa", "'Vj'0dI;,A:"),
    "shri": ("Shree", "Sr'i:"),
    "mahavirji": ("Mahaaveerji", "m,ahA:v'i@3dZi"),
    "kesariyaji": ("Kesariyaaji", "k'EsA@r,IjA:dZi"),
}

# Trim espeak-ng's lead-in and tail, then leave a breath of air so the MP3 starts and stops cleanly.
TRIM = ["silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse", "pad", "0.03", "0.08"]


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _sox(*args):
    # -R: repeatable noise and pluck; -D: no dither, so bytes never vary.
    _run(["sox", "-R", "-D", "-V1", *args])


def peak_db(path):
    out = subprocess.run(["sox", "-D", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    return float(re.search(r"^Pk lev dB\s+(\S+)", out, re.M).group(1))


def _encode(wav, mp3, kbps, target_db):
    """Encode, and if the codec's ringing lifts the peak above the target, encode again a little quieter."""
    _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", kbps, wav, mp3])
    over = peak_db(mp3) - target_db
    if over > 0.3:
        quieter = wav + ".q.wav"
        _sox(wav, quieter, "gain", f"{-over:.2f}")
        _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", kbps, quieter, mp3])


def duration(path):
    out = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout
    return float(out)


def _publish(src, name):
    os.makedirs(common.OUT, exist_ok=True)
    shutil.copyfile(src, os.path.join(common.OUT, name))


# ---------------------------------------------------------------------------------------------- effects
# Each effect is a list of layers (start seconds, sox synth arguments and effects); layers are mixed, then
# the whole is brought to the effect peak. "env" gives a soft attack and a natural (log) decay to silence.

def env(attack, length):
    return ["fade", "q", f"{attack}", "fade", "l", "0", f"{length}", f"{length - attack}"]


EFFECTS = {
    # a soft pop: a short, low sine dropping in pitch
    "button_more.mp3": [
        (0.0, ["synth", "0.09", "sine", "720:330", *env(0.003, 0.09), "lowpass", "2500"]),
    ],
    # a page-turn: a papery swish of filtered pink noise after a small tick
    "button-17.mp3": [
        (0.0, ["synth", "0.02", "sine", "1600", *env(0.001, 0.02), "vol", "0.5"]),
        (0.01, ["synth", "0.2", "pinknoise", "fade", "h", "0.05", "0.2", "0.15",
                "highpass", "900", "lowpass", "5500", "vol", "0.8"]),
    ],
    # a light whoosh that ends on a tiny tick
    "arrow.mp3": [
        (0.0, ["synth", "0.24", "pinknoise", "fade", "h", "0.12", "0.24", "0.12",
               "bandpass", "1800", "1.2o", "vol", "0.9"]),
        (0.16, ["synth", "0.025", "sine", "2600", *env(0.001, 0.025), "vol", "0.35"]),
    ],
    # a bright click with a short upward ping
    "play_btn_click.mp3": [
        (0.0, ["synth", "0.015", "square", "2000", *env(0.001, 0.015), "lowpass", "6000", "vol", "0.35"]),
        (0.005, ["synth", "0.16", "sine", "1050:1900", *env(0.003, 0.16)]),
        (0.005, ["synth", "0.16", "sine", "2100:3800", *env(0.003, 0.16), "vol", "0.25"]),
    ],
    # a little pick-up blip going up
    "pickShape.mp3": [
        (0.0, ["synth", "0.13", "sine", "480:960", *env(0.006, 0.13)]),
        (0.0, ["synth", "0.13", "sine", "960:1920", *env(0.006, 0.13), "vol", "0.15"]),
    ],
    # a happy chime: C, E, G rising, plucked, with a soft shimmer on top
    "rightShape.mp3": [
        (0.00, ["synth", "0.42", "pluck", "523.25", *env(0.002, 0.42), "lowpass", "5000", "vol", "0.8"]),
        (0.11, ["synth", "0.42", "pluck", "659.25", *env(0.002, 0.42), "lowpass", "5000", "vol", "0.8"]),
        (0.22, ["synth", "0.5", "pluck", "783.99", *env(0.002, 0.5), "lowpass", "5000", "vol", "0.85"]),
        (0.22, ["synth", "0.5", "sine", "1567.98", *env(0.01, 0.5), "vol", "0.2"]),
    ],
    # a friendly "boop-boop" stepping down: round sines, slow attacks, nothing sharp
    "wrongShape.mp3": [
        (0.0, ["synth", "0.2", "sine", "392", *env(0.02, 0.2)]),
        (0.0, ["synth", "0.2", "sine", "784", *env(0.02, 0.2), "vol", "0.12"]),
        (0.2, ["synth", "0.36", "sine", "330:262", *env(0.025, 0.36)]),
        (0.2, ["synth", "0.36", "sine", "660:524", *env(0.025, 0.36), "vol", "0.12"]),
    ],
    # a dot of saffron marked: a soft, low wooden "tok"
    "puja_dot.mp3": [
        (0.0, ["synth", "0.16", "sine", "587.33", *env(0.004, 0.16), "lowpass", "1800"]),
        (0.0, ["synth", "0.16", "sine", "1174.66", *env(0.004, 0.08), "vol", "0.15"]),
    ],
    # a balloon pop: a burst of noise over a thump falling in pitch
    "bubble_burst.mp3": [
        (0.0, ["synth", "0.07", "whitenoise", *env(0.001, 0.07), "highpass", "400", "lowpass", "5000"]),
        (0.0, ["synth", "0.1", "sine", "520:110", *env(0.001, 0.1), "vol", "0.9"]),
    ],
}


def _make_effect(name, layers, work):
    base = os.path.join(work, os.path.splitext(name)[0])
    parts = []
    for k, (start, args) in enumerate(layers):
        part = f"{base}.{k}.wav"
        _sox("-n", "-r", str(EFFECT_RATE), "-c", "1", "-b", "16", part, *args, "pad", f"{start}")
        parts.append(part)
    wav = base + ".wav"
    if len(parts) == 1:
        _sox(parts[0], wav, "gain", "-n", f"{EFFECT_PEAK_DB}")
    else:
        # -m scales each input by 1/n, so mixing cannot clip; norm then sets the peak.
        _sox("-m", *parts, wav, "gain", "-n", f"{EFFECT_PEAK_DB}")
    mp3 = base + ".mp3"
    _encode(wav, mp3, EFFECT_KBPS, EFFECT_PEAK_DB)
    return name, mp3


# ---------------------------------------------------------------------------------------------- title tune
BEAT = 0.36   # seconds per crotchet: a bright, walking tempo

# (beat, note, beats held). A rising opening, a turn at the top, a question, and home to C.
MELODY = [
    (0, "G4", 1), (1, "C5", 1), (2, "E5", 1), (3, "G5", 1),
    (4, "A5", 1), (5, "G5", 1), (6, "E5", 1), (7, "C5", 1),
    (8, "D5", 1), (9, "E5", 1), (10, "F5", 1), (11, "D5", 1),
    (12, "E5", 2), (14, "D5", 1), (15, "B4", 1),
    (16, "C5", 4),
]
BASS = [
    (0, "C3", 2), (2, "G3", 2), (4, "F3", 2), (6, "C3", 2),
    (8, "G2", 2), (10, "B2", 2), (12, "C3", 2), (14, "G2", 2),
    (16, "C3", 4),
]
# A quiet inner voice for the final chord, so the tune settles rather than stops.
INNER = [(16, "E4", 4), (16, "G4", 4)]

_SEMITONE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    return 440.0 * 2 ** ((_SEMITONE[name[0]] + 12 * (int(name[1:]) - 4)) / 12)


def _add_note(buf, rate, start, length, hz, amp, decay, partials):
    """A soft mallet tone: quick attack, exponential decay, upper partials dying sooner, a short release."""
    attack, release = 0.012, 0.08
    n0 = int(start * rate)
    n = min(int((length + release) * rate), len(buf) - n0)
    for i in range(n):
        t = i / rate
        e = min(1.0, t / attack) * math.exp(-t / decay)
        if t > length:
            e *= max(0.0, 1.0 - (t - length) / release)
        s = 0.0
        for h, a in partials:
            s += a * math.exp(-t * (h - 1) * 2.5) * math.sin(2 * math.pi * hz * h * t)
        buf[n0 + i] += amp * e * s


def tune_samples(rate):
    total = (16 + 4) * BEAT + 0.4
    buf = [0.0] * int(total * rate)
    bright = [(1, 1.0), (2, 0.3), (3, 0.1)]
    for voice, amp, decay, partials in (
        (MELODY, 0.5, 0.45, bright),
        (BASS, 0.35, 0.7, [(1, 1.0), (2, 0.15)]),
        (INNER, 0.16, 0.9, [(1, 1.0)]),
    ):
        for beat, note, held in voice:
            length, tau = held * BEAT, decay
            # the last chord rings out and fades to the end instead of being cut
            if beat == 16:
                length, tau = total - beat * BEAT - 0.09, 0.8
            _add_note(buf, rate, beat * BEAT, length, note_hz(note), amp, tau, partials)
    peak = max(abs(x) for x in buf) or 1.0
    return array.array("h", (int(round(x / peak * 30000)) for x in buf))


def _make_tune(work):
    raw = os.path.join(work, "shikhora.raw.wav")
    with wave.open(raw, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(EFFECT_RATE)
        w.writeframes(tune_samples(EFFECT_RATE).tobytes())
    wav = os.path.join(work, "shikhora.wav")
    _sox(raw, wav, "fade", "l", "0", "-0", "0.6", "gain", "-n", f"{EFFECT_PEAK_DB}")
    mp3 = os.path.join(work, "shikhora.mp3")
    _encode(wav, mp3, EFFECT_KBPS, EFFECT_PEAK_DB)
    return "shikhora.mp3", mp3


# ---------------------------------------------------------------------------------------------- speech
def _speak(text, voice, pitch, speed, base, gap=0, tempo=1.0):
    if common.LANG and not text.startswith("[["):
        import texts
        voice, pitch = texts.VOICES[common.LANG]
    raw = base + ".raw.wav"
    _run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-g", str(gap), "-w", raw, text])
    wav = base + ".wav"
    stretch = ["tempo", "-s", f"{tempo:.3f}"] if tempo != 1.0 else []
    _sox(raw, "-r", str(SPEECH_RATE), "-c", "1", "-b", "16", wav, *stretch, *TRIM, "gain", "-n", f"{SPEECH_PEAK_DB}")
    mp3 = base + ".mp3"
    _encode(wav, mp3, SPEECH_KBPS, SPEECH_PEAK_DB)
    return mp3, duration(mp3)


def navkar_input(i):
    """What the voice is given for line i (1-based): its phonemes, so it says the line as recited."""
    return f"[[{content.NAVKAR_PHONEMES[i - 1]}]]"


def phonemes(text, voice):
    """What espeak-ng makes of text in its own phoneme names (`espeak-ng -x`), words joined by spaces."""
    out = subprocess.run(["espeak-ng", "-v", voice, "-q", "-x", text], check=True, capture_output=True,
                         text=True).stdout
    return " ".join(out.split())


def _make_navkar(i, work):
    """Line i (1-based) at the slowest speed that still ends before the line unlocks."""
    text = navkar_input(i)
    limit = content.NAVKAR_LOCK_SECONDS[i - 1] - NAVKAR_MARGIN
    voice, pitch = NAVKAR_VOICE
    name = f"Navkar_Sound_{i}.mp3"
    for speed in NAVKAR_SPEEDS:
        mp3, secs = _speak(text, voice, pitch, speed, os.path.join(work, f"navkar{i}_{speed}"), NAVKAR_WORD_GAP)
        if secs < limit:
            break
    else:
        raise RuntimeError(f"{name}: {secs:.2f} s even at speed {speed}, limit {limit:.2f} s")
    # The voice will not speak slower than this, but a child follows a calm chant better: stretch the
    # line (pitch kept) towards most of the time it has, by at most NAVKAR_MAX_STRETCH.
    wanted = min(limit * NAVKAR_FILL, secs * NAVKAR_MAX_STRETCH)
    if wanted > secs:
        slower, slow_secs = _speak(text, voice, pitch, speed, os.path.join(work, f"navkar{i}_slow"), NAVKAR_WORD_GAP,
                                   tempo=secs / wanted)
        if slow_secs < limit:
            return name, slower, slow_secs
    return name, mp3, secs


def navkar_piece_input(level, i):
    """What the voice is given for piece i (1-based, in the match's order) of level (line) `level`."""
    flat = [ph for word in content.NAVKAR_PIECE_PHONEMES[level - 1] for ph in word]
    return f"[[{flat[i - 1]}]]"


def _make_navkar_piece(level, i, work):
    """A piece of the match said alone, at the calm speed of the recitations."""
    voice, pitch = NAVKAR_VOICE
    name = f"Navkar_piece_Sound_{level}_{i}.mp3"
    mp3, secs = _speak(navkar_piece_input(level, i), voice, pitch, NAVKAR_SPEEDS[0],
                       os.path.join(work, f"navkar_piece{level}_{i}"))
    return name, mp3, secs


def spoken(say):
    """The sentence as the lesson voice is given it: the tradition's words respelt (LESSON_SPOKEN); in
    another language (common.LANG) its translation, with that language's respellings (texts.SPOKEN)."""
    if common.LANG:
        import texts
        return texts.spoken(common.localise(say), common.LANG)
    return re.sub(r"\b(" + "|".join(LESSON_SPOKEN) + r")\b", lambda m: LESSON_SPOKEN[m.group(1).lower()][0], say,
                  flags=re.IGNORECASE)


def _make_lesson(file_lesson, j, say, work):
    name = f"learning_Sound_{file_lesson}_{j}.mp3"
    voice, pitch = LESSON_VOICE
    say = spoken(say)
    mp3, secs = _speak(say, voice, pitch, LESSON_SPEED, os.path.join(work, f"lesson{file_lesson}_{j}"))
    if secs >= LESSON_MAX_SECONDS:
        # a faster reading keeps long sentences within the time the screen gives them
        mp3, secs = _speak(say, voice, pitch, LESSON_SPEED + 25, os.path.join(work, f"lesson{file_lesson}_{j}f"))
    if secs >= LESSON_MAX_SECONDS:
        raise RuntimeError(f"{name}: {secs:.2f} s, longer than {LESSON_MAX_SECONDS} s")
    return name, mp3, secs


def _make_cue(name, say, work):
    """A recording of words a picture shows, for a child who cannot read them yet."""
    voice, pitch = LESSON_VOICE
    base = os.path.join(work, os.path.splitext(name)[0])
    mp3, secs = _speak(spoken(say), voice, pitch, LESSON_SPEED, base)
    if secs >= CUE_MAX_SECONDS:
        # as for lesson items: a faster reading keeps a long sentence within its time
        mp3, secs = _speak(spoken(say), voice, pitch, LESSON_SPEED + 25, base + "f")
    if secs >= CUE_MAX_SECONDS:
        raise RuntimeError(f"{name}: {secs:.2f} s, longer than {CUE_MAX_SECONDS} s")
    return name, mp3, secs


# The cheer: the voice says content.CHEER over a bright rising chime that starts with it.
CHEER_CHIME = [
    (0.00, ["synth", "0.5", "pluck", "523.25", *env(0.002, 0.5), "lowpass", "5000", "vol", "0.6"]),
    (0.10, ["synth", "0.5", "pluck", "659.25", *env(0.002, 0.5), "lowpass", "5000", "vol", "0.6"]),
    (0.20, ["synth", "0.5", "pluck", "783.99", *env(0.002, 0.5), "lowpass", "5000", "vol", "0.6"]),
    (0.30, ["synth", "0.7", "pluck", "1046.5", *env(0.002, 0.7), "lowpass", "5000", "vol", "0.65"]),
    (0.30, ["synth", "0.7", "sine", "2093.0", *env(0.01, 0.7), "vol", "0.15"]),
]


def _make_cheer(work):
    voice, pitch = LESSON_VOICE
    if common.LANG:
        import texts
        voice, pitch = texts.VOICES[common.LANG]
    raw = os.path.join(work, "cheer.voice.raw.wav")
    _run(["espeak-ng", "-v", voice, "-p", str(pitch + 10), "-s", str(LESSON_SPEED), "-w", raw, spoken(content.CHEER)])
    said = os.path.join(work, "cheer.voice.wav")
    _sox(raw, "-r", str(EFFECT_RATE), "-c", "1", "-b", "16", said, *TRIM, "gain", "-n", "-1")
    parts = [said]
    for k, (start, args) in enumerate(CHEER_CHIME):
        part = os.path.join(work, f"cheer.{k}.wav")
        _sox("-n", "-r", str(EFFECT_RATE), "-c", "1", "-b", "16", part, *args, "pad", f"{start}")
        parts.append(part)
    wav = os.path.join(work, "cheer.wav")
    # the voice as loud as the whole chime; the factors add up to 1, so the mix cannot clip
    _sox("-m", "-v", "0.45", said, *[x for p in parts[1:] for x in ("-v", "0.11", p)], wav,
         "gain", "-n", f"{EFFECT_PEAK_DB}")
    mp3 = os.path.join(work, "cheer.mp3")
    _encode(wav, mp3, EFFECT_KBPS, EFFECT_PEAK_DB)
    return "cheer.mp3", mp3


def lesson_sentences():
    """(file_lesson, j, say) for every lesson item, in file order; a file number used twice is an error."""
    import lesson_content
    seen = {}
    for lesson in sorted(lesson_content.LESSONS):
        for file_lesson, j, item in lesson_content.lesson_item_files(lesson):
            key = (file_lesson, j)
            if key in seen and seen[key] != item["say"]:
                raise RuntimeError(f"learning_Sound_{file_lesson}_{j}.mp3 would say two different things")
            seen[key] = item["say"]
    return [(f, j, say) for (f, j), say in sorted(seen.items())]


# ---------------------------------------------------------------------------------------------- driver
def generate():
    with tempfile.TemporaryDirectory(prefix="velmora-sounds-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        # Effects, the tune and the recitation have no words of a language: made in English alone.
        jobs, navkar = [pool.submit(_make_cheer, work)], []
        if not common.LANG:
            jobs += [pool.submit(_make_effect, name, layers, work) for name, layers in EFFECTS.items()]
            jobs.append(pool.submit(_make_tune, work))
            navkar = [pool.submit(_make_navkar, i, work) for i in range(1, len(content.NAVKAR_LINES) + 1)]
        lessons = [pool.submit(_make_lesson, f, j, say, work) for f, j, say in lesson_sentences()]
        lessons += [pool.submit(_make_cue, name, say, work) for name, say in sorted(content.spoken_cues().items())]
        lessons += [pool.submit(_make_navkar_piece, level, i, work)
                    for level, line in enumerate(content.NAVKAR_PIECE_PHONEMES, start=1)
                    for i in range(1, sum(len(word) for word in line) + 1)]
        for job in jobs:
            _publish(*reversed(job.result()))
        report = []
        for job in navkar + lessons:
            name, mp3, secs = job.result()
            _publish(mp3, name)
            report.append((name, secs))
    for name, secs in report[:len(navkar)]:
        print(f"  {name}: {secs:.2f} s", flush=True)
    if lessons:
        name, secs = max(report[len(navkar):], key=lambda r: r[1])
        print(f"  longest lesson sentence: {name} {secs:.2f} s", flush=True)
