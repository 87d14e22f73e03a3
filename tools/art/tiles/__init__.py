"""sprites/tileAtlas: the 42 faces and the parts from which the game builds a tile around them."""

import atlas
from tiles import body, faces

DENSITY = 5
MARGIN = 20


def bake(assets):
    drawings = {name: body.face(design) for name, design in faces.designs().items()}
    drawings |= dict(side=body.side(), shadow=body.layer_shadow(), selection=body.selection())
    sprites = {
        name: atlas.draw(body.DEFINITIONS + drawing, body.SIZE, DENSITY, MARGIN)
        for name, drawing in drawings.items()
    }
    atlas.save_atlas(assets, "tileAtlas", sprites)
