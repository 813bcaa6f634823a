#!/usr/bin/python3
"""Generates the six bundled songs: resources/songs/<Name>.m4a, <Name>.lrc and <Name>.melody.json.

Run from the repository root:  /usr/bin/python3 tools/make_songs.py [Name ...]
Needs the Debian packages fluidsynth, fluid-soundfont-gm, ffmpeg and python3-numpy (see render_kit.py).

Each song is written in tools/song_book.py. The lead melody is rendered on its own, folded to mono and
copied identically into both channels; every accompaniment part is rendered on its own and placed off
centre (bass, kick and second chord part to the left, chords, snare and cymbals to the right). Playing
the difference of the channels therefore removes the melody and keeps the band. The lyric lines start
with the first note of their phrase; melody.json lists the lead's notes for singer simulations.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import render_kit as rk  # noqa: E402
from song_book import SONGS  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "songs")

LEFT = (1.0, 0.35)
RIGHT = (0.35, 1.0)
LEFT_MID = (0.95, 0.5)
RIGHT_MID = (0.5, 0.95)

KICKS = {35, 36}
CYMBALS = {42, 44, 46, 49, 51, 53, 54, 57, 59, 69, 70, 82}

SWING = {"swing": 0.64, "jazz_ballad": 0.6, "chill": 0.56}


class Timeline:
    """Bars of the song in order, with their section, chords and a beat-to-seconds map (with swing)."""

    def __init__(self, song):
        self.song = song
        self.beat_seconds = 60.0 / song["bpm"]
        self.swing = SWING.get(song["style"], 0.5)
        self.bars = []  # dicts: start beat, section, index in section, last flag, chords [(beat, beats, Chord)]
        beat = 0.0
        for section_name, lyrics_key in song["form"]:
            section = song["sections"][section_name]
            bar_chords = [b.split() for b in section["chords"].split("|")]
            for i, symbols in enumerate(bar_chords):
                share = 4.0 / len(symbols)
                chords = [(beat + k * share, share, rk.Chord(s)) for k, s in enumerate(symbols)]
                self.bars.append({
                    "start": beat, "section": section_name, "index": i, "lyrics": lyrics_key,
                    "first": i == 0, "last": i == len(bar_chords) - 1, "chords": chords,
                })
                beat += 4.0
        self.end_beat = beat
        self.ending = rk.Chord(song["ending"])
        self.end_seconds = self.seconds(beat)
        self.length = song.get("length", round(self.end_seconds + 4.0, 1))

    def seconds(self, beat):
        whole = math.floor(beat)
        frac = beat - whole
        s = self.swing
        warped = frac * 2 * s if frac < 0.5 else s + (frac - 0.5) * 2 * (1 - s)
        return (whole + warped) * self.beat_seconds

    def span(self, beat, beats):
        start = self.seconds(beat)
        return start, self.seconds(beat + beats) - start

    def chord_at(self, beat):
        for bar in self.bars:
            for start, beats, chord in bar["chords"]:
                if start <= beat < start + beats:
                    return chord
        return self.ending

    def next_chord(self, beat):
        return self.chord_at(beat) if beat < self.end_beat else self.ending


def add_note(part, tl, beat, beats, note, velocity, gate=0.95):
    start, duration = tl.span(beat, beats)
    part.add(start, duration * gate, note, velocity)


def add_chord(part, tl, beat, beats, notes, velocity, roll=0.0, gate=0.95):
    for k, n in enumerate(notes):
        start, duration = tl.span(beat, beats)
        part.add(start + k * roll, max(0.05, duration * gate - k * roll), n, velocity)


def drum_parts(program, level=0.0):
    return {
        "kick": rk.Part("kick", program, drums=True, reverb=20, gains=LEFT_MID, level_db=-9 + level),
        "snare": rk.Part("snare", program, drums=True, reverb=40, gains=RIGHT_MID, level_db=-12 + level),
        "cymbals": rk.Part("cymbals", program, drums=True, reverb=30, gains=RIGHT, level_db=-17 + level),
    }


def hit(drums, tl, beat, note, velocity, beats=0.5):
    key = "kick" if note in KICKS else "cymbals" if note in CYMBALS else "snare"
    add_note(drums[key], tl, beat, beats, note, velocity, gate=1.0)


def ending_hit(tl, bass, chords, drums, cymbal=49):
    """The final chord, held until the song's end."""
    hold = tl.length - tl.end_seconds
    start = tl.end_seconds
    bass.add(start, hold, tl.ending.bass_note(31), 95)
    for part, centre in chords:
        for k, n in enumerate(tl.ending.voicing(centre)):
            part.add(start + 0.012 * k, hold, n, 78)
    drums["kick"].add(start, 1.0, 36, 95)
    drums["cymbals"].add(start, hold, cymbal, 90)


