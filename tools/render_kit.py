"""Shared building blocks of the song and sound generators: notes, chords, MIDI files, rendering and encoding.

Needs the Debian packages fluidsynth, fluid-soundfont-gm, ffmpeg and python3-numpy. Run the generators
with Debian's interpreter (/usr/bin/python3), which has numpy.

Every part is deterministic: MIDI times are whole milliseconds, fluidsynth renders 32-bit float without
dither, chorus is off (its oscillator would make loops non-periodic) and ffmpeg runs bit-exact, so the
same tools give the same files.
"""

import os
import struct
import subprocess
import tempfile

import numpy as np

SAMPLE_RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
DRUM_CHANNEL = 9

_PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Chord qualities as intervals above the root.
_QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "m9": (0, 3, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14),
    "9": (0, 4, 7, 10, 14),
    "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9),
    "m7b5": (0, 3, 6, 10),
    "dim7": (0, 3, 6, 9),
    "sus4": (0, 5, 7),
    "sus2": (0, 2, 7),
    "7sus4": (0, 5, 7, 10),
    "add9": (0, 4, 7, 14),
}


def note_number(name):
    """MIDI number of a note name such as C4, F#3 or Bb4 (C4 = 60)."""
    pc = _PITCH_CLASSES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def pitch_class(name):
    return note_number(name + "4") % 12


class Chord:
    """A chord symbol such as Cmaj7, F#m7b5 or C/E."""

    def __init__(self, symbol):
        self.symbol = symbol
        body, _, bass = symbol.partition("/")
        root_len = 2 if len(body) > 1 and body[1] in "#b" else 1
        self.root = pitch_class(body[:root_len])
        self.intervals = _QUALITIES[body[root_len:]]
        self.bass = pitch_class(bass) if bass else self.root

    def pitch_classes(self):
        return [(self.root + i) % 12 for i in self.intervals]

    def voicing(self, centre, skip_root=False, count=None):
        """Chord tones placed each in the octave nearest `centre`, lowest first."""
        tones = self.pitch_classes()
        if skip_root and len(tones) > 3:
            tones = tones[1:]
        if count is not None:
            tones = tones[:count]
        notes = []
        for pc in tones:
            n = centre - 6 + (pc - (centre - 6)) % 12
            notes.append(n)
        return sorted(set(notes))

    def bass_note(self, low=28):
        """The bass pitch class in the octave from `low` up."""
        return low + (self.bass - low) % 12

    def tone_in_bass(self, interval, low=28):
        return low + (self.root + interval - low) % 12


