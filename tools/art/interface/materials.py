"""What the interface is made of: brass, amber, jade and dark glass, and the shadows that they cast.

Interface drawings are in pixels of a screen of 1080 lines.
"""

import atlas
from palette import AMBER, AMBER_LIGHT, BRASS, BRASS_DARK, BRASS_LIGHT, PANEL_BOTTOM, PANEL_TOP
from palette import SHADOW
from svg import at, blur, group, linear, shape, url

METAL, GLASS, GOLD, GEM = url("metal"), url("glass"), url("gold"), url("gem")
FADING_RULE = url("fading_rule")
ENGRAVING = "#a8741f"
GLINT = "#fff6d8"

DEFINITIONS = (
    linear("metal", [(0, BRASS_LIGHT), (0.5, "#d8b168"), (1, BRASS_DARK)])
    + linear("glass", [(0, PANEL_TOP, 0.98), (1, PANEL_BOTTOM, 0.96)])
    + linear("gold", [(0, AMBER_LIGHT), (1, AMBER)])
    + linear("gem", [(0, "#4dbd98"), (0.45, "#23866b"), (1, "#0f5244")], (0.2, 0, 0.6, 1))
    + linear("fading_rule", [(0, BRASS, 0), (0.5, BRASS, 0.9), (1, BRASS, 0)], (0, 0, 1, 0))
)


def blurred(content, deviation, opacity=1):
    name = f"blur{deviation}"
    return blur(name, deviation, 100) + group(content, filter=url(name), opacity=opacity)


def shadow(path, drop=5, deviation=4, opacity=0.5):
    return at(blurred(shape(path, SHADOW), deviation, opacity), 0, drop)


def spark(x, y, radius, colour, **attributes):
    path = "M0 -10Q1.5 -1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5 -10 0Q-1.5 -1.5 0 -10Z"
    return at(shape(path, colour), x, y, radius / 10, **attributes)


def sprite(drawing, size, density=2, caps=None):
    """A sprite of a drawing in these materials whose body starts at the origin."""
    return atlas.draw(DEFINITIONS + drawing, size, density, margin=80, caps=caps)


def centred(drawing, size, density=2):
    """The same for a drawing about the origin."""
    return sprite(at(drawing, size[0] / 2, size[1] / 2), size, density)
