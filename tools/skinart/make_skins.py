#!/usr/bin/env python3
"""Draws the character skins from the gunner's own art.

Every body skin is the gunner re-coloured (shirt, trousers, accents, hair, skin) with an
optional extra (shades, chain, crown, face mask, badge); every gun is the blaster re-coloured
with an optional extra (scope, fin, stripe, blade). Writes, under assets/Sprites/Skins/:
  skin_NNN_body_torso.svg, skin_NNN_body_arm.svg, skin_NNN_body_main_panel.svg,
  skin_NNN_body_preview.svg, skin_NNN_gun.svg, skin_NNN_gun_preview.svg
and merges their entries and the body atlases into assets/Sprites/sprites.json, and writes
assets/SkinsList.json. Run from the repository root: python3 tools/skinart/make_skins.py
"""
import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")
OUT = os.path.join(SPRITES, "Skins")
INK = "#1f1b2e"

BODY_KEYS = {
    "shirt": "#22b3a3", "shirt_dark": "#168277", "shirt_light": "#7fe6d6",
    "legs_back": "#2b2f55", "legs": "#3b4170", "legs_light": "#5e638a",
    "accent": "#ff7b2c", "accent_dark": "#cf5513", "accent_light": "#ffb07a",
    "skin": "#f4c49c", "skin_dark": "#d99670",
    "hair": "#2c3357", "hair_light": "#4a5688",
    "cells": "#52dcff", "strap": "#7a4d2e", "glove": "#3a3146", "glove_light": "#5a4e6a",
}
GUN_KEYS = {"metal": "#4d536c", "metal_light": "#767e9c", "metal_dark": "#353a50",
            "cell": "#3fd8ff", "cell_light": "#e6fdff"}

GRADE_CARD = {0: ("#6f7fa8", "#9aa9cf"), 1: ("#a9b4c8", "#e4e9f2"), 2: ("#f0b428", "#ffe58a")}

