#!/usr/bin/env python3
"""Writes the interface's SVG artwork into resources/images.

The pictures are drawn here in the palette of the interface (deep navy, light blue accents) so that
variants (saucer colours, capsule widths) stay consistent. Run it again after changing a drawing and
commit the results:  python3 tools/artwork/make_artwork.py
"""

import math
import random
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "resources" / "images"

ACCENT_BLUE = "#66ccff"
ACCENT_CYAN = "#3dd9ff"
ACCENT_PURPLE = "#9966ff"
PANEL_INDIGO = "#1a1f4d"
PANEL_BLUE = "#1f336b"
INK_BLUE = "#2f48a5"
BUTTON_FILL = "#d9e2ff"
SPACE_NAVY = "#0d0d26"


def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        + (f"<defs>\n{defs}</defs>\n" if defs else "")
        + body
        + "</svg>\n"
    )


def write(name, text):
    (OUT / f"{name}.svg").write_text(text)


def fmt(value):
    return f"{value:.1f}".rstrip("0").rstrip(".")


# ---------------------------------------------------------------- stars

def bg_stars():
    rng = random.Random(20240611)
    size = 1600
    colours = ["#ffffff", "#ffffff", "#ffffff", "#d6ecff", "#fff1d6", "#c4d0ff"]
    circles = []
    for _ in range(330):
        x = rng.uniform(0, size)
        y = rng.uniform(0, size)
        big = rng.random() < 0.07
        r = rng.uniform(2.0, 3.2) if big else rng.uniform(0.8, 1.8)
        opacity = rng.uniform(0.75, 1.0) if big else rng.uniform(0.35, 0.95)
        colour = rng.choice(colours)
        circles.append(
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{r:.2f}" fill="{colour}" fill-opacity="{opacity:.2f}"/>'
        )
    write("bg-stars", svg(size, size, "\n".join(circles) + "\n"))


# ---------------------------------------------------------------- comet

def comet():
    # Head low on the left, tail up to the right: the comet flies down-left across the screen.
    defs = """<linearGradient id="tail" x1="40" y1="98" x2="276" y2="22" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#e8f8ff" stop-opacity="0.95"/>
  <stop offset="0.35" stop-color="#66ccff" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#9966ff" stop-opacity="0"/>
</linearGradient>
<radialGradient id="halo" cx="40" cy="98" r="30" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
  <stop offset="0.4" stop-color="#9fe3ff" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#66ccff" stop-opacity="0"/>
</radialGradient>
"""
    body = """<path d="M 34 92 L 276 18 L 276 26 L 44 108 Z" fill="url(#tail)"/>
<path d="M 38 96 L 270 40 L 270 44 L 42 102 Z" fill="url(#tail)" opacity="0.6"/>
<circle cx="40" cy="98" r="30" fill="url(#halo)"/>
<circle cx="40" cy="98" r="8" fill="#ffffff"/>
"""
    write("comet", svg(280, 140, body, defs))


# ---------------------------------------------------------------- planet

