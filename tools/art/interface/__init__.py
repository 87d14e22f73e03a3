"""sprites/uiAtlas, with every button, frame, icon and ornament, and sprites/logo."""

import atlas
from interface import emblems, frames, icons, lights, logo, objects


def bake(assets):
    sprites = {}
    for family in (frames, lights, objects, emblems, icons):
        sprites |= family.sprites()
    atlas.save_atlas(assets, "uiAtlas", sprites)
    atlas.save_picture(assets, "logo", logo.picture())