def style_swing(tl, rng):
    bass = rk.Part("bass", 32, reverb=25, gains=LEFT_MID, level_db=-4)
    piano = rk.Part("piano", 0, reverb=45, gains=RIGHT, level_db=-9)
    horns = rk.Part("horns", 61, reverb=55, gains=LEFT, level_db=-13)
    drums = drum_parts(32)
    comps = [[(0, 1.5), (2.5, 1)], [(1.5, 0.5), (3, 1)], [(0, 0.5), (1.5, 2)], [(0, 1), (1.5, 0.5), (3.5, 0.5)]]
    for bar in tl.bars:
        b0 = bar["start"]
        chords = bar["chords"]
        # Walking bass: chord tones on the strong beats, a chromatic step into the next root.
        if len(chords) == 1:
            c = chords[0][2]
            line = [c.bass_note(31), c.tone_in_bass(rng.choice([4 if 4 in c.intervals else 3, 7]), 31),
                    c.tone_in_bass(7, 31) if rng.random() < 0.5 else c.bass_note(31) + 12]
        else:
            c1, c2 = chords[0][2], chords[1][2]
            line = [c1.bass_note(31), c1.tone_in_bass(7, 31), c2.bass_note(31)]
        target = tl.next_chord(b0 + 4).bass_note(31)
        line.append(target + rng.choice([-1, 1]))
        for k, n in enumerate(line):
            add_note(bass, tl, b0 + k, 1, n, 88 + rng.randint(-6, 6) + (6 if k == 0 else 0))
        pattern = comps[rng.randrange(len(comps))] if len(chords) == 1 else [(0, 1.5), (2, 1.5)]
        for beat, beats in pattern:
            c = tl.chord_at(b0 + beat)
            add_chord(piano, tl, b0 + beat, beats, c.voicing(59, skip_root=True), 66 + rng.randint(-6, 6), 0.008)
        if bar["section"] in ("chorus", "outro"):
            for start, beats, c in chords:
                add_chord(horns, tl, start, beats, c.voicing(56, skip_root=True, count=3), 62, gate=0.9)
        # Ride in swing, hi-hat on two and four, feathered kick, cross-stick and a fill at section ends.
        for beat, vel in [(0, 82), (1, 72), (1.5, 60), (2, 80), (3, 72), (3.5, 60)]:
            hit(drums, tl, b0 + beat, 51, vel + rng.randint(-5, 5))
        for beat in (1, 3):
            hit(drums, tl, b0 + beat, 44, 70)
        for beat in (0, 2):
            hit(drums, tl, b0 + beat, 36, 55 + rng.randint(-5, 5))
        if bar["last"]:
            for beat, vel in [(2.5, 70), (3, 80), (3.5, 90)]:
                hit(drums, tl, b0 + beat, 38, vel)
        elif bar["section"] != "intro":
            hit(drums, tl, b0 + 3, 37, 62)
        if bar["first"] and bar["section"] in ("chorus", "bridge", "outro"):
            hit(drums, tl, b0, 49, 88, beats=2)
    ending_hit(tl, bass, [(piano, 60), (horns, 56)], drums)
    return [bass, piano, horns, *drums.values()]


