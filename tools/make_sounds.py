#!/usr/bin/python3
"""Generates the game's eight sounds as resources/sounds/<name>.mp3.

Run from the repository root:  /usr/bin/python3 tools/make_sounds.py
Needs the Debian packages fluidsynth, fluid-soundfont-gm, ffmpeg and python3-numpy (see render_kit.py).

"BGM" and "final leaderboard" are music loops: three cycles are rendered and the middle one is kept, so
the reverb of the end is already under the beginning and the loop has no seam. Both cycles last 32 s:
a whole number of 640 ms keeps fluidsynth's 64-sample blocks and millisecond events on the same grid in
every cycle, and 32 s is also a period of its reverb's modulation (the printed cycle-to-cycle difference
shows it; other lengths give differences around 0.1). "spinning" is synthesised circularly in numpy. The cues play once.
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import render_kit as rk  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")
SR = rk.SAMPLE_RATE


def phrase(part, start, beat_seconds, text, velocity, shift=0, gate=0.92):
    """Adds "note:beats" tokens ("r" rests, "|" ignored) from `start`, `shift` semitones up."""
    t = start
    for token in text.split():
        if token == "|":
            continue
        pitch, beats = token.split(":")
        length = float(beats) * beat_seconds
        if pitch != "r":
            part.add(t, length * gate, rk.note_number(pitch) + shift, velocity)
        t += length


def render_loop(build, cycle_seconds):
    """Renders the three cycles that `build` writes and keeps the middle one."""
    parts = build()
    rendered = rk.render_parts(parts, 3 * cycle_seconds)
    signal = rk.mix(parts, rendered, peak_db=-2.0)
    n = int(round(cycle_seconds * SR))
    loop = signal[n:2 * n]
    drift = np.abs(signal[n:n + SR] - signal[2 * n:2 * n + SR]).max()
    return loop, drift


def bgm():
    beat = 0.5
    bar = 4 * beat
    cycle = 16 * bar  # 32 s
    chords = "Am F C G Am F C E F G Em Am F G E7 E".split()
    melody = ("E5:1.5 D5:.5 C5:2 | C5:1 D5:1 E5:1 A4:1 | G4:1.5 A4:.5 C5:2 | B4:2 D5:2 | "
              "E5:1.5 D5:.5 C5:2 | A5:2 G5:1 F5:1 | E5:1.5 D5:.5 C5:1 E5:1 | B4:4 | "
              "A4:1 C5:1 F5:2 | G5:1.5 F5:.5 D5:2 | E5:1 G5:1 B5:2 | A5:4 | "
              "F5:1 E5:1 C5:1 A4:1 | B4:1 D5:1 G5:2 | E5:2 D5:1 B4:1 | G#4:4")

    def build():
        pad = rk.Part("pad", 89, reverb=80, gains=(0.9, 0.9), level_db=-8)
        arp = rk.Part("arp", 81, reverb=70, gains=(1.0, 0.45), level_db=-12)
        bells = rk.Part("bells", 11, reverb=90, gains=(0.45, 1.0), level_db=-4)
        bass = rk.Part("bass", 38, reverb=20, gains=(0.85, 0.85), level_db=-11)
        kick = rk.Part("kick", 24, drums=True, reverb=30, gains=(0.9, 0.9), level_db=-10)
        hats = rk.Part("hats", 24, drums=True, reverb=40, gains=(0.5, 1.0), level_db=-17)
        for c in range(3):
            t0 = c * cycle
            for i, symbol in enumerate(chords):
                chord = rk.Chord(symbol)
                start = t0 + i * bar
                for k, n in enumerate(chord.voicing(57) + [chord.voicing(69)[0]]):
                    pad.add(start + 0.01 * k, bar * 0.98, n, 70)
                tones = chord.voicing(64) + [chord.voicing(76)[0]]
                for k in range(8):
                    arp.add(start + k * beat / 2, beat / 2 * 0.6, tones[[0, 1, 2, 3, 2, 1][k % 6]], 58 + 10 * (k % 2 == 0))
                for k, step in enumerate([0, 1.5, 2, 3.5]):
                    bass.add(start + step * beat, beat * 0.45, chord.bass_note(33) + (12 if k == 3 else 0), 88)
                if i % 8 >= 1:
                    kick.add(start, 0.2, 36, 80)
                    kick.add(start + 2.5 * beat, 0.2, 36, 64)
                    kick.add(start + 2 * beat, 0.2, 39, 60)
                for k in range(8):
                    hats.add(start + k * beat / 2, 0.1, 42, 60 if k % 2 else 45)
            phrase(bells, t0, beat, melody, 82)
        return [pad, arp, bells, bass, kick, hats]

    return render_loop(build, cycle)


def final_leaderboard():
    beat = 0.5
    bar = 4 * beat
    cycle = 16 * bar  # 32 s
    chords = "C F G C Am F D7 G C F G Em F G C G7".split()
    melody = ("G4:1 C5:1 E5:1.5 D5:.5 | C5:1 A4:1 F5:2 | D5:1 G5:1 F5:1 D5:1 | E5:3 r:1 | "
              "E5:1 A5:1 G5:1 E5:1 | F5:1 C5:1 A4:2 | F#5:1.5 E5:.5 D5:1 C5:1 | B4:2 D5:2 | "
              "C5:1 E5:1 G5:2 | A5:1.5 G5:.5 F5:1 C5:1 | B4:1 D5:1 G5:2 | G5:1 E5:1 B4:2 | "
              "A4:1 C5:1 F5:1.5 E5:.5 | D5:1 G5:1 B5:1.5 A5:.5 | G5:3 E5:1 | D5:1 F5:1 B4:1 G4:1")

    def build():
        brass = rk.Part("brass", 61, reverb=60, gains=(0.8, 0.8), level_db=-3)
        glock = rk.Part("glock", 9, reverb=70, gains=(0.4, 1.0), level_db=-12)
        strings = rk.Part("strings", 48, reverb=80, gains=(1.0, 0.45), level_db=-9)
        horns = rk.Part("horns", 60, reverb=70, gains=(0.45, 1.0), level_db=-11)
        timpani = rk.Part("timpani", 47, reverb=60, gains=(1.0, 0.6), level_db=-9)
        drums = rk.Part("drums", 48, drums=True, reverb=60, gains=(0.6, 1.0), level_db=-12)
        for c in range(3):
            t0 = c * cycle
            for i, symbol in enumerate(chords):
                chord = rk.Chord(symbol)
                start = t0 + i * bar
                for k, n in enumerate(chord.voicing(60)):
                    strings.add(start + 0.01 * k, bar * 0.98, n, 72)
                for step in (0, 1.5, 2, 3):
                    horns_notes = chord.voicing(55, count=3)
                    for k, n in enumerate(horns_notes):
                        horns.add(start + step * beat + 0.005 * k, beat * 0.45, n, 70 + 12 * (step == 0))
                for step in (0, 2):
                    timpani.add(start + step * beat, beat * 0.9, chord.bass_note(40), 95 - 15 * step)
                for k in range(8):
                    drums.add(start + k * beat / 2, 0.2, 38, 70 + 20 * (k % 2 == 0))
                drums.add(start, 0.3, 36, 90)
                drums.add(start + 2 * beat, 0.3, 36, 80)
                if i % 8 == 0:
                    drums.add(start, 2.0, 49, 100)
            phrase(brass, t0, beat, melody, 96)
            phrase(glock, t0, beat, melody, 80, shift=12)
        return [brass, glock, strings, horns, timpani, drums]

    return render_loop(build, cycle)


def trim_cue(signal, tail=0.05):
    """Cuts trailing near-silence and fades the last `tail` seconds."""
    level = np.abs(signal).max(axis=1)
    end = int(np.nonzero(level > level.max() * 10 ** (-60 / 20))[0][-1]) + 1
    signal = signal[:end].copy()
    return rk.fade_out(signal, tail)


def render_cue(parts, seconds):
    rendered = rk.render_parts(parts, seconds)
    return rk.normalise(trim_cue(rk.mix(parts, rendered, peak_db=-1.0)), -14.0)


def high_score():
    trumpet = rk.Part("trumpet", 56, reverb=60, gains=(0.9, 0.9), level_db=0)
    brass = rk.Part("brass", 61, reverb=60, gains=(1.0, 0.6), level_db=-4)
    glock = rk.Part("glock", 9, reverb=70, gains=(0.5, 1.0), level_db=-10)
    drums = rk.Part("drums", 48, drums=True, reverb=60, gains=(0.7, 1.0), level_db=-8)
    for k, note in enumerate(["C5", "E5", "G5"]):
        trumpet.add(0.12 * k, 0.11, rk.note_number(note), 100)
    trumpet.add(0.36, 1.3, rk.note_number("C6"), 110)
    for n in ("C4", "E4", "G4", "C5"):
        brass.add(0.36, 1.3, rk.note_number(n), 100)
    for k, note in enumerate(["C6", "E6", "G6", "C7", "E7", "G7"]):
        glock.add(0.36 + 0.07 * k, 0.6, rk.note_number(note), 90)
    for k in range(6):
        drums.add(0.06 * k, 0.05, 38, 60 + 6 * k)
    drums.add(0.36, 2.5, 49, 110)
    drums.add(0.36, 0.5, 36, 110)
    return render_cue([trumpet, brass, glock, drums], 3.5)


def mid_score():
    vibes = rk.Part("vibes", 11, reverb=70, gains=(0.9, 0.9), level_db=0)
    marimba = rk.Part("marimba", 12, reverb=50, gains=(1.0, 0.5), level_db=-6)
    bell = rk.Part("bell", 0, drums=True, reverb=70, gains=(0.5, 1.0), level_db=-14)
    for k, note in enumerate(["G4", "C5", "E5"]):
        vibes.add(0.15 * k, 0.4, rk.note_number(note), 95)
        marimba.add(0.15 * k, 0.3, rk.note_number(note) - 12, 85)
    for n in ("C5", "E5", "G5"):
        vibes.add(0.45, 1.2, rk.note_number(n), 100)
    marimba.add(0.45, 0.6, rk.note_number("C4"), 95)
    bell.add(0.45, 1.5, 81, 90)
    return render_cue([vibes, marimba, bell], 3.0)


def poor_score():
    trombone = rk.Part("trombone", 57, reverb=50, gains=(0.9, 0.9), level_db=0)
    tuba = rk.Part("tuba", 58, reverb=40, gains=(1.0, 0.5), level_db=-8)
    for k, note in enumerate(["Bb3", "A3", "Ab3"]):
        trombone.add(0.42 * k, 0.38, rk.note_number(note), 92)
        tuba.add(0.42 * k, 0.38, rk.note_number(note) - 12, 80)
    trombone.add(1.26, 1.3, rk.note_number("G3"), 92)
    tuba.add(1.26, 1.3, rk.note_number("G2"), 80)
    for k in range(10):
        trombone.control(1.4 + 0.1 * k, 1, 40 + 8 * k)
    return render_cue([trombone, tuba], 3.5)


def timer_tick():
    """Three clock ticks a second apart, for the last three seconds of the countdown; the last one higher."""
    n = int(2.6 * SR)
    out = np.zeros(n)
    t = np.arange(int(0.25 * SR)) / SR
    for k in range(3):
        f = 1500.0 if k < 2 else 2000.0
        body = np.sin(2 * np.pi * f * t) * np.exp(-t / 0.018) + 0.5 * np.sin(2 * np.pi * 2.7 * f * t) * np.exp(-t / 0.008)
        ring = 0.25 * np.sin(2 * np.pi * f / 2 * t) * np.exp(-t / 0.06)
        start = int(k * SR)
        out[start:start + len(t)] += body + ring
    out *= 10 ** (-3 / 20) / np.abs(out).max()
    return rk.fade_out(np.stack([out, out], axis=1), 0.05)


def buzz_button():
    """A short bright click with a buzzy body: the press of the main button."""
    n = int(0.18 * SR)
    t = np.arange(n) / SR
    f = 220 * (1 + 0.5 * np.exp(-t / 0.02))
    phase = 2 * np.pi * np.cumsum(f) / SR
    saw = 2 * ((phase / (2 * np.pi)) % 1.0) - 1
    smooth = np.convolve(saw, np.ones(6) / 6, mode="same")
    body = smooth * np.exp(-t / 0.05)
    click = np.sin(2 * np.pi * 1760 * t) * np.exp(-t / 0.006)
    out = 0.6 * body + 0.5 * click
    out *= 10 ** (-3 / 20) / np.abs(out).max()
    left = out
    right = np.concatenate([np.zeros(20), out[:-20]])
    return rk.fade_out(np.stack([left, right], axis=1), 0.02)


def spinning():
    """A ratchet of 20 clicks over a humming whirr, built circularly so that it loops without a seam."""
    seconds = 1.28
    n = int(round(seconds * SR))
    t = np.arange(n) / SR
    out = np.zeros(n)
    tick = np.arange(int(0.03 * SR)) / SR
    for k in range(20):
        f = 2400.0 if k % 2 == 0 else 2000.0
        click = np.sin(2 * np.pi * f * tick) * np.exp(-tick / 0.004) + 0.6 * np.sin(2 * np.pi * 900 * tick) * np.exp(-tick / 0.007)
        idx = (int(round((k + 0.5) * n / 20)) + np.arange(len(tick))) % n
        out[idx] += click
    # Whole numbers of cycles per loop keep the whirr periodic.
    hum = sum(np.sin(2 * np.pi * (c / seconds) * t) / (i + 1) for i, c in enumerate((141, 282, 423)))
    wobble = 0.6 + 0.4 * np.sin(2 * np.pi * (4 / seconds) * t)
    rng = np.random.default_rng(7)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1 / SR)
    spectrum *= np.exp(-((freqs - 1200) / 600) ** 2)
    whoosh = np.fft.irfft(spectrum, n)
    whoosh /= np.abs(whoosh).max()
    out = out / np.abs(out).max() + 0.25 * hum / np.abs(hum).max() * wobble + 0.2 * whoosh * wobble
    out *= 10 ** (-3 / 20) / np.abs(out).max()
    right = np.roll(out, 30)
    return np.stack([out, right], axis=1)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, make in [("BGM", bgm), ("final leaderboard", final_leaderboard)]:
        loop, drift = make()
        loop = rk.normalise(loop, -16.0, max_reduction_db=0.0)  # a limiter would not know the loop wraps
        print(f"{name}: {len(loop) / SR:.2f} s loop, cycle-to-cycle difference {drift:.2e}")
        rk.encode_mp3(loop, os.path.join(OUT_DIR, name + ".mp3"))
    cues = [("spinning", spinning), ("timer tick", timer_tick), ("buzz button", buzz_button),
            ("high score", high_score), ("mid score", mid_score), ("poor score", poor_score)]
    for name, make in cues:
        signal = make()
        print(f"{name}: {len(signal) / SR:.2f} s")
        rk.encode_mp3(signal, os.path.join(OUT_DIR, name + ".mp3"))


if __name__ == "__main__":
    main()