def planet():
    defs = """<radialGradient id="body" cx="220" cy="220" r="170" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#7a6bff"/>
  <stop offset="0.7" stop-color="#4a3cc4"/>
  <stop offset="1" stop-color="#241d6e"/>
</radialGradient>
<radialGradient id="atmosphere" cx="220" cy="220" r="205" gradientUnits="userSpaceOnUse">
  <stop offset="0.78" stop-color="#66ccff" stop-opacity="0"/>
  <stop offset="0.84" stop-color="#66ccff" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#66ccff" stop-opacity="0"/>
</radialGradient>
"""
    bands = [
        (-110, 26, "#9c8cff", 0.55),
        (-60, 18, "#3dd9ff", 0.35),
        (-20, 30, "#c7a6ff", 0.35),
        (40, 22, "#2f48a5", 0.55),
        (95, 34, "#8f7dff", 0.45),
    ]
    def band(y1, y2, colour, opacity):
        # A horizontal stripe of the disc (radius 170 about 220, 220) between y1 and y2.
        r = 170
        x1 = math.sqrt(max(r * r - (y1 - 220) ** 2, 0))
        x2 = math.sqrt(max(r * r - (y2 - 220) ** 2, 0))
        return (
            f'<path d="M {fmt(220 - x1)} {y1} L {fmt(220 + x1)} {y1} A {r} {r} 0 0 1 {fmt(220 + x2)} {y2} '
            f'L {fmt(220 - x2)} {y2} A {r} {r} 0 0 1 {fmt(220 - x1)} {y1} Z" fill="{colour}" opacity="{opacity}"/>'
        )

    band_paths = "\n".join(band(220 + dy, 220 + dy + h, c, o) for dy, h, c, o in bands)
    spots = """<ellipse cx="290" cy="165" rx="26" ry="14" fill="#2a2380" opacity="0.6"/>
<ellipse cx="165" cy="290" rx="18" ry="10" fill="#dcd2ff" opacity="0.35"/>
<ellipse cx="150" cy="150" rx="10" ry="6" fill="#ffffff" opacity="0.25"/>
"""
    body = f"""<circle cx="220" cy="220" r="205" fill="url(#atmosphere)"/>
<circle cx="220" cy="220" r="170" fill="url(#body)"/>
{band_paths}
{spots}
<circle cx="220" cy="220" r="169" fill="none" stroke="#b5e6ff" stroke-opacity="0.5" stroke-width="3"/>
"""
    write("planet", svg(440, 440, body, defs))


# ---------------------------------------------------------------- moons

def craters(rng, count, x0, x1, y0, y1, rmin, rmax):
    out = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        r = rng.uniform(rmin, rmax)
        out.append(
            f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r)}" ry="{fmt(r * 0.45)}" fill="#5c6a9a" opacity="0.55"/>'
            f'<ellipse cx="{fmt(x)}" cy="{fmt(y - r * 0.12)}" rx="{fmt(r * 0.8)}" ry="{fmt(r * 0.3)}" '
            f'fill="#2b3463" opacity="0.45"/>'
        )
    return "\n".join(out)


def moon():
    rng = random.Random(7)
    defs = """<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#c9d4f2"/>
  <stop offset="0.25" stop-color="#8d9bc9"/>
  <stop offset="1" stop-color="#39406e"/>
</linearGradient>
<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#66ccff" stop-opacity="0"/>
  <stop offset="1" stop-color="#66ccff" stop-opacity="0.35"/>
</linearGradient>
"""
    body = f"""<path d="M 0 70 Q 800 -40 1600 70 L 1600 96 Q 800 -10 0 96 Z" fill="url(#rim)"/>
<path d="M 0 96 Q 800 -10 1600 96 L 1600 240 L 0 240 Z" fill="url(#ground)"/>
{craters(rng, 26, 60, 1540, 125, 225, 14, 40)}
<path d="M 0 96 Q 800 -10 1600 96" fill="none" stroke="#e6f2ff" stroke-opacity="0.7" stroke-width="3"/>
"""
    write("moon", svg(1600, 240, body, defs))


def moon_side():
    rng = random.Random(11)
    defs = """<radialGradient id="face" cx="-120" cy="500" r="640" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#39406e"/>
  <stop offset="0.75" stop-color="#8d9bc9"/>
  <stop offset="1" stop-color="#d3dcf5"/>
</radialGradient>
<radialGradient id="glow" cx="-120" cy="500" r="700" gradientUnits="userSpaceOnUse">
  <stop offset="0.88" stop-color="#66ccff" stop-opacity="0.4"/>
  <stop offset="1" stop-color="#66ccff" stop-opacity="0"/>
</radialGradient>
"""
    spots = []
    for _ in range(16):
        angle = rng.uniform(-1.2, 1.2)
        dist = rng.uniform(250, 540)
        x = -120 + dist * math.cos(angle)
        y = 500 + dist * math.sin(angle)
        r = rng.uniform(16, 48)
        spots.append(
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#4a5588" opacity="0.5"/>'
            f'<circle cx="{fmt(x - r * 0.15)}" cy="{fmt(y - r * 0.15)}" r="{fmt(r * 0.75)}" fill="#2b3463" opacity="0.4"/>'
        )
    body = f"""<circle cx="-120" cy="500" r="700" fill="url(#glow)"/>
<circle cx="-120" cy="500" r="620" fill="url(#face)"/>
{chr(10).join(spots)}
"""
    write("moon-side", svg(580, 1000, body, defs))