def style_jazz_ballad(tl, rng):
    bass = rk.Part("bass", 32, reverb=30, gains=LEFT_MID, level_db=-5)
    piano = rk.Part("piano", 0, reverb=60, gains=RIGHT, level_db=-8)
    strings = rk.Part("strings", 49, reverb=70, gains=LEFT, level_db=-13)
    drums = drum_parts(40, level=-2)
    for bar in tl.bars:
        b0 = bar["start"]
        chords = bar["chords"]
        if len(chords) == 1:
            c = chords[0][2]
            nxt = tl.next_chord(b0 + 4).bass_note(31)
            add_note(bass, tl, b0, 2, c.bass_note(31), 86)
            add_note(bass, tl, b0 + 2, 1, c.tone_in_bass(7, 31), 76)
            add_note(bass, tl, b0 + 3, 1, nxt + rng.choice([-1, 1]), 74)
        else:
            for start, beats, c in chords:
                add_note(bass, tl, start, beats, c.bass_note(31), 84)
        for start, beats, c in chords:
            low = [c.bass_note(40)]
            add_chord(piano, tl, start, beats, low + c.voicing(62, skip_root=True), 58 + rng.randint(-4, 4), 0.03)
            if beats == 4 and bar["section"] == "chorus":
                add_chord(piano, tl, start + 2.5, 1.5, c.voicing(66, skip_root=True, count=3), 48, 0.02)
            if bar["section"] in ("chorus", "outro"):
                add_chord(strings, tl, start, beats, c.voicing(60), 58, gate=1.0)
        for beat in (0, 2):
            hit(drums, tl, b0 + beat, 40, 48, beats=1.8)
        for beat in (1, 3):
            hit(drums, tl, b0 + beat, 38, 52 + rng.randint(-4, 4))
        hit(drums, tl, b0, 36, 42)
        if bar["section"] == "chorus":
            for beat in (0, 1, 1.5, 2, 3, 3.5):
                hit(drums, tl, b0 + beat, 51, 42 + rng.randint(-4, 4))
    ending_hit(tl, bass, [(piano, 62), (strings, 60)], drums, cymbal=51)
    return [bass, piano, strings, *drums.values()]


def strum(part, tl, beat, beats, notes, velocity, down):
    order = notes if down else list(reversed(notes))
    add_chord(part, tl, beat, beats, order, velocity, roll=0.009)


def style_pop(tl, rng):
    bass = rk.Part("bass", 33, reverb=20, gains=LEFT_MID, level_db=-5)
    guitar = rk.Part("guitar", 25, reverb=40, gains=RIGHT, level_db=-9)
    keys = rk.Part("keys", 4, reverb=50, gains=LEFT, level_db=-12)
    drums = drum_parts(0)
    for bar in tl.bars:
        b0 = bar["start"]
        section = bar["section"]
        for beat, beats in [(0, 1), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)]:
            c = tl.chord_at(b0 + beat)
            n = c.bass_note(33) + (12 if beat == 3 else 0)
            add_note(bass, tl, b0 + beat, beats, n, 92 if beat in (0, 2) else 78, gate=0.85)
        for beat, down in [(0, True), (1, True), (1.5, False), (2.5, False), (3, True), (3.5, False)]:
            c = tl.chord_at(b0 + beat)
            strum(guitar, tl, b0 + beat, 0.5 if beat % 1 else 1, sorted(set(c.voicing(57) + c.voicing(64)[:2])),
                  (82 if down else 64) + rng.randint(-5, 5), down)
        for start, beats, c in bar["chords"]:
            add_chord(keys, tl, start, beats, c.voicing(62, skip_root=True), 60, gate=0.9)
        busy = section in ("chorus", "outro")
        for beat in (0, 2.5) if section != "intro" or bar["index"] >= 2 else (0,):
            hit(drums, tl, b0 + beat, 36, 96)
        if busy:
            hit(drums, tl, b0 + 1.5, 36, 80)
        if section != "intro":
            for beat in (1, 3):
                hit(drums, tl, b0 + beat, 38, 92 + rng.randint(-4, 4))
        for k in range(8):
            note = 46 if busy and k == 7 else 42
            hit(drums, tl, b0 + k / 2, note, (78 if k % 2 == 0 else 58) + rng.randint(-4, 4))
        if busy:
            for beat in (1, 3):
                hit(drums, tl, b0 + beat, 54, 70)
        if bar["last"] and section != "outro":
            for k in range(4):
                hit(drums, tl, b0 + 3 + k / 4, 38 if k < 2 else 45, 70 + 8 * k)
        if bar["first"] and section in ("chorus", "bridge", "outro"):
            hit(drums, tl, b0, 49, 95, beats=2)
    ending_hit(tl, bass, [(guitar, 60), (keys, 64)], drums)
    return [bass, guitar, keys, *drums.values()]