class Part:
    """One instrument line: notes in seconds, rendered on its own and placed in the stereo field."""

    def __init__(self, name, program, drums=False, reverb=40, gains=(1.0, 1.0), level_db=0.0):
        self.name = name
        self.program = program
        self.drums = drums
        self.reverb = reverb
        self.gains = gains
        self.level_db = level_db
        self.notes = []  # (start s, duration s, MIDI note, velocity)
        self.controls = []  # (time s, controller, value)

    def add(self, start, duration, note, velocity):
        velocity = max(1, min(127, int(round(velocity))))
        self.notes.append((start, duration, int(note), velocity))

    def control(self, time, controller, value):
        self.controls.append((time, controller, int(value)))


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def midi_bytes(part, end_seconds):
    """A one-track standard MIDI file holding `part`; one tick is one millisecond."""
    channel = DRUM_CHANNEL if part.drums else 0
    events = []  # (tick, order, bytes): note-offs before note-ons at the same tick
    events.append((0, 0, bytes([0xC0 | channel, part.program])))
    events.append((0, 0, bytes([0xB0 | channel, 7, 110])))
    events.append((0, 0, bytes([0xB0 | channel, 10, 64])))
    events.append((0, 0, bytes([0xB0 | channel, 91, part.reverb])))
    events.append((0, 0, bytes([0xB0 | channel, 93, 0])))
    for time, controller, value in part.controls:
        events.append((int(round(time * 1000)), 1, bytes([0xB0 | channel, controller, value])))
    for start, duration, note, velocity in part.notes:
        on = int(round(start * 1000))
        off = max(on + 1, int(round((start + duration) * 1000)))
        events.append((on, 2, bytes([0x90 | channel, note, velocity])))
        events.append((off, 0, bytes([0x80 | channel, note, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray()
    track += _vlq(0) + bytes([0xFF, 0x51, 0x03]) + (1000000).to_bytes(3, "big")  # 1 s per quarter
    last = 0
    for tick, _, data in events:
        track += _vlq(tick - last) + data
        last = tick
    end_tick = max(last, int(round(end_seconds * 1000)))
    track += _vlq(end_tick - last) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 1000)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def render(part, end_seconds, workdir):
    """Renders `part` with fluidsynth into a stereo float array of shape (frames, 2)."""
    mid = os.path.join(workdir, part.name + ".mid")
    raw = os.path.join(workdir, part.name + ".raw")
    with open(mid, "wb") as f:
        f.write(midi_bytes(part, end_seconds))
    subprocess.run(
        [
            "fluidsynth", "-n", "-i", "-q",
            "-r", str(SAMPLE_RATE), "-g", "0.5", "-O", "float", "-T", "raw",
            "-o", "synth.chorus.active=0",
            "-o", "synth.reverb.active=1",
            "-o", "synth.reverb.room-size=0.55",
            "-o", "synth.reverb.damp=0.4",
            "-o", "synth.reverb.width=0.8",
            "-o", "synth.reverb.level=0.6",
            "-o", "synth.cpu-cores=1",
            "-F", raw, SOUNDFONT, mid,
        ],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    data = np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)
    frames = int(round(end_seconds * SAMPLE_RATE))
    if len(data) < frames:
        data = np.vstack([data, np.zeros((frames - len(data), 2))])
    return data[:frames]


def render_parts(parts, end_seconds):
    """Renders every part (in parallel) and returns {name: stereo array}."""
    from concurrent.futures import ThreadPoolExecutor

    with tempfile.TemporaryDirectory() as workdir:
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            futures = {p.name: pool.submit(render, p, end_seconds, workdir) for p in parts if p.notes}
            return {name: f.result() for name, f in futures.items()}


def active_rms(signal):
    """RMS over the 100 ms windows that actually sound, so sparse parts are not judged too quiet."""
    mono = signal.mean(axis=1) if signal.ndim == 2 else signal
    win = SAMPLE_RATE // 10
    usable = len(mono) // win * win
    if usable == 0:
        return 0.0
    frames = np.sqrt((mono[:usable].reshape(-1, win) ** 2).mean(axis=1))
    loud = frames[frames > frames.max() * 0.05]
    return float(np.sqrt((loud ** 2).mean())) if len(loud) else 0.0


def place(part, stereo):
    """Scales a rendered part to its level and places it: centre parts become one mono signal copied
    to both channels, so that subtracting the channels removes them exactly."""
    rms = active_rms(stereo)
    scale = 10 ** (part.level_db / 20) / rms if rms > 0 else 0.0
    gl, gr = part.gains
    if gl == gr:
        mono = stereo.mean(axis=1) * scale * gl
        return np.stack([mono, mono], axis=1)
    return np.stack([stereo[:, 0] * scale * gl, stereo[:, 1] * scale * gr], axis=1)


def mix(parts, rendered, peak_db=-1.0):
    total = None
    for part in parts:
        if part.name not in rendered:
            continue
        placed = place(part, rendered[part.name])
        total = placed if total is None else total + placed
    return total * (10 ** (peak_db / 20) / np.abs(total).max())


def loudness(signal):
    """Integrated loudness in LUFS (EBU R128, as ffmpeg's ebur128 filter measures it)."""
    result = subprocess.run(
        ["ffmpeg", "-nostats", "-hide_banner", "-f", "f32le", "-ar", str(SAMPLE_RATE), "-ac", "2", "-i", "-",
         "-af", "ebur128", "-f", "null", "-"],
        input=signal.astype("<f4").tobytes(), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
    ).stderr.decode()
    summary = result[result.rindex("Summary:"):]
    return float(summary.split("I:")[1].split()[0])


def limit(signal, ceiling):
    """A look-ahead peak limiter whose gain is the same in both channels, so that what cancels in the
    channel difference still cancels afterwards."""
    block = 64
    frames = len(signal)
    peaks = np.abs(signal).max(axis=1)
    padded = np.concatenate([peaks, np.zeros(-frames % block)])
    need = np.minimum(1.0, ceiling / np.maximum(padded.reshape(-1, block).max(axis=1), 1e-12))
    need = np.minimum(need, np.concatenate([need[1:], [1.0]]))  # start reducing one block early
    release = np.exp(-block / (0.08 * SAMPLE_RATE))
    gains = np.empty_like(need)
    g = 1.0
    for i, target in enumerate(need):
        g = target if target < g else target + (g - target) * release
        gains[i] = g
    per_sample = np.interp(np.arange(frames), np.arange(len(gains)) * block, gains)
    per_sample = np.minimum(per_sample, np.repeat(need, block)[:frames])
    return signal * per_sample[:, None]


def normalise(signal, lufs, ceiling_db=-1.5, max_reduction_db=4.0):
    """Brings `signal` to the loudness `lufs`, limiting its peaks by at most `max_reduction_db`."""
    ceiling = 10 ** (ceiling_db / 20)
    peak = np.abs(signal).max()
    gain = min(10 ** ((lufs - loudness(signal)) / 20), ceiling / peak * 10 ** (max_reduction_db / 20))
    return limit(signal * gain, ceiling)


def fade_out(signal, seconds):
    n = int(seconds * SAMPLE_RATE)
    ramp = np.cos(np.linspace(0, np.pi / 2, n)) ** 2
    signal[-n:] *= ramp[:, None]
    return signal


def encode(signal, path, codec_args, metadata=()):
    """Encodes a stereo float array with ffmpeg; `metadata` is a list of (key, value) tags."""
    args = ["ffmpeg", "-y", "-loglevel", "error", "-f", "f32le", "-ar", str(SAMPLE_RATE), "-ac", "2", "-i", "-"]
    args += codec_args
    for key, value in metadata:
        args += ["-metadata", f"{key}={value}"]
    args += ["-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1", path]
    subprocess.run(args, input=signal.astype("<f4").tobytes(), check=True)


def encode_m4a(signal, path, metadata):
    encode(signal, path, ["-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart"], metadata)


def encode_mp3(signal, path):
    encode(signal, path, ["-c:a", "libmp3lame", "-b:a", "160k", "-write_xing", "1"])


def decode(path):
    """Decodes any audio file into a stereo float array at the common sample rate."""
    out = subprocess.run(
        ["ffmpeg", "-loglevel", "error", "-i", path, "-f", "f32le", "-ac", "2", "-ar", str(SAMPLE_RATE), "-"],
        check=True,
        stdout=subprocess.PIPE,
    ).stdout
    return np.frombuffer(out, dtype="<f4").astype(np.float64).reshape(-1, 2)
