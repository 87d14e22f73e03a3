"""icon.png, the application's icon: two tiles against the moonlit sky."""

import atlas
from interface import materials
from palette import SKY
from svg import at, box, edge, linear, render, url
from tiles import body, faces

SIZE = 256


def bake(assets):
    designs = faces.designs()
    drawing = (
        materials.DEFINITIONS
        + body.DEFINITIONS
        + linear("sky", zip((0, 0.5, 1), SKY))
        + box(8, 8, 240, 240, 52, url("sky"), **edge(materials.METAL, 6))
        + at(body.whole(designs["circle1"]), 88, 132, 2.3, -12)
        + at(body.whole(designs["dragon1"]), 160, 130, 2.6, 8)
    )
    image = render(drawing, (0, 0, SIZE, SIZE))
    atlas.bleed(image).save(assets / "icon.png", **atlas.ENCODINGS["png"])