def style_island(tl, rng):
    bass = rk.Part("bass", 38, reverb=15, gains=LEFT_MID, level_db=-5)
    marimba = rk.Part("marimba", 12, reverb=40, gains=RIGHT, level_db=-9)
    steel = rk.Part("steel", 114, reverb=50, gains=LEFT, level_db=-13)
    drums = drum_parts(0)
    for bar in tl.bars:
        b0 = bar["start"]
        section = bar["section"]
        for beat, beats, interval in [(0, 1.25, 0), (1.5, 1.25, 0), (3, 0.75, 7)]:
            c = tl.chord_at(b0 + beat)
            add_note(bass, tl, b0 + beat, beats, c.tone_in_bass(interval, 33) if interval else c.bass_note(33), 95,
                     gate=0.8)
        for beat in (0.5, 1.5, 2.5, 3.5):
            c = tl.chord_at(b0 + beat)
            add_chord(marimba, tl, b0 + beat, 0.4, c.voicing(64), 84 + rng.randint(-5, 5))
        if section in ("chorus", "bridge", "outro"):
            for k in range(8):
                c = tl.chord_at(b0 + k / 2)
                tones = c.voicing(74)
                add_note(steel, tl, b0 + k / 2, 0.5, tones[k % len(tones)], 70 + rng.randint(-5, 5))
        full = section != "intro" or bar["index"] >= 2
        if full:
            for beat in range(4):
                hit(drums, tl, b0 + beat, 36, 98 if beat % 2 == 0 else 88)
            for beat in (1, 3):
                hit(drums, tl, b0 + beat, 39, 90)
        for k in range(16):
            hit(drums, tl, b0 + k / 4, 70, (70 if k % 2 == 0 else 50) + rng.randint(-4, 4), beats=0.25)
        if section in ("chorus", "outro"):
            for beat in (0.5, 1.5, 2.5, 3.5):
                hit(drums, tl, b0 + beat, 46, 62)
        for beat, note in [(1.5, 63), (2.75, 62), (3, 64), (3.5, 64)]:
            hit(drums, tl, b0 + beat, note, 74 + rng.randint(-5, 5))
        if bar["first"] and section in ("chorus", "bridge", "outro"):
            hit(drums, tl, b0, 49, 96, beats=2)
    ending_hit(tl, bass, [(marimba, 64), (steel, 72)], drums)
    return [bass, marimba, steel, *drums.values()]