# ---------------------------------------------------------------- saucers

def saucer_body(cx, cy, w, colour, dark, light_count=7, beam=None):
    """A flying saucer centred on (cx, cy), w wide."""
    h = w * 0.26
    dome_r = w * 0.22
    lights = []
    for i in range(light_count):
        t = (i + 0.5) / light_count
        x = cx - w * 0.42 + t * w * 0.84
        y = cy + h * 0.12 + math.sin(t * math.pi) * h * 0.18
        lights.append(
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(w * 0.022)}" fill="#fff6c8"/>'
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(w * 0.045)}" fill="#fff6c8" opacity="0.25"/>'
        )
    beam_svg = ""
    if beam:
        top_w, bottom_w, length = beam
        beam_svg = (
            f'<path d="M {fmt(cx - top_w / 2)} {fmt(cy + h * 0.45)} L {fmt(cx + top_w / 2)} {fmt(cy + h * 0.45)} '
            f'L {fmt(cx + bottom_w / 2)} {fmt(cy + h * 0.45 + length)} L {fmt(cx - bottom_w / 2)} '
            f'{fmt(cy + h * 0.45 + length)} Z" fill="url(#beam)"/>\n'
        )
    return f"""{beam_svg}<ellipse cx="{fmt(cx)}" cy="{fmt(cy + h * 0.42)}" rx="{fmt(w * 0.18)}" ry="{fmt(h * 0.22)}" fill="{dark}"/>
<ellipse cx="{fmt(cx)}" cy="{fmt(cy + h * 0.5)}" rx="{fmt(w * 0.1)}" ry="{fmt(h * 0.12)}" fill="#bff3ff" opacity="0.9"/>
<path d="M {fmt(cx - dome_r)} {fmt(cy - h * 0.05)} A {fmt(dome_r)} {fmt(dome_r * 0.95)} 0 0 1 {fmt(cx + dome_r)} {fmt(cy - h * 0.05)} Z" fill="url(#dome)" stroke="#e6fbff" stroke-opacity="0.7" stroke-width="{fmt(w * 0.008)}"/>
<ellipse cx="{fmt(cx - dome_r * 0.35)}" cy="{fmt(cy - dome_r * 0.55)}" rx="{fmt(dome_r * 0.22)}" ry="{fmt(dome_r * 0.12)}" fill="#ffffff" opacity="0.6"/>
<ellipse cx="{fmt(cx)}" cy="{fmt(cy + h * 0.12)}" rx="{fmt(w * 0.5)}" ry="{fmt(h * 0.42)}" fill="url(#hull)"/>
<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(w * 0.44)}" ry="{fmt(h * 0.2)}" fill="{colour}" opacity="0.55"/>
<ellipse cx="{fmt(cx)}" cy="{fmt(cy + h * 0.12)}" rx="{fmt(w * 0.5)}" ry="{fmt(h * 0.42)}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="{fmt(w * 0.006)}"/>
{chr(10).join(lights)}
"""


def saucer_defs(colour, dark, beam_colour=None):
    beam = ""
    if beam_colour:
        beam = f"""<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{beam_colour}" stop-opacity="0.6"/>
  <stop offset="1" stop-color="{beam_colour}" stop-opacity="0"/>
</linearGradient>
"""
    return f"""<linearGradient id="hull" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
  <stop offset="0.25" stop-color="{colour}"/>
  <stop offset="1" stop-color="{dark}"/>
</linearGradient>
<radialGradient id="dome" cx="0.4" cy="0.35" r="0.8">
  <stop offset="0" stop-color="#e9fbff" stop-opacity="0.95"/>
  <stop offset="0.6" stop-color="#66ccff" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#2f48a5" stop-opacity="0.7"/>
</radialGradient>
{beam}"""


