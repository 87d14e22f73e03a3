"""The application's icon: two tiles against the moonlit sky.

`icon.png` is the window's, 256 pixels wide. `icons/` holds what a desktop's menu looks for: the
same drawing at 48, 64 and 128 pixels, and as `brimlow.svg`, whose lettering is turned into
outlines, since a desktop seldom has the font of the tiles.
"""

import re
import subprocess

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

import atlas
from interface import materials
from palette import SKY
from svg import at, box, edge, element, linear, render, url
from tiles import body, faces

SIZE = 256
SMALLER_SIZES = (48, 64, 128)

# The attributes that place and shape lettering, which its outline no longer needs.
_LETTERING = {"x", "y", "text-anchor", "letter-spacing"}


def _drawing():
    designs = faces.designs()
    return (
        materials.DEFINITIONS
        + body.DEFINITIONS
        + linear("sky", zip((0, 0.5, 1), SKY))
        + box(8, 8, 240, 240, 52, url("sky"), **edge(materials.METAL, 6))
        + at(body.whole(designs["circle1"]), 88, 132, 2.3, -12)
        + at(body.whole(designs["dragon1"]), 160, 130, 2.6, 8)
    )


def _font(family, weight):
    """The file that the renderer takes for this family and weight, as fontconfig chooses it."""
    pattern = f"{family}:weight={'bold' if int(weight) >= 700 else 'regular'}"
    return TTFont(subprocess.check_output(["fc-match", "-f", "%{file}", pattern], text=True))


def _outlined(match):
    """A `<text>` element as a path of its glyphs' outlines, painted as the text was."""
    attributes = dict(re.findall(r'([\w-]+)="([^"]*)"', match[1]))
    font = _font(attributes.pop("font-family"), attributes.pop("font-weight", "400"))
    scale = float(attributes.pop("font-size")) / font["head"].unitsPerEm
    glyphs, widths = font.getGlyphSet(), font["hmtx"]
    names = [font.getBestCmap()[ord(letter)] for letter in match[2]]
    advance = sum(widths[name][0] for name in names) * scale
    shift = {"start": 0, "middle": advance / 2, "end": advance}[attributes["text-anchor"]]

    pen = SVGPathPen(glyphs)
    x, y = float(attributes["x"]) - shift, float(attributes["y"])
    for name in names:
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        x += widths[name][0] * scale
    painting = {key: value for key, value in attributes.items() if key not in _LETTERING}
    listed = "".join(f' {key}="{value}"' for key, value in painting.items())
    return f'<path d="{pen.getCommands()}"{listed}></path>'


def bake(assets):
    drawing = _drawing()
    icons = assets / "icons"
    icons.mkdir(exist_ok=True)
    for size in (SIZE, *SMALLER_SIZES):
        image = atlas.bleed(render(drawing, (0, 0, SIZE, SIZE), size / SIZE))
        image.save(
            assets / "icon.png" if size == SIZE else icons / f"{size}.png", **atlas.ENCODINGS["png"]
        )

    outlined = re.sub(r"<text ([^>]*)>([^<]*)</text>", _outlined, drawing)
    document = element(
        "svg",
        outlined,
        xmlns="http://www.w3.org/2000/svg",
        width=SIZE,
        height=SIZE,
        viewBox=f"0 0 {SIZE} {SIZE}",
    )
    (icons / "brimlow.svg").write_text(document + "\n")
