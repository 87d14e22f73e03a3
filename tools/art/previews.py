"""sprites/levelPreviewAtlas: a faceless miniature of each layout, jade below and ivory on top.

The slots come from the game's own driver, so a miniature cannot drift from its layout.
"""

import json
import subprocess
from pathlib import Path

import atlas
from palette import GREEN, WHITE, mix
from svg import at, blur, box, disc, edge, group, linear, ring, url
from tiles.body import SIZE as TILE

PROJECT = Path(__file__).resolve().parents[2]
FIT = (388, 236)
DENSITY = 1.6
PIXELS_PER_UNIT = (1.4827586, 1.443038)  # from a layout's units to design pixels

DEFINITIONS = linear("sheen", [(0, WHITE, 0.3), (0.6, WHITE, 0)], (0, 0, 0.7, 1)) + blur("soft", 4)


def _read_layouts():
    """The slots of every layout, by key."""
    sources = (PROJECT / "layouts").glob("*.cpp")
    keys = sorted(source.stem for source in sources if source.stem.islower())
    # Asking for the version builds the game and its driver without starting either.
    subprocess.run([PROJECT / "play", "--version"], check=True)
    commands = "".join(f"layout {key}\n" for key in keys)
    driver = PROJECT / "build/release/brimlow-drive"
    replies = subprocess.check_output([driver], input=commands, text=True).splitlines()
    return {key: json.loads(reply)["slots"] for key, reply in zip(keys, replies, strict=True)}


def _colour(height):
    """`height` runs from 0 at the bottom of the stack to 1 at its top."""
    if height < 0.5:
        return mix("#5fae98", "#d9e6c8", height * 2)
    return mix("#d9e6c8", "#fff9e6", height * 2 - 1)


def _layer(places, colour):
    def everywhere(part):
        return "".join(at(part, *place) for place in places)

    shadow = box(0, 0, 53, 67, 8, "#04141a")
    back = box(5, 5, 43, 57, 6, "#11594a", **edge("#082b26", 1.2))
    side = box(2.4, 2.4, 43, 57, 6, mix(colour, "#3a4a34", 0.36))
    face = (
        box(0.5, 0.5, 42, 56, 6, colour, **edge("#123c36", 1.8, 0.8))
        + box(2.5, 2.5, 38, 52, 4.5, url("sheen"))
        + group(ring(21.5, 28.5, 8, GREEN, 2) + disc(21.5, 28.5, 3, GREEN), opacity=0.24)
    )
    shadows = group(everywhere(shadow), filter=url("soft"), opacity=0.45)
    return shadows + everywhere(back) + everywhere(side) + everywhere(face)


def _miniature(slots):
    layers = {}
    for slot in slots:
        place = (slot["x"] * PIXELS_PER_UNIT[0], slot["y"] * PIXELS_PER_UNIT[1])
        layers.setdefault(slot["layer"], []).append(place)
    top = max(layers) or 1
    drawing = "".join(_layer(layers[layer], _colour(layer / top)) for layer in sorted(layers))

    xs, ys = zip(*(place for places in layers.values() for place in places))
    width, height = max(xs) - min(xs) + TILE[0], max(ys) - min(ys) + TILE[1]
    scale = min(FIT[0] / width, FIT[1] / height)
    fitted = at(drawing, -min(xs) * scale, -min(ys) * scale, scale)
    return atlas.draw(DEFINITIONS + fitted, (width * scale, height * scale), DENSITY, margin=10)


def bake(assets):
    miniatures = {key: _miniature(slots) for key, slots in _read_layouts().items()}
    atlas.save_atlas(assets, "levelPreviewAtlas", miniatures, "webp")