# number, name, grade, set, body colours, body extras, gun colours, gun extras
SKINS = [
    (1, "Rookie", 0, "", {}, [], {}, []),
    (2, "Crimson", 0, "",
     {"shirt": "#e0483e", "shirt_dark": "#a8302a", "shirt_light": "#ff9a8a", "accent": "#ffcf40",
      "accent_dark": "#d9a21f", "accent_light": "#ffe58a", "hair": "#2a2230", "hair_light": "#4a3e55"},
     [], {"metal": "#8a2a2a", "metal_light": "#c24a4a", "metal_dark": "#5a1a1a", "cell": "#ffcf40",
          "cell_light": "#fff3c4"}, []),
    (3, "Jungle", 0, "",
     {"shirt": "#6b8f3a", "shirt_dark": "#4d6a26", "shirt_light": "#a9c86e", "accent": "#c9a45c",
      "accent_dark": "#9a7a3a", "accent_light": "#e6cf96", "legs_back": "#3e3226", "legs": "#54442f",
      "legs_light": "#7a6648", "hair": "#5a3a22", "hair_light": "#7e5634", "cells": "#c6ff5a"},
     [], {"metal": "#5a6a3a", "metal_light": "#8a9a5a", "metal_dark": "#3a4626", "cell": "#c6ff5a",
          "cell_light": "#f0ffd0"}, []),
    (4, "Arctic", 0, "",
     {"shirt": "#dfe9f5", "shirt_dark": "#a9bdd6", "shirt_light": "#ffffff", "accent": "#3aa0ff",
      "accent_dark": "#1f6fc2", "accent_light": "#9fd0ff", "legs_back": "#46546f", "legs": "#5b6b8a",
      "legs_light": "#8593b0", "hair": "#e8c25a", "hair_light": "#f6de95"},
     [], {"metal": "#c8d6e8", "metal_light": "#ffffff", "metal_dark": "#8a9ab5", "cell": "#3aa0ff",
          "cell_light": "#d6ecff"}, []),
    (5, "Sunset", 0, "",
     {"shirt": "#ff8f3a", "shirt_dark": "#d0641c", "shirt_light": "#ffc48f", "accent": "#8a4fd8",
      "accent_dark": "#5f2fa8", "accent_light": "#c6a3ff", "skin": "#c98a5e", "skin_dark": "#a86a42",
      "hair": "#2a1e1a", "hair_light": "#4a3630"},
     [], {"metal": "#6a3fb0", "metal_light": "#9a74e0", "metal_dark": "#46287a", "cell": "#ff8f3a",
          "cell_light": "#ffe0c4"}, []),
    (6, "Midnight", 1, "",
     {"shirt": "#3b3170", "shirt_dark": "#272052", "shirt_light": "#6e62b8", "accent": "#c9d2e0",
      "accent_dark": "#95a0b5", "accent_light": "#ffffff", "hair": "#e6e6f0", "hair_light": "#ffffff",
      "cells": "#c9d2e0"},
     ["shades"], {"metal": "#2b2f55", "metal_light": "#4a5080", "metal_dark": "#1d2040", "cell": "#c9d2e0",
                  "cell_light": "#ffffff"}, ["scope"]),
    (7, "Medic", 1, "",
     {"shirt": "#f2f2f2", "shirt_dark": "#c8ccd4", "shirt_light": "#ffffff", "accent": "#e0483e",
      "accent_dark": "#a8302a", "accent_light": "#ff9a8a", "legs_back": "#3d5a8a", "legs": "#4f70a8",
      "legs_light": "#7f9acc", "cells": "#ff5a5a", "hair": "#7e5634", "hair_light": "#a07a52"},
     ["cross"], {"metal": "#e8ecf2", "metal_light": "#ffffff", "metal_dark": "#a9b0bd", "cell": "#ff5a5a",
                 "cell_light": "#ffd6d6"}, ["cross"]),
    (8, "Neon", 1, "Neon",
     {"shirt": "#2b2640", "shirt_dark": "#1d1930", "shirt_light": "#4a4270", "accent": "#ff3fb4",
      "accent_dark": "#c21f84", "accent_light": "#ff9ad9", "hair": "#3fe07a", "hair_light": "#9cffb8",
      "cells": "#9cff3f", "legs_back": "#1d1930", "legs": "#2b2640", "legs_light": "#4a4270"},
     ["shades"], {"metal": "#2b2640", "metal_light": "#4a4270", "metal_dark": "#1d1930", "cell": "#9cff3f",
                  "cell_light": "#eaffd6"}, ["stripe"]),
    (9, "Nomad", 1, "",
     {"shirt": "#d8b46a", "shirt_dark": "#a8864a", "shirt_light": "#f2d99e", "accent": "#1fa3a3",
      "accent_dark": "#137070", "accent_light": "#7fe6e6", "skin": "#a86a42", "skin_dark": "#8a5232",
      "hair": "#1f1b2e", "hair_light": "#3a3146"},
     ["mask"], {"metal": "#b89a5e", "metal_light": "#e0c88e", "metal_dark": "#86703f", "cell": "#1fd3d3",
                "cell_light": "#d0ffff"}, ["scope"]),
    (10, "Gold Rush", 2, "GoldRush",
     {"shirt": "#ffcf40", "shirt_dark": "#d9a21f", "shirt_light": "#fff0a0", "accent": "#3a3146",
      "accent_dark": "#1f1b2e", "accent_light": "#5a4e6a", "legs_back": "#2d2638", "legs": "#3a3146",
      "legs_light": "#5a4e6a", "cells": "#ff3fb4"},
     ["chain", "crown"], {"metal": "#ffcf40", "metal_light": "#fff0a0", "metal_dark": "#d9a21f",
                          "cell": "#ff3fb4", "cell_light": "#ffd6f0"}, ["fin"]),
    (11, "Shadow", 2, "Shadow",
     {"shirt": "#2a2438", "shirt_dark": "#1b1626", "shirt_light": "#4a4262", "accent": "#e0303e",
      "accent_dark": "#a01f2a", "accent_light": "#ff8a8a", "hair": "#1b1626", "hair_light": "#3a3350",
      "legs_back": "#1b1626", "legs": "#2a2438", "legs_light": "#4a4262", "cells": "#e0303e"},
     ["mask"], {"metal": "#2a2438", "metal_light": "#4a4262", "metal_dark": "#1b1626", "cell": "#e0303e",
                "cell_light": "#ffc4c8"}, ["blade"]),
    (12, "Royal", 2, "GoldRush",
     {"shirt": "#2f5fe0", "shirt_dark": "#1f3fa8", "shirt_light": "#8fb0ff", "accent": "#ffcf40",
      "accent_dark": "#d9a21f", "accent_light": "#fff0a0", "hair": "#5a3a22", "hair_light": "#7e5634",
      "cells": "#ffcf40"},
     ["crown", "chain"], {"metal": "#2f5fe0", "metal_light": "#8fb0ff", "metal_dark": "#1f3fa8",
                          "cell": "#ffcf40", "cell_light": "#fff3c4"}, ["scope", "stripe"]),
]

SETS = [
    {"name": "Neon", "prices": [4000, 2000], "members": [8]},
    {"name": "GoldRush", "prices": [12000, 8000, 5000, 2500], "members": [10, 12]},
    {"name": "Shadow", "prices": [9000, 4500], "members": [11]},
]


def body_inner(text):
    return re.sub(r"^.*?<svg[^>]*>\s*", "", text, flags=re.S).replace("</svg>", "").strip()


