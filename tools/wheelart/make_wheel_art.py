#!/usr/bin/env python3
"""Draws the prize wheel, the prize panel frames and the skins menu's tiles and tabs.

Flat shapes with the game's dark ink outline, a darker base under each shape and a light band
on top, like the buttons and panels. Writes under assets/Sprites/Rewards/ and merges the entries
into assets/Sprites/sprites.json. Run from the repository root:
python3 tools/wheelart/make_wheel_art.py
"""
import json
import math
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")
OUT = os.path.join(SPRITES, "Rewards")
INK = "#1f1b2e"
R = 380  # wheel segment radius

entries = []


def write(name, w, h, body, pivot=(0.5, 0.5), slice_=None):
    os.makedirs(OUT, exist_ok=True)
    svg = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)
    entry = {"name": name, "file": f"Sprites/Rewards/{name}.svg", "size": [w, h],
             "pivot": [pivot[0], pivot[1]], "ppu": 100}
    if slice_:
        entry["slice"] = slice_
    entries.append(entry)


def rounded(x, y, w, h, r):
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def outline(d, width=4):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width}" '
            'stroke-linejoin="round" stroke-linecap="round"/>\n')


# --- wheel segments: wedges with the apex at the bottom centre ---------------------------------

def wedge_path(half, radius, cx, cy):
    a = math.radians(half)
    x1, y1 = cx - radius * math.sin(a), cy - radius * math.cos(a)
    x2, y2 = cx + radius * math.sin(a), cy - radius * math.cos(a)
    return f"M{cx},{cy} L{x1:.1f},{y1:.1f} A{radius},{radius} 0 0 1 {x2:.1f},{y2:.1f} Z"


def wedge_size(arc):
    half = arc / 2
    return int(math.ceil(2 * R * math.sin(math.radians(half)))) + 8, R + 4


def segment(name, arc, base, light, rim, shine=False):
    w, h = wedge_size(arc)
    cx, cy = w / 2, h - 2
    half = arc / 2
    if shine:
        body = (f'<path d="{wedge_path(half - 1, R - 10, cx, cy)}" fill="#ffffff" opacity="0.55"/>\n'
                f'<path d="{wedge_path(half - 3, R - 30, cx, cy - 40)}" fill="#ffffff" opacity="0.45"/>\n')
        write(name, w, h, body, (0.5, 1.0))
        return
    body = f'<path d="{wedge_path(half, R - 2, cx, cy)}" fill="{base}"/>\n'
    body += f'<path d="{wedge_path(half - 2.5, R - 30, cx, cy)}" fill="{light}"/>\n'
    # a band of the rim colour along the arc, and a soft glint near it
    a = math.radians(half)
    ro, ri = R - 6, R - 34
    body += (f'<path d="M{cx - ro * math.sin(a):.1f},{cy - ro * math.cos(a):.1f} A{ro},{ro} 0 0 1 '
             f'{cx + ro * math.sin(a):.1f},{cy - ro * math.cos(a):.1f} L{cx + ri * math.sin(a):.1f},'
             f'{cy - ri * math.cos(a):.1f} A{ri},{ri} 0 0 0 {cx - ri * math.sin(a):.1f},'
             f'{cy - ri * math.cos(a):.1f} Z" fill="{rim}"/>\n')
    g = math.radians(half * 0.6)
    rg = R - 48
    body += (f'<path d="M{cx - rg * math.sin(g):.1f},{cy - rg * math.cos(g):.1f} A{rg},{rg} 0 0 1 '
             f'{cx + rg * math.sin(g) * 0.2:.1f},{cy - rg * math.cos(g * 0.2):.1f}" fill="none" '
             'stroke="#ffffff" stroke-width="6" opacity="0.45" stroke-linecap="round"/>\n')
    body += outline(wedge_path(half, R - 2, cx, cy), 4)
    write(name, w, h, body, (0.5, 1.0))


# Plain wedges are white and tinted by the template; body wedges carry their grade.
for arc in (30, 45, 60):
    segment(f"wheel_seg{arc}", arc, "#d9dde8", "#ffffff", "#c2c8d8")
    segment(f"wheel_seg{arc}_shine", arc, "", "", "", shine=True)