SAUCERS = {
    "purple": ("#9966ff", "#3b1f8f"),
    "red": ("#ff4d5e", "#7a1424"),
    "green": ("#3ddc84", "#0f6b3a"),
    "yellow": ("#ffd23f", "#8a6400"),
    "lime": ("#b8f23a", "#4f7a08"),
}


def saucers():
    for name in ("purple", "red", "green", "yellow"):
        colour, dark = SAUCERS[name]
        write(f"ufo-{name}", svg(400, 400, saucer_body(200, 200, 360, colour, dark), saucer_defs(colour, dark)))
    for name in ("lime", "purple"):
        colour, dark = SAUCERS[name]
        body = saucer_body(290, 150, 520, colour, dark, light_count=9, beam=(120, 360, 300))
        write(f"ufo-{name}-jumbo", svg(580, 460, body, saucer_defs(colour, dark, "#d8ffb0" if name == "lime" else "#c9b3ff")))
    colour, dark = SAUCERS["purple"]
    body = saucer_body(360, 130, 560, colour, dark, light_count=9, beam=(140, 620, 460))
    write("ufo-spotlight", svg(720, 600, body, saucer_defs(colour, dark, "#fff3c4")))


# ---------------------------------------------------------------- cockpit

def space_deck():
    # Drawn for 1280 × 800 and stretched to the window: struts in the top corners, the deck below.
    defs = f"""<linearGradient id="deck" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{PANEL_BLUE}"/>
  <stop offset="0.3" stop-color="{PANEL_INDIGO}"/>
  <stop offset="1" stop-color="#070a1f"/>
</linearGradient>
<linearGradient id="strut" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#1a2250"/>
  <stop offset="1" stop-color="#0a0d26"/>
</linearGradient>
"""
    body = f"""<path d="M 0 0 L 120 0 L 34 250 L 0 320 Z" fill="url(#strut)"/>
<path d="M 1280 0 L 1160 0 L 1246 250 L 1280 320 Z" fill="url(#strut)"/>
<path d="M 120 0 L 34 250 L 0 320" fill="none" stroke="{ACCENT_CYAN}" stroke-opacity="0.45" stroke-width="3"/>
<path d="M 1160 0 L 1246 250 L 1280 320" fill="none" stroke="{ACCENT_CYAN}" stroke-opacity="0.45" stroke-width="3"/>
<path d="M 0 0 L 1280 0 L 1280 18 Q 640 46 0 18 Z" fill="#0a0d26"/>
<path d="M 0 650 Q 640 570 1280 650 L 1280 800 L 0 800 Z" fill="url(#deck)"/>
<path d="M 0 650 Q 640 570 1280 650" fill="none" stroke="{ACCENT_CYAN}" stroke-opacity="0.8" stroke-width="4"/>
<path d="M 0 680 Q 640 604 1280 680" fill="none" stroke="{ACCENT_BLUE}" stroke-opacity="0.2" stroke-width="2"/>
<path d="M 120 800 L 220 660" stroke="{ACCENT_BLUE}" stroke-opacity="0.15" stroke-width="2"/>
<path d="M 1160 800 L 1060 660" stroke="{ACCENT_BLUE}" stroke-opacity="0.15" stroke-width="2"/>
<rect x="60" y="720" width="120" height="14" rx="7" fill="{ACCENT_BLUE}" opacity="0.25"/>
<rect x="1100" y="720" width="120" height="14" rx="7" fill="{ACCENT_BLUE}" opacity="0.25"/>
"""
    write("space-deck", svg(1280, 800, body, defs))


