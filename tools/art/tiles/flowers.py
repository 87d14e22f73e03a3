"""The four flowers. Any two match, so all share one mark: a rosy moon and a five-petalled seal."""

from palette import GREEN, IVORY, LEAF, RED
from svg import around, at, bezier, brush, disc, edge, leaf, line, oval, ring
from tiles.lettering import character

SEAL = "#b0245a"


def seal():
    """The family's blossom, about the origin."""
    petals = around(disc(8.7, 0, 7.4, IVORY), 5, -90) + around(disc(8.7, 0, 6.4, SEAL), 5, -90)
    return petals + disc(0, 0, 9, SEAL)


def _framed(glyph, plant):
    moon = disc(44, 65, 35, "#f8dcd6") + ring(44, 65, 35, "#cf6a88", 1.5)
    return moon + plant + at(seal() + character(glyph, 0, 0, 16, "#fff6ea", 0.25), 21.5, 22)


def _plum_blossom(x, y, scale, turn):
    petal, rim = "#e0485f", "#8f1733"
    drawing = (
        around(disc(5.4, 0, 4.7, petal, **edge(rim, 0.8)), 5, -90)
        + disc(0, 0, 4.5, petal)
        + around(line("M0 0H4.6", rim, 0.6) + disc(4.9, 0, 0.85, rim), 5, -90)
        + disc(0, 0, 2, "#f3c650")
    )
    return at(drawing, x, y, scale, turn)


def _plum():
    boughs = (
        ((16, 104, 24, 84, 42, 88, 45, 68), 6, 4),
        ((45, 69, 47, 54, 62, 50, 66, 17), 4, 0.7),
        ((40, 80, 52, 80, 62, 86, 76, 76), 3, 0.6),
        ((45, 66, 36, 62, 26, 60, 20, 48), 2.8, 0.6),
    )
    blossoms = ((56, 50, 1.25, 10), (31, 62, 1.05, 40), (59, 83, 1.1, -15), (64, 29, 0.75, 25))
    buds = ((66, 16), (20, 48), (75, 76), (29, 89), (70, 42))
    return (
        "".join(brush(curve, width, "#4a2e25", 0.1, width, tip) for curve, width, tip in boughs)
        + "".join(_plum_blossom(*blossom) for blossom in blossoms)
        + "".join(disc(*bud, 2.7, "#d2304e") for bud in buds)
    )


def _orchid():
    blades = (
        ((40, 103, 36, 72, 24, 56, 8, 66), 5, GREEN),
        ((42, 103, 48, 72, 66, 58, 79, 74), 5, GREEN),
        ((41, 103, 34, 70, 38, 50, 44, 38), 4, LEAF),
        ((42, 103, 54, 86, 64, 86, 74, 96), 4, LEAF),
        ((40, 103, 32, 86, 22, 82, 12, 90), 4, LEAF),
        ((42, 103, 52, 76, 70, 56, 76, 40), 3, GREEN),
    )
    petals = "".join(
        leaf(0, 0, length, angle, 7.5, "#74429f", 1, 0.55, **edge(IVORY, 0.6))
        for angle, length in ((-90, 17), (-160, 16), (-20, 16), (130, 15), (50, 15))
    )
    bloom = petals + oval(0, 2.5, 3.3, 4.6, "#fbe7b0") + disc(0, 2, 1.6, RED)
    places = ((59, 31, 1.12, 10), (35, 59, 0.92, -25), (58, 64, 0.72, 35))
    return (
        "".join(brush(*blade, 0.5, 1.4) for blade in blades)
        + line("M41 100Q48 60 58 32M44 80Q42 70 36 62", GREEN, 1.3)
        + "".join(at(bloom, *place) for place in places)
    )


def _chrysanthemum():
    lobed_leaf = (
        leaf(0, 0, 27, 0, 10, GREEN, 0, 0.5)
        + "".join(leaf(4, 0, 17, angle, 7, GREEN, 0, 0.55) for angle in (-30, 30))
        + line("M2 0H21M8 0l6-4M8 0l6 4", "#bfe0b4", 0.7)
    )
    whorls = ((18, 27, 6.6, "#dd7a1c"), (14, 20, 5.9, "#efa12a"), (10, 13, 5.2, "#f9cb52"))
    head = "".join(
        around(leaf(0, 0, length, length, width, colour, 2.6, 0.75, **edge("#9a4712", 0.65)), count)
        for count, length, width, colour in whorls
    )
    return (
        brush((48, 60, 48, 80, 42, 92, 36, 106), 2.8, GREEN, 0.5, 2.8, 2)
        + at(lobed_leaf, 43, 90, turn=195)
        + at(lobed_leaf, 42, 94, turn=-12)
        + at(head + disc(0, 0, 4, "#a8441a"), 49, 54)
    )


def _stalk(curve, width, colour):
    path = f"M{-width * 0.6} -.4q{width * 0.6} 1.6 {width * 1.2} .6"
    knot = line(path, colour, 3) + line(path, IVORY, 0.8)
    knots = "".join(at(knot, *bezier(curve, t)) for t in (0.2, 0.44, 0.68, 0.88))
    return brush(curve, width, colour, 0.05, width, width * 0.65) + knots


def _grove():
    sprays = (
        (57, 32, 24, (-28, 18, 58)),
        (39, 58, 28, (190, 150, 112)),
        (53, 66, 27, (-8, 32, 68)),
    )
    leaves = "".join(
        leaf(x, y, length, angle, 6.2, colour, 1.5, **edge(IVORY, 0.5))
        for x, y, length, angles in sprays
        for angle, colour in zip(angles, (GREEN, "#0e5239", LEAF))
    )
    return (
        _stalk((36, 105, 37, 80, 40, 60, 44, 40), 5, LEAF)
        + _stalk((50, 106, 50, 75, 54, 45, 60, 11), 7, GREEN)
        + leaves
    )


def designs():
    plants = (_plum(), _orchid(), _chrysanthemum(), _grove())
    return [_framed(glyph, plant) for glyph, plant in zip("梅蘭菊竹", plants)]