segment("wheel_seg45_bronze", 45, "#9a5a2e", "#d68c4e", "#7a4220")
segment("wheel_seg45_silver", 45, "#8e9ab2", "#dfe5f0", "#7a869e")
segment("wheel_seg45_golden", 45, "#d9a21f", "#ffd95a", "#b07a12")
# The bonus wheel's bodies are all on gold.
segment("wheel_seg60_golden", 60, "#d9a21f", "#ffd95a", "#b07a12")

# --- the wheel's frame ---------------------------------------------------------------------------
W = 2 * R + 100
c = W / 2
body = f'<circle cx="{c}" cy="{c + 8}" r="{R + 44}" fill="{INK}" opacity="0.35"/>\n'
body += (f'<circle cx="{c}" cy="{c}" r="{R + 22}" fill="none" stroke="#a8302a" stroke-width="48"/>\n'
         f'<circle cx="{c}" cy="{c}" r="{R + 30}" fill="none" stroke="#e0483e" stroke-width="26"/>\n'
         f'<circle cx="{c}" cy="{c}" r="{R + 38}" fill="none" stroke="#ff8a7a" stroke-width="5" opacity="0.7"/>\n')
for i in range(16):
    a = math.radians(i * 22.5)
    x, y = c + (R + 24) * math.sin(a), c - (R + 24) * math.cos(a)
    lit = "#fff3c4" if i % 2 == 0 else "#ffcf40"
    body += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="12" fill="{lit}" stroke="{INK}" stroke-width="3"/>\n'
             f'<circle cx="{x - 3:.1f}" cy="{y - 4:.1f}" r="4" fill="#ffffff" opacity="0.8"/>\n')
body += f'<circle cx="{c}" cy="{c}" r="{R + 46}" fill="none" stroke="{INK}" stroke-width="6"/>\n'
body += f'<circle cx="{c}" cy="{c}" r="{R}" fill="none" stroke="{INK}" stroke-width="6"/>\n'
write("wheel_rim", int(W), int(W), body)

body = (f'<circle cx="80" cy="84" r="66" fill="{INK}" opacity="0.4"/>\n'
        '<circle cx="80" cy="80" r="64" fill="#d9a21f"/>\n<circle cx="80" cy="76" r="58" fill="#ffcf40"/>\n'
        '<circle cx="80" cy="76" r="36" fill="#ffe58a" stroke="#d9a21f" stroke-width="5"/>\n'
        '<path d="M80,52 L86,70 L105,70 L90,81 L96,99 L80,88 L64,99 L70,81 L55,70 L74,70 Z" fill="#e0483e" '
        f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        '<path d="M40,60 Q50,32 78,26" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7" stroke-linecap="round"/>\n'
        f'<circle cx="80" cy="80" r="64" fill="none" stroke="{INK}" stroke-width="5"/>\n')
write("wheel_hub", 160, 160, body)

body = (f'<path d="M14,20 H106 L60,140 Z" fill="{INK}" transform="translate(0,6)" opacity="0.4"/>\n'
        '<path d="M14,14 H106 L60,136 Z" fill="#ffcf40"/>\n<path d="M26,24 H94 L60,112 Z" fill="#fff3c4"/>\n'
        '<path d="M14,14 H106 L60,136 Z" fill="none" stroke="#1f1b2e" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<circle cx="60" cy="30" r="11" fill="#e0483e" stroke="{INK}" stroke-width="4"/>\n')
write("wheel_pointer", 120, 150, body, (0.5, 0.1))


def star(cx, cy, ro, ri, n=5, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.sin(a):.1f},{cy - r * math.cos(a):.1f}")
    return "M" + " L".join(pts) + " Z"


