"""The tile as an object: ivory face, jade back, shadows and the selection's ring.

Units are design pixels from the top left of the face. The parts are separate because a layer is
drawn in three passes (shadows, sides, faces): no tile then covers a face of its own layer.
"""

from palette import BLACK, GLOW, IVORY_SIDE, JADE, JADE_DARK, WHITE, mix
from svg import at, blur, box, clip, edge, effect, group, linear, mask, url

FACE = (42.5, 56.5)
PITCH = (43, 57)
SIZE = (49, 63)
CORNER = 4.5
THICKNESS = 6
IVORY_DEPTH = 2.25

# Cuts a design into the face: shade inside its upper left edges, a lit lip outside the lower right.
CARVING = """
<feOffset in="SourceAlpha" dx=".55" dy=".7"/>
<feGaussianBlur stdDeviation=".35" result="shifted"/>
<feComposite in="SourceAlpha" in2="shifted" operator="out"/>
<feColorMatrix values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 .34 0" result="shade"/>
<feColorMatrix in="shifted" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 .9 0" result="lip"/>
<feMerge><feMergeNode in="lip"/><feMergeNode in="SourceGraphic"/><feMergeNode in="shade"/></feMerge>
"""


def _slab(fill, depth=0, inset=0, **attributes):
    """The face's outline, `depth` towards the tile's back and smaller all round by `inset`."""
    width, height = (length - 2 * inset for length in FACE)
    return box(depth + inset, depth + inset, width, height, CORNER - inset, fill, **attributes)


DEFINITIONS = (
    effect("carved", CARVING, 10)
    + blur("tile_soft", 0.4)
    + blur("tile_near", 0.75)
    + blur("tile_around", 1.7)
    + blur("tile_far", 2.5)
    + blur("tile_layer", 3)
    + blur("tile_glow", 4)
    + linear("face", [(0, "#fffffb"), (0.5, "#fefaee"), (1, "#f8efd8")], (0, 0, 0.7, 1))
    + linear(
        "bevel",
        [(0, WHITE), (0.45, WHITE, 0.6), (0.6, "#d9caa4", 0.35), (1, "#b5a070", 0.65)],
        (0, 0, 0.8, 1),
    )
    + clip("on_face", _slab(BLACK))
)


def face(design):
    """The ivory face with `design`, which is drawn in half pixels, carved into it."""
    bevel = _slab("none", inset=0.7, **edge(url("bevel"), 1.7), filter=url("tile_soft"))
    return (
        _slab(url("face"))
        + group(bevel, clip_path=url("on_face"))
        + _slab("none", inset=0.2, **edge("#857550", 0.4, 0.8))
        + at(group(design, filter=url("carved")), -0.25, -0.25, 0.5)
    )


def _colour_at(depth):
    if abs(depth - IVORY_DEPTH) < 0.15:
        return mix(JADE_DARK, BLACK, 0.1)
    if depth < IVORY_DEPTH:
        return mix(IVORY_SIDE, "#d3c49e", depth / IVORY_DEPTH)
    return mix(JADE, JADE_DARK, (depth - IVORY_DEPTH) / (THICKNESS - IVORY_DEPTH))


def _slice(step, steps):
    """One thin cut through the thickness: lit on the right, glinting at the corner, dark below."""
    depth = THICKNESS * step / steps
    colour, name = _colour_at(depth), f"slice{step}"
    light = [
        (0, mix(colour, WHITE, 0.12)),
        (0.9, colour),
        (0.95, mix(colour, WHITE, 0.16)),
        (1, mix(colour, "#0a1820", 0.2)),
    ]
    return linear(name, light) + _slab(url(name), depth)


def side():
    """The thickness and the shadow that it casts to the right and below."""
    steps = 48
    return (
        box(6, 7, 49, 62, 6, "#0b1518", filter=url("tile_far"), opacity=0.44)
        + box(3.5, 3.5, 46, 60, 5, "#06141f", filter=url("tile_near"), opacity=0.4)
        + box(-1, 0, 44, 56.5, 5, "#1c1a14", filter=url("tile_around"), opacity=0.36)
        + _slab("#06141f", inset=-0.1, filter=url("tile_soft"), opacity=0.8)
        + _slab("#082b26", THICKNESS, inset=-0.3)
        + "".join(_slice(step, steps) for step in range(steps, 0, -1))
        # A dark hairline, or the ivory would shine through the seam between two faces.
        + _slab("#5c5238", inset=-0.2, opacity=0.7)
        + _slab(IVORY_SIDE, inset=0.1)
    )


def layer_shadow():
    """What sets a raised tile off from the layer below it, on all four sides."""
    # Wide corners, or the shadows of two neighbours would add up to a blot where they meet.
    return box(-3.5, -3.5, 49, 63, 11, "#101410", filter=url("tile_layer"), opacity=0.62)


def selection():
    """A brass ring on the face's edge, glowing outwards. The middle stays clear."""
    surround = box(-20, -20, 85, 100, 0, WHITE) + _slab(BLACK, inset=1)
    outside = mask("off_face", surround, x=-0.5, y=-0.5, width=2, height=2)
    glow = _slab("none", **edge(GLOW, 8), filter=url("tile_glow"))
    return (
        outside
        + group(glow, mask=url("off_face"))
        + _slab("none", **edge("#b06506", 3.2))
        + _slab("none", **edge("#ffe9a0", 1.5))
        + _slab("none", inset=2.5, **edge("#d98f14", 0.45, 0.85))
    )


def whole(design):
    """A tile that lies alone, about the middle of its body."""
    return at(side() + face(design), -SIZE[0] / 2, -SIZE[1] / 2)
