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

# The planet is a sphere of radius PLANET_R about (PLANET_C, PLANET_C) seen from the front (x right,
# y down, z towards the viewer). Its surface ("planet") turns with the view; its light ("planet-light")
# stays put on top of it, so the lit side keeps facing the same way while the bands turn.
PLANET_C = 220
PLANET_R = 170
# The spin axis leans 22 degrees towards the viewer, so the latitude bands curve like smiles.
PLANET_TILT = math.radians(22)
# Nothing of either picture reaches beyond the haze at PLANET_R + 20 from the centre: FloatingPlanetLayer
# repaints only that far (and reads the disc's turn at PLANET_R), so keep its fractions in step.
# Light from the upper left, a little in front of the planet.
PLANET_LIGHT = (-0.62, -0.55, 0.56)


def normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def screen(p):
    return (PLANET_C + PLANET_R * p[0], PLANET_C + PLANET_R * p[1])


def cap_outline(axis, s, samples=720):
    """Outline of the visible part of the cap {n . axis >= s} of the unit sphere, in picture points."""
    axis = normalised(axis)
    helper = (1.0, 0.0, 0.0) if abs(axis[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = normalised(cross(axis, helper))
    v = cross(axis, u)
    c = math.sqrt(max(1.0 - s * s, 0.0))

    def circle(theta):
        return tuple(s * axis[i] + c * (math.cos(theta) * u[i] + math.sin(theta) * v[i]) for i in range(3))

    points = [circle(2 * math.pi * k / samples) for k in range(samples)]
    visible = [p[2] >= 0 for p in points]
    if all(visible):
        return [screen(p) for p in points]
    if not any(visible):
        return []
    # The visible run of the circle, starting where it comes round from behind the limb.
    first = next(k for k in range(samples) if visible[k] and not visible[k - 1])
    run = []
    k = first
    while visible[k % samples]:
        run.append(points[k % samples])
        k += 1
    # Close it along the limb, round the side where the cap lies.
    a0 = math.atan2(run[-1][1], run[-1][0])
    a1 = math.atan2(run[0][1], run[0][0])
    ccw = (a1 - a0) % (2 * math.pi)
    middle = a0 + ccw / 2
    if math.cos(middle) * axis[0] + math.sin(middle) * axis[1] < s:
        ccw -= 2 * math.pi
    steps = max(2, int(abs(ccw) / (2 * math.pi) * samples))
    limb = [(math.cos(a0 + ccw * i / steps), math.sin(a0 + ccw * i / steps), 0.0) for i in range(1, steps)]
    return [screen(p) for p in run + limb]


def outline_path(points):
    if not points:
        return ""
    head = f"M {fmt(points[0][0])} {fmt(points[0][1])}"
    return head + "".join(f" L {fmt(x)} {fmt(y)}" for x, y in points[1:]) + " Z"


def planet_axis():
    return (0.0, -math.cos(PLANET_TILT), math.sin(PLANET_TILT))


def band_path(s_low, s_high, colour, opacity):
    # Between two latitudes: the cap above the lower one less the cap above the upper one.
    axis = planet_axis()
    d = outline_path(cap_outline(axis, s_low)) + " " + outline_path(cap_outline(axis, s_high))
    return f'<path d="{d}" fill="{colour}" fill-opacity="{opacity}" fill-rule="evenodd"/>'


def surface_spot(latitude, longitude, rx, ry, colour, opacity):
    # An oval storm lying on the sphere, flattened towards the limb as the sphere turns away.
    axis = planet_axis()
    east = normalised(cross(axis, (0.0, 0.0, 1.0)))
    north_front = cross(east, axis)
    lat, lon = math.radians(latitude), math.radians(longitude)
    centre = tuple(math.sin(lat) * axis[i] + math.cos(lat) * (math.sin(lon) * east[i] + math.cos(lon) * north_front[i])
                   for i in range(3))
    along = normalised(cross(axis, centre))
    up = cross(centre, along)
    cx, cy = screen(centre)
    return (
        f'<ellipse cx="0" cy="0" rx="1" ry="1" fill="{colour}" fill-opacity="{opacity}" '
        f'transform="matrix({along[0] * rx:.3f} {along[1] * rx:.3f} {up[0] * ry:.3f} {up[1] * ry:.3f} '
        f'{cx:.1f} {cy:.1f})"/>'
    )


def planet():
    c, r = PLANET_C, PLANET_R
    defs = f"""<radialGradient id="halo" cx="{c}" cy="{c}" r="{r + 20}" gradientUnits="userSpaceOnUse">
  <stop offset="0.88" stop-color="{ACCENT_BLUE}" stop-opacity="0.16"/>
  <stop offset="0.94" stop-color="{ACCENT_BLUE}" stop-opacity="0.05"/>
  <stop offset="1" stop-color="{ACCENT_BLUE}" stop-opacity="0"/>
</radialGradient>
<radialGradient id="limb" cx="{c}" cy="{c}" r="{r}" gradientUnits="userSpaceOnUse">
  <stop offset="0.55" stop-color="#0d0a30" stop-opacity="0"/>
  <stop offset="0.88" stop-color="#0d0a30" stop-opacity="0.22"/>
  <stop offset="1" stop-color="#0d0a30" stop-opacity="0.55"/>
</radialGradient>
"""
    # Latitude bands as (lower, upper) sines of latitude, colour and opacity; south first.
    bands = [
        (-0.95, -0.72, "#2a2390", 0.55),
        (-0.6, -0.44, "#8f7dff", 0.5),
        (-0.38, -0.3, "#3dd9ff", 0.3),
        (-0.22, 0.02, "#b9a2ff", 0.42),
        (0.02, 0.08, "#2f2a9c", 0.5),
        (0.16, 0.34, "#6f5cf0", 0.55),
        (0.34, 0.4, "#3dd9ff", 0.28),
        (0.5, 0.66, "#9c8cff", 0.45),
        (0.78, 1.0, "#c7b8ff", 0.3),
    ]
    band_paths = "\n".join(band_path(*band) for band in bands)
    spots = "\n".join([
        surface_spot(-12, 30, 30, 15, "#2a2380", 0.6),
        surface_spot(-12, 30, 14, 6, "#8f7dff", 0.45),
        surface_spot(30, -35, 12, 5, "#e6e0ff", 0.22),
    ])
    body = f"""<circle cx="{c}" cy="{c}" r="{r + 20}" fill="url(#halo)"/>
<circle cx="{c}" cy="{c}" r="{r}" fill="#4d3fc9"/>
{band_paths}
{spots}
<circle cx="{c}" cy="{c}" r="{r}" fill="url(#limb)"/>
"""
    write("planet", svg(440, 440, body, defs))


def planet_light():
    c, r = PLANET_C, PLANET_R
    light = normalised(PLANET_LIGHT)
    away = tuple(-x for x in light)
    sub_x, sub_y = screen(light)
    # The rim catches the light on the lit side and fades out before the terminator.
    rim_from = (c + light[0] * r, c + light[1] * r)
    rim_to = (c - light[0] * r * 0.3, c - light[1] * r * 0.3)
    defs = f"""<radialGradient id="sheen" cx="{fmt(sub_x)}" cy="{fmt(sub_y)}" r="{fmt(r * 1.05)}" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.34"/>
  <stop offset="0.3" stop-color="#e6e0ff" stop-opacity="0.14"/>
  <stop offset="0.75" stop-color="#e6e0ff" stop-opacity="0"/>
</radialGradient>
<linearGradient id="rim" x1="{fmt(rim_from[0])}" y1="{fmt(rim_from[1])}" x2="{fmt(rim_to[0])}" y2="{fmt(rim_to[1])}" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#e8f8ff" stop-opacity="0.95"/>
  <stop offset="0.45" stop-color="{ACCENT_BLUE}" stop-opacity="0.5"/>
  <stop offset="1" stop-color="{ACCENT_BLUE}" stop-opacity="0"/>
</linearGradient>
<linearGradient id="air" x1="{fmt(rim_from[0])}" y1="{fmt(rim_from[1])}" x2="{fmt(rim_to[0])}" y2="{fmt(rim_to[1])}" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{ACCENT_BLUE}" stop-opacity="0.45"/>
  <stop offset="1" stop-color="{ACCENT_BLUE}" stop-opacity="0"/>
</linearGradient>
"""
    # The night side, darkening in steps across a soft terminator: each step is the part of the sphere
    # turned further than `t` from the light.
    night = "\n".join(
        f'<path d="{outline_path(cap_outline(away, -0.4 + 0.035 * k))}" fill="#070620" fill-opacity="0.085"/>'
        for k in range(24)
    )
    body = f"""{night}
<circle cx="{c}" cy="{c}" r="{r}" fill="url(#sheen)"/>
<circle cx="{c}" cy="{c}" r="{r + 4}" fill="none" stroke="url(#air)" stroke-width="8"/>
<circle cx="{c}" cy="{c}" r="{r - 1.5}" fill="none" stroke="url(#rim)" stroke-width="2.5"/>
"""
    write("planet-light", svg(440, 440, body, defs))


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
    # Tube centre lines on a 100 × 130 cell: a geometric display face bent from glass tubes, so every
    # letter stands on y = 130 and reaches up to y = 0 with its rounded tube ends and bends.
    "V": ["M 0 0 L 50 130 L 100 0"],
    "O": ["M 24 0 L 76 0 L 100 24 L 100 106 L 76 130 L 24 130 L 0 106 L 0 24 Z"],
    "C": ["M 100 0 L 24 0 L 0 24 L 0 106 L 24 130 L 100 130"],
    "A": ["M 0 130 L 0 24 L 24 0 L 76 0 L 100 24 L 100 130", "M 0 74 L 100 74"],
    "L": ["M 0 0 L 0 130 L 100 130"],
    "Y": ["M 0 0 L 50 62 L 100 0", "M 50 62 L 50 130"],
    "T": ["M 0 0 L 100 0", "M 50 0 L 50 130"],
    "E": ["M 100 0 L 0 0 L 0 130 L 100 130", "M 0 65 L 78 65"],
}

LOGO_WORD = "VOCALYTE"
LOGO_PITCH = 100
LOGO_GAP = 34
LOGO_TUBE = 16
# Pairs whose open sides face each other are set closer, so the gaps look even.
LOGO_KERNING = {"LY": -22}


def neon(paths, colour, core, tube):
    """A lit neon tube along `paths`: a soft halo in its colour, a faint dark backing, the coloured glass
    and a bright core, all with rounded ends and bends."""
    layers = [
        (tube * 3.2, colour, 0.07),
        (tube * 2.3, colour, 0.13),
        (tube * 1.6, "#050818", 0.35),
        (tube * 1.6, colour, 0.22),
        (tube, colour, 0.95),
        (tube * 0.62, core, 0.8),
        (tube * 0.3, "#ffffff", 1.0),
    ]
    # One path per layer: where tubes cross or meet, the layer is laid down once, not twice as bright.
    return "\n".join(
        f'<path d="{paths}" fill="none" stroke="{stroke}" stroke-opacity="{opacity}" stroke-width="{fmt(width)}" '
        f'stroke-linecap="round" stroke-linejoin="round"/>'
        for width, stroke, opacity in layers
    )


def moved(d, dx, dy):
    """The path `d`, made of M, L and Z commands with absolute points, moved by (dx, dy)."""
    out = []
    tokens = d.split()
    i = 0
    while i < len(tokens):
        if tokens[i] in ("M", "L"):
            out.append(f"{tokens[i]} {fmt(float(tokens[i + 1]) + dx)} {fmt(float(tokens[i + 2]) + dy)}")
            i += 3
        else:
            out.append(tokens[i])
            i += 1
    return " ".join(out)


def soundwave_heights(count):
    # A sung phrase: loud in the middle, quiet at the ends, varying from bar to bar.
    heights = []
    for i in range(count):
        x = i / (count - 1)
        envelope = math.sin(math.pi * x) ** 0.7
        ripple = 0.55 + 0.45 * abs(math.sin(i * 1.7) * math.cos(i * 0.43))
        heights.append(envelope * ripple)
    return heights


def logo():
    width, height = 880, 210
    advance = LOGO_PITCH + LOGO_GAP
    starts = [0.0]
    for pair in zip(LOGO_WORD, LOGO_WORD[1:]):
        starts.append(starts[-1] + advance + LOGO_KERNING.get("".join(pair), 0))
    word = starts[-1] + LOGO_PITCH
    scale = 0.72
    # The word's outer edges, tube included, in picture points.
    word_w = (word + LOGO_TUBE) * scale
    word_h = (130 + LOGO_TUBE) * scale
    left = (width - word_w) / 2
    top = 24
    origin_x = left + LOGO_TUBE / 2 * scale
    origin_y = top + LOGO_TUBE / 2 * scale
    letters = [moved(d, start, 0) for start, letter in zip(starts, LOGO_WORD) for d in LETTERS[letter]]
    word_group = neon(" ".join(letters), ACCENT_CYAN, "#d9f6ff", LOGO_TUBE)
    # The soundwave runs under the whole word, edge to edge, as a second tube colour of the same sign.
    bar_tube = 5.0
    gap_below_word = 16
    loudest = 20
    wave_centre = top + word_h + gap_below_word + loudest
    bars = 61
    pitch = (word_w - bar_tube) / (bars - 1)
    bar_paths = []
    for i, level in enumerate(soundwave_heights(bars)):
        x = left + bar_tube / 2 + i * pitch
        half = 0.5 + (loudest - bar_tube / 2 - 0.5) * level
        bar_paths.append(f"M {fmt(x)} {fmt(wave_centre - half)} L {fmt(x)} {fmt(wave_centre + half)}")
    wave_group = neon(" ".join(bar_paths), "#b27dff", "#f1e6ff", bar_tube)
    body = f"""<g transform="translate({fmt(origin_x)} {fmt(origin_y)}) scale({scale})">
{word_group}
</g>
{wave_group}
"""
    write("logo-vocalyte", svg(width, height, body))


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
    planet_light()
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
