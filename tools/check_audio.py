#!/usr/bin/python3
"""Measures the generated songs and sounds as the game will hear them (decoded with ffmpeg).

Run from the repository root:  /usr/bin/python3 tools/check_audio.py [--leak]
Needs ffmpeg and python3-numpy (and for --leak what tools/make_songs.py needs).

Songs: duration, and how much of the melody the channel difference keeps. For every melody note the
energy at the note's first three harmonics is summed over the note's time, once in L+R and once in L-R;
the ratio is the melody's level after centre cancellation (very negative is good). The same ratio over
the instrumental bars, at the same pitches, shows that the band itself survives the subtraction.
With --leak each song is rendered again twice, with and without its lead, and both are encoded as the
song is; the difference of the two decoded files is the lead (plus coding noise), and its energy in
L-R against its energy in L+R bounds what cancellation leaves of the melody. The lead encoded alone
shows what the encoder itself keeps of the cancellation.
Sounds: duration, peak, and for the loops the jump across the seam compared with ordinary sample steps.
"""

import glob
import json
import os
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import render_kit as rk  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOOPS = {"BGM", "spinning", "final leaderboard"}
FFT = 4096
HOP = 1024


def spectrogram(x):
    window = np.hanning(FFT)
    frames = 1 + (len(x) - FFT) // HOP
    idx = np.arange(FFT)[None, :] + HOP * np.arange(frames)[:, None]
    return np.abs(np.fft.rfft(x[idx] * window, axis=1)) ** 2


def pitch_energy(power, notes, shift=0.0):
    """Energy of the notes' first three harmonics over their times (optionally at other times)."""
    total = 0.0
    bin_hz = rk.SAMPLE_RATE / FFT
    for n in notes:
        f0 = 440.0 * 2 ** ((n["midi"] - 69) / 12)
        a = int((n["start"] + shift) * rk.SAMPLE_RATE / HOP) + 2
        b = int((n["start"] + shift + n["duration"]) * rk.SAMPLE_RATE / HOP) - 2
        if b <= a or b > len(power):
            continue
        for h in (1, 2, 3):
            lo = int(h * f0 * 2 ** (-1 / 48) / bin_hz)
            hi = int(h * f0 * 2 ** (1 / 48) / bin_hz) + 1
            total += power[a:b, lo:hi + 1].sum()
    return total


def check_song(path):
    name = os.path.basename(path)[:-4]
    audio = rk.decode(path)
    with open(path[:-4] + ".melody.json", encoding="utf-8") as f:
        melody = json.load(f)
    mid = spectrogram((audio[:, 0] + audio[:, 1]) / 2)
    side = spectrogram((audio[:, 0] - audio[:, 1]) / 2)
    notes = melody["notes"]
    sung = 10 * np.log10(pitch_energy(side, notes) / pitch_energy(mid, notes))
    # The same pitches placed over the intro, where only the band plays.
    first = notes[0]["start"]
    shifted = [n for n in notes if n["start"] - notes[0]["start"] + n["duration"] < first - 0.5]
    band = 10 * np.log10(pitch_energy(side, shifted, -first) / pitch_energy(mid, shifted, -first))
    seconds = len(audio) / rk.SAMPLE_RATE
    print(f"{name:28s} {seconds:7.2f} s  melody L-R vs L+R {sung:6.1f} dB  band alone {band:5.1f} dB")


def lead_leak(song):
    import make_songs

    tl, parts, _, _ = make_songs.arrange(song)
    rendered = rk.render_parts(parts, tl.length)
    placed = {p.name: rk.place(p, rendered[p.name]) for p in parts}
    full = sum(placed.values())
    gain = 10 ** (-1.5 / 20) / np.abs(full).max()
    decoded = []
    for signal in (full * gain, (full - placed["lead"]) * gain, placed["lead"] * gain):
        path = os.path.join(tempfile.gettempdir(), "vocalyte-leak.m4a")
        rk.encode_m4a(signal, path, [])
        decoded.append(rk.decode(path))
        os.remove(path)
    with_lead, band, alone = decoded
    n = min(len(with_lead), len(band))
    in_mix = side_to_mid(with_lead[:n] - band[:n])
    print(f"{song['name']:28s} lead in L-R vs L+R: in the encoded mix {in_mix:6.1f} dB, encoded alone "
          f"{side_to_mid(alone):6.1f} dB")


def side_to_mid(stereo):
    side = ((stereo[:, 0] - stereo[:, 1]) ** 2).sum()
    mid = ((stereo[:, 0] + stereo[:, 1]) ** 2).sum()
    return 10 * np.log10(side / mid) if side > 0 else float("-inf")


def check_sound(path):
    name = os.path.basename(path)[:-4]
    audio = rk.decode(path)
    seconds = len(audio) / rk.SAMPLE_RATE
    peak = 20 * np.log10(np.abs(audio).max())
    line = f"{name:20s} {seconds:7.3f} s  peak {peak:5.1f} dBFS"
    if name in LOOPS:
        steps = np.abs(np.diff(audio, axis=0))
        seam = np.abs(audio[0] - audio[-1]).max()
        line += f"  seam step {seam:.4f} (median step {np.median(steps):.4f}, 99.9% {np.quantile(steps, 0.999):.4f})"
    print(line)


def main():
    if "--leak" in sys.argv[1:]:
        from song_book import SONGS

        for song in SONGS:
            lead_leak(song)
        return
    for path in sorted(glob.glob(os.path.join(ROOT, "songs", "*.m4a"))):
        check_song(path)
    for path in sorted(glob.glob(os.path.join(ROOT, "sounds", "*.mp3"))):
        check_sound(path)


if __name__ == "__main__":
    main()
