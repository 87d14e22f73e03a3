"""The ten backgrounds: quiet scenes in ink and moonlight.

The board covers the middle of a picture and the counters its top, so each scene keeps its
subjects to the left and right. `scenes` composes them from the other modules of this package.
"""

import importlib
import random

import atlas

from .fields import DENSITY

# The order gives each scene its number. The first is also the backdrop of the menus.
SCENES = (
    "lake", "bamboo", "gorge", "snow", "plum", "terraces", "village", "sea", "lotus", "monastery",
)  # fmt: skip
QUALITY = 90  # Enough to keep the grain that hides the steps of a gradient.


def bake_scene(assets, name):
    scene = importlib.import_module(f".scenes.{name}", __name__)
    picture = scene.paint(random.Random(name)).finish()
    atlas.save_jpeg(assets, f"bg{SCENES.index(name)}", picture, DENSITY, QUALITY)


def bake(assets):
    for name in SCENES:
        bake_scene(assets, name)