def space_board_blank():
    # Sockets under the console's dials, display and lights (offsets from the centre 240, 90).
    defs = f"""<linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#3a4f96"/>
  <stop offset="0.5" stop-color="{PANEL_BLUE}"/>
  <stop offset="1" stop-color="{PANEL_INDIGO}"/>
</linearGradient>
"""
    body = f"""<path d="M 40 20 Q 240 4 440 20 L 476 172 Q 240 184 4 172 Z" fill="url(#panel)" stroke="{ACCENT_CYAN}" stroke-opacity="0.7" stroke-width="2.5"/>
<path d="M 48 30 Q 240 15 432 30" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"/>
<circle cx="118" cy="74" r="36" fill="#0a0f2e" opacity="0.85"/>
<circle cx="190" cy="74" r="36" fill="#0a0f2e" opacity="0.85"/>
<rect x="264" y="40" width="92" height="48" rx="10" fill="#0a0f2e" opacity="0.7"/>
<rect x="318" y="44" width="48" height="48" rx="10" fill="#0a0f2e" opacity="0.6"/>
<rect x="262" y="86" width="124" height="28" rx="14" fill="#0a0f2e" opacity="0.6"/>
<path d="M 70 140 L 410 140" stroke="{ACCENT_BLUE}" stroke-opacity="0.35" stroke-width="2"/>
<rect x="90" y="150" width="60" height="8" rx="4" fill="{ACCENT_BLUE}" opacity="0.3"/>
<rect x="330" y="150" width="60" height="8" rx="4" fill="{ACCENT_BLUE}" opacity="0.3"/>
"""
    write("space-board-blank", svg(480, 180, body, defs))


# ---------------------------------------------------------------- avatar placeholder

def avatar_placeholder():
    body = """<circle cx="100" cy="100" r="92" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="14 10"/>
<circle cx="100" cy="78" r="30" fill="#ffffff"/>
<path d="M 46 158 Q 52 114 100 114 Q 148 114 154 158 Z" fill="#ffffff"/>
"""
    write("avatar-placeholder", svg(200, 200, body))


# ---------------------------------------------------------------- logo

LETTERS = {
    # Strokes on a 100 × 130 cell, drawn with a thick square pen: a geometric display face.
    "V": ["M 0 0 L 50 130 L 100 0"],
    "O": ["M 20 0 L 80 0 L 100 20 L 100 110 L 80 130 L 20 130 L 0 110 L 0 20 Z"],
    "C": ["M 100 0 L 20 0 L 0 20 L 0 110 L 20 130 L 100 130"],
    "A": ["M 0 130 L 0 20 L 20 0 L 80 0 L 100 20 L 100 130", "M 0 72 L 100 72"],
    "L": ["M 0 0 L 0 130 L 100 130"],
    "Y": ["M 0 0 L 50 62 L 100 0", "M 50 62 L 50 130"],
    "T": ["M 0 0 L 100 0", "M 50 0 L 50 130"],
    "E": ["M 100 0 L 0 0 L 0 130 L 100 130", "M 0 65 L 80 65"],
}


def logo():
    word = "VOCALYTE"
    pitch = 100
    gap = 34
    advance = pitch + gap
    stroke = 20
    total = len(word) * advance - gap
    width, height = 880, 210
    scale = (width - 80) / total
    x0 = (width - total * scale) / 2
    y0 = 30
    paths = []
    for i, letter in enumerate(word):
        for d in LETTERS[letter]:
            paths.append(f'<path transform="translate({fmt(i * advance)} 0)" d="{d}"/>')
    group = "\n".join(paths)
    defs = f"""<linearGradient id="face" x1="0" y1="0" x2="0" y2="130" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.55" stop-color="{BUTTON_FILL}"/>
  <stop offset="1" stop-color="{ACCENT_BLUE}"/>
</linearGradient>
"""
    bars = []
    for i in range(21):
        h = 6 + 10 * abs(math.sin(i * 0.9))
        x = width / 2 - 21 * 9 / 2 + i * 9
        bars.append(f'<rect x="{fmt(x)}" y="{fmt(192 - h / 2)}" width="5" height="{fmt(h)}" rx="2.5" fill="{ACCENT_BLUE}"/>')
    body = f"""<g transform="translate({fmt(x0)} {y0}) scale({scale:.4f})" fill="none" stroke="url(#face)" stroke-width="{stroke}" stroke-linejoin="miter" stroke-linecap="square">
{group}
</g>
<g transform="translate({fmt(x0)} {y0}) scale({scale:.4f})" fill="none" stroke="{ACCENT_CYAN}" stroke-opacity="0.5" stroke-width="3">
{group}
</g>
{chr(10).join(bars)}
"""
    write("logo-vocalyte", svg(width, height, body, defs))