def recolour(text, keys, colours):
    # One pass over every colour, so a swap never feeds another.
    table = {keys[k].lower(): v for k, v in colours.items() if k in keys}
    return re.sub(r"#[0-9a-fA-F]{6}", lambda m: table.get(m.group(0).lower(), m.group(0)), text)


def svg(width, height, inner):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{inner}\n</svg>\n')


def stroke(d, colour, width):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linejoin="round" stroke-linecap="round"/>')


def shape(d, fill):
    return (f'<path d="{d}" fill="{fill}"/>\n'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round" '
            'stroke-linecap="round"/>')


def body_extras(extras, c):
    out = []
    for extra in extras:
        if extra == "shades":
            out.append(f'<rect x="57" y="43" width="13" height="10" rx="3" ry="3" fill="{INK}"/>')
            out.append(f'<rect x="71" y="43" width="12" height="10" rx="3" ry="3" fill="{INK}"/>')
            out.append(stroke("M58,46 L64,44 M72,46 L77,44", c.get("accent_light", "#ffffff"), 2))
            out.append(stroke("M69,47 L72,47 M57,46 L44,44", INK, 3))
        elif extra == "chain":
            out.append(stroke("M49,73 Q60,96 72,73", INK, 7))
            out.append(stroke("M49,73 Q60,96 72,73", "#ffcf40", 3.5))
            out.append(f'<circle cx="60.5" cy="88" r="5" fill="#ffcf40" stroke="{INK}" stroke-width="3"/>')
        elif extra == "crown":
            out.append(shape("M44,20 L42,4 L51,12 L58,1 L65,12 L74,4 L72,20 Z", "#ffcf40"))
            out.append(stroke("M46,16 L70,16", "#fff0a0", 2.5))
            out.append(f'<circle cx="58" cy="10" r="2.8" fill="#ff3fb4" stroke="{INK}" stroke-width="2"/>')
        elif extra == "mask":
            out.append(shape("M49,54 Q66,60 85,52 Q86,66 72,70 Q58,72 50,64 Z", c.get("accent", "#ff7b2c")))
            out.append(stroke("M56,62 Q68,66 80,60", c.get("accent_dark", "#cf5513"), 2))
        elif extra == "cross":
            out.append(f'<rect x="53" y="94" width="14" height="14" rx="3" ry="3" fill="#ffffff" '
                       f'stroke="{INK}" stroke-width="2.5"/>')
            out.append(f'<path d="M58,96.5 H62 V99 H64.5 V103 H62 V105.5 H58 V103 H55.5 V99 H58 Z" '
                       f'fill="{c.get("accent", "#e0483e")}"/>')
    return "\n".join(out)


def gun_extras(extras, c):
    out = []
    for extra in extras:
        if extra == "scope":
            out.append(f'<rect x="66" y="-3" width="30" height="9" rx="4" ry="4" fill="{c["metal_dark"]}" '
                       f'stroke="{INK}" stroke-width="3"/>')
            out.append(f'<circle cx="95" cy="1.5" r="3.2" fill="{c["cell"]}" stroke="{INK}" stroke-width="2"/>')
            out.append(f'<rect x="74" y="5" width="4" height="5" fill="{INK}"/>')
            out.append(f'<rect x="86" y="5" width="4" height="5" fill="{INK}"/>')
        elif extra == "fin":
            out.append(shape("M98,14 L104,3 L112,3 L110,14 Z", c["metal_light"]))
        elif extra == "stripe":
            out.append(f'<rect x="58" y="20" width="44" height="3.5" fill="{c["cell"]}"/>')
        elif extra == "blade":
            out.append(shape("M90,28 L122,30 L114,36 L90,35 Z", "#d6dce8"))
            out.append(stroke("M94,31.5 L114,32.5", "#ffffff", 1.5))
        elif extra == "cross":
            out.append(f'<path d="M77,19 H81 V21.5 H83.5 V25.5 H81 V28 H77 V25.5 H74.5 V21.5 H77 Z" '
                       f'fill="#e0483e" stroke="{INK}" stroke-width="1.5"/>')
    return "\n".join(out)


def split_arm(arm_inner):
    # The gunner's arm sprite holds the blaster first, then the sleeve and glove from the
    # shoulder stroke on.
    body = re.sub(r'^<g transform="translate\(2,2\)">\s*', "", arm_inner).replace("</g>", "").strip()
    lines = body.splitlines()
    start = next(i for i, l in enumerate(lines) if 'd="M14,24 L54,25"' in l)
    return "\n".join(lines[:start]), "\n".join(lines[start:])