def style_chill(tl, rng):
    bass = rk.Part("bass", 33, reverb=25, gains=LEFT_MID, level_db=-5)
    rhodes = rk.Part("rhodes", 4, reverb=55, gains=RIGHT, level_db=-8)
    pad = rk.Part("pad", 89, reverb=60, gains=LEFT, level_db=-14)
    drums = drum_parts(8, level=-2)
    for bar in tl.bars:
        b0 = bar["start"]
        section = bar["section"]
        for beat, beats, interval in [(0, 1.5, 0), (1.5, 0.5, 7), (2.5, 1.5, 0)]:
            c = tl.chord_at(b0 + beat)
            n = c.tone_in_bass(interval, 33) if interval else c.bass_note(33)
            add_note(bass, tl, b0 + beat, beats, n, 82, gate=0.9)
        patterns = [[(0, 1.5), (2.5, 1.5)], [(0, 3.5)], [(0, 0.75), (1.5, 2.5)]]
        pattern = patterns[rng.randrange(3)] if len(bar["chords"]) == 1 else [(0, 2), (2, 2)]
        for beat, beats in pattern:
            c = tl.chord_at(b0 + beat)
            add_chord(rhodes, tl, b0 + beat, beats, c.voicing(60, skip_root=True), 64 + rng.randint(-5, 5), 0.015)
        for start, beats, c in bar["chords"]:
            add_chord(pad, tl, start, beats, c.voicing(55), 56, gate=1.0)
        if section != "intro" or bar["index"] >= 2:
            for beat in (0, 2.5):
                hit(drums, tl, b0 + beat, 36, 84)
            if rng.random() < 0.4:
                hit(drums, tl, b0 + 1.75, 36, 60)
            for beat in (1, 3):
                hit(drums, tl, b0 + beat, 37 if section == "verse" else 38, 74 + rng.randint(-4, 4))
        for k in range(8):
            hit(drums, tl, b0 + k / 2, 42, (58 if k % 2 == 0 else 42) + rng.randint(-4, 4))
        if bar["first"] and section in ("chorus", "bridge"):
            hit(drums, tl, b0, 57, 60, beats=2)
    ending_hit(tl, bass, [(rhodes, 60), (pad, 55)], drums, cymbal=57)
    return [bass, rhodes, pad, *drums.values()]


def style_pop_ballad(tl, rng):
    bass = rk.Part("bass", 33, reverb=30, gains=LEFT_MID, level_db=-6)
    piano = rk.Part("piano", 0, reverb=60, gains=RIGHT, level_db=-7)
    strings = rk.Part("strings", 48, reverb=70, gains=LEFT, level_db=-12)
    drums = drum_parts(0, level=-1)
    for bar in tl.bars:
        b0 = bar["start"]
        section = bar["section"]
        for start, beats, c in bar["chords"]:
            root = c.bass_note(40)
            upper = c.voicing(62)
            figure = [root, root + 7, upper[0], upper[1], upper[-1], upper[1], upper[0], root + 7]
            for k in range(int(beats * 2)):
                add_note(piano, tl, start + k / 2, 1.0, figure[k], (70 if k % 4 == 0 else 58) + rng.randint(-4, 4),
                         gate=1.0)
            add_note(bass, tl, start, beats, c.bass_note(31), 78 if section == "verse" else 90)
            if section in ("chorus", "bridge", "outro"):
                add_chord(strings, tl, start, beats, c.voicing(57) + [c.voicing(69)[0]], 62, gate=1.0)
        if section in ("chorus", "bridge"):
            for beat in (0, 2.5):
                hit(drums, tl, b0 + beat, 36, 80)
            hit(drums, tl, b0 + 2, 38, 82)
            for beat in range(4):
                hit(drums, tl, b0 + beat, 42, 56 + rng.randint(-4, 4))
            if bar["first"]:
                hit(drums, tl, b0, 49, 80, beats=2)
        elif section == "verse" and bar["lyrics"] == "verse2":
            hit(drums, tl, b0 + 2, 37, 60)
    ending_hit(tl, bass, [(piano, 60), (strings, 57)], drums, cymbal=51)
    return [bass, piano, strings, *drums.values()]


STYLES = {
    "swing": style_swing, "jazz_ballad": style_jazz_ballad, "pop": style_pop,
    "island": style_island, "chill": style_chill, "pop_ballad": style_pop_ballad,
}


def syllables(line):
    return [s for word in line.split() for s in word.split("-") if s]


