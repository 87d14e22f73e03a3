"""Turns drawings into sprites, packs them, and writes each picture with its index.

The game filters bilinearly and halves pictures as it loads them. So sprites lie on a grid of 8
pixels with a gutter between them, and transparent pixels take the colour of the nearest ink.
"""

import json
import math
from dataclasses import dataclass

import numpy as np
from PIL import Image
from scipy import ndimage

import svg

GRID = 8
GUTTER = 8
TEXTURE_LIMITS = (2048, 4096)

ENCODINGS = {
    "png": dict(optimize=True),
    "webp": dict(quality=90, alpha_quality=100, method=6, exact=True),
}


@dataclass
class Sprite:
    """A picture and what the index says of it. `body` and `border` are in its own pixels."""

    image: Image.Image
    density: float
    body: tuple | None = None
    border: tuple | None = None
    extruded: bool = False  # Its edge pixels continue into the gutter, for a seamless join.


def _round_up(pixels):
    return math.ceil(pixels / GRID) * GRID


def _ink_bounds(image):
    """Left, top, right and bottom of what can be seen, widened to the grid."""
    left, top, right, bottom = image.getchannel("A").point(lambda alpha: alpha > 1).getbbox()
    return left - left % GRID, top - top % GRID, _round_up(right), _round_up(bottom)


def draw(drawing, size, density, margin=0, caps=None):
    """A sprite trimmed to the ink of `drawing`, whose body runs from the origin to `size`.

    The ink may reach `margin` beyond the body. `caps` makes it a nine-slice: how far the
    unstretched ends reach into the body, across and down, with 0 for a way that is not sliced.
    """
    width, height = (round(length * density) for length in size)
    spare = _round_up(margin * density)
    canvas = (-spare, -spare, _round_up(width) + 2 * spare, _round_up(height) + 2 * spare)
    image = svg.render(drawing, [pixels / density for pixels in canvas], density)
    bounds = _ink_bounds(image)
    sprite = Sprite(image.crop(bounds), density)
    sprite.body = (spare - bounds[0], spare - bounds[1], width, height)
    if caps:
        sprite.border = _border(sprite, caps)
    return sprite


def _border(sprite, caps):
    x, y, width, height = sprite.body
    across, down = (round(cap * sprite.density) for cap in caps)
    outside = (x, y, sprite.image.width - x - width, sprite.image.height - y - height)
    return tuple(gap + cap if cap else 0 for gap, cap in zip(outside, (across, down) * 2))


def _lowest_gap(skyline):
    """The first column of the skyline's lowest level stretch, and the column after its last."""
    start = skyline.index(min(skyline))
    higher = (i for i in range(start, len(skyline)) if skyline[i] > skyline[start])
    return start, next(higher, len(skyline))


def _pack_in(sizes, width):
    """Fills the lowest gap with the tallest box that fits, until all are placed.

    Gives the sheet's size and each box's place.
    """
    skyline = [0] * ((width + GUTTER) // GRID)
    waiting = sorted(sizes, key=lambda name: sizes[name][::-1], reverse=True)
    columns = {name: (sizes[name][0] + GUTTER) // GRID for name in sizes}
    places = {}
    while waiting:
        start, end = _lowest_gap(skyline)
        name = next((name for name in waiting if columns[name] <= end - start), None)
        if name:
            waiting.remove(name)
            places[name] = (start * GRID, skyline[start])
            end, level = start + columns[name], skyline[start] + sizes[name][1] + GUTTER
        else:
            level = min(skyline[i] for i in (start - 1, end) if 0 <= i < len(skyline))
        skyline[start:end] = [level] * (end - start)
    return (width, max(skyline) - GUTTER), places


def _pack(sizes):
    """The packing with the fewest pixels, in the smallest class of texture that holds one."""
    narrowest = max(width for width, _ in sizes.values())
    for limit in TEXTURE_LIMITS:
        packings = (_pack_in(sizes, width) for width in range(narrowest, limit + 1, GRID))
        if fitting := [packing for packing in packings if max(packing[0]) <= limit]:
            return min(fitting, key=lambda packing: math.prod(packing[0]))
    raise ValueError("the sprites do not fit in one texture")


def bleed(image):
    """`image` with every transparent pixel coloured like the nearest one that is not."""
    pixels = np.array(image)
    empty = pixels[..., 3] == 0
    rows, columns = ndimage.distance_transform_edt(
        empty, return_distances=False, return_indices=True
    )
    pixels[..., :3] = pixels[rows, columns, :3]
    return Image.fromarray(pixels)


def _paste(sheet, sprite, x, y):
    reach = GUTTER // 2 if sprite.extruded else 0
    pixels = np.pad(np.array(sprite.image), ((reach, reach), (reach, reach), (0, 0)), "edge")
    sheet.paste(Image.fromarray(pixels), (x - reach, y - reach))


def _entry(sprite, place):
    entry = dict(rect=(*place, *sprite.image.size), density=sprite.density)
    optional = dict(body=sprite.body, border=sprite.border)
    return entry | {key: value for key, value in optional.items() if value}


def _write_index(picture, size, entries):
    lines = ",\n".join(f'  "{name}": {json.dumps(entry)}' for name, entry in entries.items())
    head = f'"image": "{picture.name}", "size": {json.dumps(size)}'
    picture.with_suffix(".json").write_text(f'{{{head}, "sprites": {{\n{lines}\n}}}}\n')


def _picture_path(assets, name, extension):
    folder = assets / "sprites"
    folder.mkdir(parents=True, exist_ok=True)
    return folder / f"{name}.{extension}"


def save_atlas(assets, name, sprites, extension="png"):
    """Packs `sprites`, a dictionary by name, into sprites/NAME under the folder `assets`."""
    size, places = _pack({key: sprite.image.size for key, sprite in sprites.items()})
    sheet = Image.new("RGBA", size)
    for key, sprite in sprites.items():
        _paste(sheet, sprite, *places[key])
    picture = _picture_path(assets, name, extension)
    bleed(sheet).save(picture, **ENCODINGS[extension])
    _write_index(picture, size, {key: _entry(sprites[key], places[key]) for key in sprites})


def save_picture(assets, name, sprite):
    """Writes a lone sprite as sprites/NAME.png."""
    save_atlas(assets, name, {name: sprite})


def save_jpeg(assets, name, image, density, quality=90, subsampling="4:4:4"):
    """Writes a lone opaque image as sprites/NAME.jpg."""
    picture = _picture_path(assets, name, "jpg")
    image.convert("RGB").save(picture, quality=quality, subsampling=subsampling, optimize=True)
    _write_index(picture, image.size, {name: _entry(Sprite(image, density), (0, 0))})