def card(grade, inner):
    dark, light = GRADE_CARD[grade]
    return (f'<defs><radialGradient id="glow" cx="50%" cy="42%" r="60%">'
            f'<stop offset="0%" stop-color="{light}"/><stop offset="100%" stop-color="{dark}"/>'
            '</radialGradient></defs>\n'
            f'<rect x="4" y="4" width="192" height="192" rx="26" ry="26" fill="url(#glow)"/>\n'
            f'<path d="M20,150 Q100,120 180,150 L180,176 Q180,180 176,180 H24 Q20,180 20,176 Z" '
            f'fill="#ffffff" opacity="0.18"/>\n{inner}\n'
            f'<rect x="4" y="4" width="192" height="192" rx="26" ry="26" fill="none" stroke="{INK}" '
            'stroke-width="6"/>')


def dump(value, indent=0):
    # The manifest's own layout: nested objects indented, lists of plain values on one line.
    pad = "  " * indent
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, list):
        return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    torso = body_inner(open(os.path.join(SPRITES, "character_body.svg")).read())
    gun_part, arm_part = split_arm(body_inner(open(os.path.join(SPRITES, "character_arm.svg")).read()))
    manifest = json.load(open(os.path.join(SPRITES, "sprites.json")))
    sprites = [s for s in manifest["sprites"] if not s["name"].startswith("skin_")]
    atlases = [a for a in manifest.get("atlases", []) if not a["name"].startswith("skin_")]
    skins_list = {"sets": [], "skins": []}
    for s in SETS:
        skins_list["sets"].append({"name": s["name"], "prices": s["prices"],
                                   "previewImage": f"skin_{s['members'][0]:03d}_body_preview"})

    def add(name, w, h, pivot):
        sprites.append({"name": name, "file": f"Sprites/Skins/{name}.svg", "size": [w, h],
                        "pivot": pivot, "ppu": 100})

    def write(name, w, h, inner):
        open(os.path.join(OUT, name + ".svg"), "w").write(svg(w, h, inner))

    for number, title, grade, set_name, colours, extras, gun_colours, gextras in SKINS:
        b = f"skin_{number:03d}_body"
        g = f"skin_{number:03d}_gun"
        body_art = recolour(torso, BODY_KEYS, colours) + "\n" + body_extras(extras, colours)
        arm_art = recolour(arm_part, BODY_KEYS, colours)
        gun_art = recolour(gun_part, GUN_KEYS, gun_colours) + "\n" + gun_extras(gextras, {**GUN_KEYS, **gun_colours})
        write(b + "_torso", 112, 172, body_art)
        add(b + "_torso", 112, 172, [0.5179, 0.9767])
        write(b + "_arm", 126, 52, f'<g transform="translate(2,2)">\n{arm_art}\n</g>')
        add(b + "_arm", 126, 52, [0.127, 0.5])
        # Full figure: the arm hangs from the shoulder (61, 86 on the torso canvas).
        figure = (f'<g transform="translate(24,6)">\n{body_art}\n'
                  f'<g transform="translate(61,86) rotate(72) translate(-16,-26)">\n'
                  f'<g transform="translate(2,2)">\n{arm_art}\n</g>\n</g>\n</g>')
        write(b + "_main_panel", 160, 184, figure)
        add(b + "_main_panel", 160, 184, [0.5, 0.5])
        write(b + "_preview", 200, 200, card(grade, f'<g transform="translate(34,20) scale(0.86)">\n{figure}\n</g>'))
        add(b + "_preview", 200, 200, [0.5, 0.5])
        # Guns: the blaster's canvas with room above for a scope; the shoulder stays the pivot.
        write(g, 150, 64, f'<g transform="translate(2,8)">\n{gun_art}\n</g>')
        add(g, 150, 64, [0.1067, 0.5])
        write(g + "_preview", 200, 200,
              card(grade, f'<g transform="translate(-56,40) scale(1.75)">\n<g transform="translate(2,8)">\n'
                          f'{gun_art}\n</g>\n</g>'))
        add(g + "_preview", 200, 200, [0.5, 0.5])
        atlases.append({"name": b, "sprites": {"body": b + "_torso", "arm": b + "_arm",
                                               "main_panel": b + "_main_panel"}})
        set_of = set_name if any(s["name"] == set_name for s in SETS) else ""
        for name, kind, asset in ((b, 2, b), (g, 3, g)):
            skins_list["skins"].append({"name": name, "title": title, "type": kind, "assetObject": asset,
                                        "previewImage": name + "_preview", "skinGrade": grade,
                                        "set": set_of, "isDefault": number == 1})
    manifest["sprites"] = sprites
    manifest["atlases"] = atlases
    with open(os.path.join(SPRITES, "sprites.json"), "w") as f:
        f.write(dump(manifest) + "\n")
    with open(os.path.join(ROOT, "assets", "SkinsList.json"), "w") as f:
        json.dump(skins_list, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