body = (f'<path d="{star(100, 104, 92, 44, 8)}" fill="{INK}" opacity="0.35"/>\n'
        f'<path d="{star(100, 100, 92, 44, 8)}" fill="#ff8f3a"/>\n'
        f'<path d="{star(100, 100, 76, 38, 8)}" fill="#ffcf40"/>\n'
        f'<path d="{star(100, 100, 48, 22, 5)}" fill="#fff3c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        + outline(star(100, 100, 92, 44, 8), 5))
write("wheel_bonus_star", 200, 200, body)

# --- prize panel ----------------------------------------------------------------------------------

def frame(name, rim_dark, rim, rim_light, inner):
    body = f'<path d="{rounded(2, 2, 316, 316, 34)}" fill="{rim_dark}"/>\n'
    body += f'<path d="{rounded(2, 2, 316, 306, 34)}" fill="{rim}"/>\n'
    body += f'<path d="{rounded(10, 7, 300, 10, 5)}" fill="{rim_light}" opacity="0.85"/>\n'
    body += f'<path d="{rounded(18, 20, 284, 280, 22)}" fill="{inner}"/>\n'
    body += outline(rounded(18, 20, 284, 280, 22), 3)
    body += outline(rounded(2, 2, 316, 316, 34), 4)
    write(name, 320, 320, body, slice_=[44, 44, 44, 44])


frame("prize_frame_bronze", "#7a4220", "#b8703a", "#e6a872", "#fbeedd")
frame("prize_frame_silver", "#6a7690", "#aeb8cc", "#eef2f8", "#f2f5fa")
frame("prize_frame_golden", "#b07a12", "#f0b428", "#ffe58a", "#fff6d6")

body = ""
for i in range(16):
    a0, a1 = math.radians(i * 22.5 - 6), math.radians(i * 22.5 + 6)
    body += (f'<path d="M250,250 L{250 + 250 * math.sin(a0):.1f},{250 - 250 * math.cos(a0):.1f} '
             f'L{250 + 250 * math.sin(a1):.1f},{250 - 250 * math.cos(a1):.1f} Z" fill="#ffffff" opacity="0.5"/>\n')
body += '<circle cx="250" cy="250" r="120" fill="#ffffff" opacity="0.35"/>\n'
write("prize_rays", 500, 500, body)

body = (f'<path d="{rounded(6, 6, 348, 108, 18)}" fill="#ffffff" opacity="0.6"/>\n'
        f'<path d="{rounded(6, 6, 348, 108, 18)}" fill="none" stroke="#d12f2f" stroke-width="10"/>\n'
        f'<path d="{rounded(20, 20, 320, 80, 10)}" fill="none" stroke="#d12f2f" stroke-width="4" stroke-dasharray="14 8"/>\n')
write("stamp_duplicate", 360, 120, body, slice_=[30, 30, 30, 30])

body = ('<circle cx="60" cy="60" r="56" fill="#fff3c4" opacity="0.55"/>\n'
        '<circle cx="60" cy="63" r="40" fill="#e08a12"/>\n<circle cx="60" cy="60" r="39" fill="#ffd43a"/>\n'
        '<circle cx="60" cy="60" r="28" fill="#ffe98a" stroke="#e08a12" stroke-width="4"/>\n'
        '<polygon points="63,40 50,62 58,62 54,80 70,56 62,56 67,40" fill="#e08a12" stroke="#ae6c1a" '
        'stroke-width="2" stroke-linejoin="round"/>\n'
        '<path d="M32,48 Q38,30 56,26" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.9" stroke-linecap="round"/>\n'
        f'<circle cx="60" cy="60" r="40" fill="none" stroke="{INK}" stroke-width="5"/>\n'
        f'<path d="{star(100, 22, 14, 4, 4)}" fill="#ffffff"/>\n<path d="{star(20, 96, 10, 3, 4)}" fill="#ffffff"/>\n')
write("coin_bright", 120, 120, body)

# --- skins menu -------------------------------------------------------------------------------------

def tile(name, dark, base, light):
    body = f'<path d="{rounded(2, 2, 196, 196, 26)}" fill="{dark}"/>\n'
    body += f'<path d="{rounded(2, 2, 196, 186, 26)}" fill="{base}"/>\n'
    body += f'<path d="{rounded(14, 10, 172, 10, 5)}" fill="{light}" opacity="0.8"/>\n'
    body += outline(rounded(2, 2, 196, 196, 26), 4)
    write(name, 200, 200, body, slice_=[36, 36, 36, 36])


tile("skin_tile_locked", "#4a4f66", "#6c7290", "#9aa0bc")
tile("skin_tile_owned", "#2a5fa8", "#3aa0ff", "#9fd0ff")
tile("skin_tile_equipped", "#2e8a33", "#5ccf48", "#a4f08e")


def border(name, colour):
    body = f'<path d="{rounded(5, 5, 190, 190, 26)}" fill="none" stroke="{colour}" stroke-width="10"/>\n'
    body += f'<path d="{rounded(5, 5, 190, 190, 26)}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>\n'
    write(name, 200, 200, body, slice_=[36, 36, 36, 36])


border("skin_tile_border_locked", "#ffcf40")
border("skin_tile_border_owned", "#ffcf40")
border("skin_tile_border_equipped", "#ffffff")


def tag(name, dark, base, light, icon=""):
    body = f'<path d="{rounded(2, 2, 156, 52, 22)}" fill="{dark}"/>\n'
    body += f'<path d="{rounded(2, 2, 156, 46, 22)}" fill="{base}"/>\n'
    body += f'<path d="{rounded(16, 7, 126, 7, 3)}" fill="{light}" opacity="0.8"/>\n'
    body += icon
    body += outline(rounded(2, 2, 156, 52, 22), 4)
    write(name, 160, 56, body, slice_=[24, 24, 24, 24])


tick = ('<path d="M62,29 L74,40 L98,16" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
        'stroke-linejoin="round"/>\n')
tag("skin_tag_locked", "#2d3044", "#4a4f66", "#7a80a0")
tag("skin_tag_locked_pressed", "#22243a", "#3a3e55", "#5a6080")
tag("skin_tag_owned", "#1f4a86", "#2f7fd6", "#8fc4ff")
tag("skin_tag_owned_pressed", "#173a6a", "#2668b0", "#6fa6e0")
tag("skin_tag_equipped", "#2e8a33", "#5ccf48", "#a4f08e", tick)
tag("skin_tag_equipped_pressed", "#236a27", "#48b038", "#86d070", tick)


def tab(name, dark, base, light):
    body = f'<path d="M4,150 V34 A30,30 0 0 1 34,4 H286 A30,30 0 0 1 316,34 V150 Z" fill="{dark}"/>\n'
    body += f'<path d="M4,150 V34 A30,30 0 0 1 34,4 H286 A30,30 0 0 1 316,34 V142 H4 Z" fill="{base}"/>\n'
    body += f'<path d="{rounded(22, 12, 276, 10, 5)}" fill="{light}" opacity="0.8"/>\n'
    body += outline("M4,150 V34 A30,30 0 0 1 34,4 H286 A30,30 0 0 1 316,34 V150", 4)
    write(name, 320, 154, body, slice_=[40, 40, 40, 10])


tab("skins_tab_active", "#cf5513", "#ff8f3a", "#ffc48f")
tab("skins_tab_inactive", "#2b3770", "#3d4c8e", "#6274bf")

body = ('<ellipse cx="200" cy="70" rx="190" ry="56" fill="#1f1b2e" opacity="0.3"/>\n'
        '<ellipse cx="200" cy="60" rx="186" ry="52" fill="#3d4c8e"/>\n'
        '<ellipse cx="200" cy="52" rx="170" ry="42" fill="#6274bf"/>\n'
        '<ellipse cx="200" cy="48" rx="120" ry="24" fill="#9fb0ee" opacity="0.6"/>\n'
        f'<ellipse cx="200" cy="60" rx="186" ry="52" fill="none" stroke="{INK}" stroke-width="5"/>\n')
write("skins_stage", 400, 130, body)

body = ""
for i in range(9):
    a = math.radians(-40 + i * 10)
    body += (f'<path d="M300,0 L{300 + 640 * math.sin(a - 0.06):.1f},{640 * math.cos(a - 0.06):.1f} '
             f'L{300 + 640 * math.sin(a + 0.06):.1f},{640 * math.cos(a + 0.06):.1f} Z" fill="#ffffff" opacity="0.07"/>\n')
body += '<path d="M300,0 L40,600 H560 Z" fill="#ffffff" opacity="0.06"/>\n'
write("skins_spotlight", 600, 600, body, (0.5, 0.0))

# --- merge into sprites.json --------------------------------------------------------------------
# Text, not a re-dump, so the manifest keeps its layout; our block goes after the wheel icon.

def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        return "[" + ", ".join(json.dumps(v) for v in value) + "]"
    return json.dumps(value)


path = os.path.join(SPRITES, "sprites.json")
with open(path) as f:
    text = f.read()
text = re.sub(r'    \{\n      "name": "[^"]+",\n      "file": "Sprites/Rewards/.*?\n    \},\n', "", text, flags=re.S)
anchor = '      "file": "Sprites/icon_wheel.svg",'
at = text.index("\n    },\n", text.index(anchor)) + len("\n    },\n")
block = "".join("    " + dump(e, 2) + ",\n" for e in entries)
text = text[:at] + block + text[at:]
json.loads(text)
with open(path, "w") as f:
    f.write(text)
print(f"{len(entries)} sprites written to {OUT}")