def lead_and_lines(tl):
    """The lead part, the melody notes (seconds) and the lyric lines (start seconds, text)."""
    song = tl.song
    lead = rk.Part("lead", song["lead"], reverb=45, level_db=-3)
    notes, lines = [], []
    bar_iter = iter(tl.bars)
    for section_name, lyrics_key in song["form"]:
        section = song["sections"][section_name]
        bars = [next(bar_iter) for _ in section["chords"].split("|")]
        if lyrics_key is None:
            continue
        beat = bars[0]["start"]
        phrases = section["melody"]
        texts = song["lyrics"][lyrics_key]
        assert len(phrases) == len(texts), (song["name"], lyrics_key)
        for phrase, text in zip(phrases, texts):
            tokens = [t.split(":") for t in phrase.split()]
            pitched = [(p, float(d)) for p, d in tokens if p != "r"]
            assert len(pitched) == len(syllables(text)), (song["name"], text, len(pitched))
            first = None
            for pitch, beats in ((p, float(d)) for p, d in tokens):
                if pitch != "r":
                    start, duration = tl.span(beat, beats)
                    duration -= 0.08 if beats >= 1 else duration * 0.1
                    midi = rk.note_number(pitch)
                    assert 57 <= midi <= 76, (song["name"], pitch)
                    accent = 8 if beat % 2 == 0 else 0
                    lead.add(start, duration, midi, 92 + accent)
                    if duration > 0.8:
                        # A gentle vibrato that grows on held notes, as a singer's would.
                        for k in range(1, 9):
                            lead.control(start + 0.3 + (duration - 0.3) * k / 9, 1, 6 * k)
                        lead.control(start + duration, 1, 0)
                    notes.append({"start": round(start, 3), "duration": round(duration, 3), "midi": midi})
                    if first is None:
                        first = start
                beat += beats
            lines.append((first, " ".join(text.replace("-", "").split())))
        assert abs(beat - (bars[-1]["start"] + 4)) < 1e-9, (song["name"], section_name, beat)
    return lead, notes, lines


def lrc_time(seconds):
    hundredths = int(math.floor(seconds * 100 + 1e-6))
    return f"[{hundredths // 6000:02d}:{hundredths // 100 % 60:02d}.{hundredths % 100:02d}]"


def arrange(song):
    """The song's timeline, its parts (the lead last), the melody notes and the lyric lines."""
    tl = Timeline(song)
    rng = random.Random(song["name"])
    parts = STYLES[song["style"]](tl, rng)
    lead, notes, lines = lead_and_lines(tl)
    parts.append(lead)
    return tl, parts, notes, lines


def make_song(song):
    tl, parts, notes, lines = arrange(song)
    rendered = rk.render_parts(parts, tl.length)
    signal = rk.normalise(rk.fade_out(rk.mix(parts, rendered), 2.5), -16.0)
    os.makedirs(OUT_DIR, exist_ok=True)
    base = os.path.join(OUT_DIR, song["name"])
    rk.encode_m4a(signal, base + ".m4a",
                  [("title", song["title"]), ("artist", song["artist"]), ("genre", song["genre"])])
    with open(base + ".lrc", "w", encoding="utf-8") as f:
        f.write(f"[ti:{song['title']}]\n[ar:{song['artist']}]\n")
        for start, text in lines:
            f.write(f"{lrc_time(start)}{text}\n")
    with open(base + ".melody.json", "w", encoding="utf-8") as f:
        header = {"title": song["title"], "artist": song["artist"], "durationSeconds": tl.length}
        f.write(json.dumps(header, ensure_ascii=False)[:-1] + ', "notes": [\n')
        f.write(",\n".join("  " + json.dumps(n) for n in notes))
        f.write("\n]}\n")
    print(f"{song['name']}: {tl.length:.1f} s, {len(notes)} notes, {len(lines)} lines")


def main(names):
    for song in SONGS:
        if not names or song["name"] in names:
            make_song(song)


if __name__ == "__main__":
    main(sys.argv[1:])