# ---------------------------------------------------------------- turn-order capsules

# Width ÷ height of each capsule is fixed by the turn-order screen, as are the reel centres (fractions
# of the width) and the reel, name and badge rows (fractions of the height).
CAPSULES = {
    2: (778, 491, [0.34, 0.66]),
    3: (654, 328, [0.262, 0.5, 0.738]),
    4: (1237, 489, [0.21, 0.403, 0.596, 0.79]),
    5: (1448, 491, [0.177, 0.339, 0.5, 0.661, 0.823]),
}


def capsule(count):
    width, height, centres = CAPSULES[count]
    h = height
    r = h / 2
    inset = h * 0.035
    defs = f"""<linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#6a5cff"/>
  <stop offset="0.5" stop-color="#3b2fa8"/>
  <stop offset="1" stop-color="#1d1660"/>
</linearGradient>
<linearGradient id="window" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#050818"/>
  <stop offset="0.5" stop-color="{PANEL_INDIGO}"/>
  <stop offset="1" stop-color="#050818"/>
</linearGradient>
"""
    parts = [
        f'<rect x="0" y="0" width="{width}" height="{height}" rx="{fmt(r)}" fill="url(#shell)"/>',
        f'<rect x="{fmt(inset)}" y="{fmt(inset)}" width="{fmt(width - 2 * inset)}" height="{fmt(height - 2 * inset)}" '
        f'rx="{fmt(r - inset)}" fill="none" stroke="{ACCENT_CYAN}" stroke-opacity="0.8" stroke-width="{fmt(h * 0.012)}"/>',
        f'<path d="M {fmt(r)} {fmt(inset * 2.2)} L {fmt(width - r)} {fmt(inset * 2.2)}" stroke="#ffffff" stroke-opacity="0.35" '
        f'stroke-width="{fmt(h * 0.012)}" stroke-linecap="round"/>',
    ]
    reel_w = h * 128 / 300
    for c in centres:
        x = c * width
        parts.append(
            f'<rect x="{fmt(x - reel_w / 2 - h * 0.02)}" y="{fmt(h * 0.15)}" width="{fmt(reel_w + h * 0.04)}" '
            f'height="{fmt(h * 0.54)}" rx="{fmt(h * 0.05)}" fill="url(#window)" stroke="{ACCENT_BLUE}" '
            f'stroke-opacity="0.6" stroke-width="{fmt(h * 0.008)}"/>'
        )
        parts.append(
            f'<rect x="{fmt(x - reel_w / 2)}" y="{fmt(h * 0.66 + h * 0.02)}" width="{fmt(reel_w)}" '
            f'height="{fmt(h * 0.09)}" rx="{fmt(h * 0.045)}" fill="#0a0f2e" opacity="0.7"/>'
        )
    bulbs = max(6, int(width / (h * 0.12)))
    for i in range(bulbs):
        x = r * 0.8 + (width - 1.6 * r) * i / (bulbs - 1)
        for y in (h * 0.9,):
            colour = ACCENT_CYAN if i % 2 == 0 else "#ffd23f"
            parts.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(h * 0.014)}" fill="{colour}"/>')
    write(f"capsule-{count}", svg(width, height, "\n".join(parts) + "\n", defs))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    bg_stars()
    comet()
    planet()
    moon()
    moon_side()
    saucers()
    space_deck()
    space_board_blank()
    avatar_placeholder()
    logo()
    for count in CAPSULES:
        capsule(count)


if __name__ == "__main__":
    main()
