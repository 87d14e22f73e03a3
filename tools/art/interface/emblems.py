"""The crests of the end panel: a golden lotus for a win, a clouded moon for a loss."""

import math

from interface.materials import GEM, GLINT, GOLD, blurred, centred, spark
from palette import AMBER, BLACK, BRASS, BRASS_LIGHT, CREAM, GLOW, SHADOW, WHITE
from svg import at, bezier, box, brush, disc, edge, group, leaf, line, linear, mask, mirrored
from svg import oval, shape, url

SIZE = (260, 150)


def _petal(length, angle, fill):
    """A lotus petal that grows from the origin, `angle` away from upright."""
    outline = "M0 0C-27 -18 -30 -62 0 -100C30 -62 27 -18 0 0Z"
    inner = "M0 -10C-17 -26 -20 -58 0 -86C20 -58 17 -26 0 -10"
    drawing = (
        blurred(shape(outline, "#4a2f08"), 3, 0.55)
        + shape(outline, fill, **edge("#8a5a14", 1.3))
        + line(inner, GLINT, 1.1, opacity=0.7)
        + brush((0, -12, 0, -30, 0, -45, 0, -64), 2, "#a8741f", opacity=0.6)
    )
    return at(drawing, scale=length / 100, turn=angle)


def _laurel():
    """The right-hand branch."""
    stem = (8, 66, 70, 76, 126, 44, 113, -34)
    drawing = brush(stem, 2.6, BRASS, 0.1, 2.6, 1.2)
    outline = edge(BRASS_LIGHT, 0.9)
    for step in range(2, 10):
        (x, y), (ahead_x, ahead_y) = bezier(stem, step / 9.4), bezier(stem, step / 9.4 + 0.01)
        heading = math.degrees(math.atan2(ahead_y - y, ahead_x - x))
        for side in (-1, 1):
            drawing += leaf(
                x, y, 27 - step * 0.6, heading + side * 33, 9, GEM, side, 0.45, **outline
            )
    return drawing + leaf(*stem[6:], 24, -102, 8.5, GEM, 0, 0.45, **outline)


def _win():
    paints = linear("inner_petal", [(0, "#fffbe8"), (0.5, "#fadf9a"), (1, "#e0aa4a")])
    paints += linear("outer_petal", [(0, "#f6d68a"), (1, "#bd822a")])
    lotus = (
        mirrored(_petal(84, 80, url("outer_petal")) + _petal(104, 18, url("outer_petal")))
        + mirrored(_petal(92, 56, GOLD) + _petal(96, 30, url("inner_petal")))
        + _petal(114, 0, url("inner_petal"))
    )
    clasp = shape("M0 52L11 63L0 74L-11 63Z", GEM, **edge(BRASS_LIGHT, 2))
    sparks = mirrored(
        spark(66, -52, 8, GLINT) + spark(86, -32, 4, BRASS) + disc(44, -66, 1.8, BRASS)
    )
    glow = blurred(oval(0, 0, 70, 46, GLOW), 12, 0.35)
    return paints + glow + mirrored(_laurel()) + at(lotus, y=46) + clasp + sparks


def _cloud():
    """A scrolled cloud about 150 wide that trails off to the right."""
    outline = (
        "M-52 20C-74 20 -74 -8 -52 -7C-52 -27 -26 -33 -15 -18C-5 -30 19 -25 20 -7"
        "C32 -12 42 -5 44 4C56 10 68 10 82 7C72 19 56 20 40 20Z"
    )
    scrolls = (
        "M-52 -7C-41 -6 -39 8 -49 9C-55 9 -56 2 -51 1"
        "M-15 -18C-8 -7 -14 5 -25 3C-33 1 -32 -10 -25 -10C-21 -10 -20 -5 -23 -4"
        "M20 -7C10 -3 9 9 18 10C24 10 25 3 20 2M32 13Q46 15 58 14"
    )
    return (
        at(blurred(shape(outline, SHADOW), 3, 0.5), y=3)
        + shape(outline, url("cloud"), **edge(BRASS, 1.6))
        + line(scrolls, BRASS, 1.4)
    )


def _loss():
    paints = linear("cloud", [(0, "#4f7f8c"), (1, "#1d4055")])
    paints += linear("moon", [(0, "#fffbe8"), (0.6, CREAM), (1, AMBER)], (0, 0, 0.6, 1))
    bitten = mask("bitten", box(-99, -99, 198, 198, 0, WHITE) + disc(24, -27, 50, BLACK))
    crescent = group(disc(0, -12, 60, url("moon")), mask=url("bitten"))
    dark_side = disc(0, -12, 59.5, "#7a9896", fill_opacity=0.1, **edge(BRASS, 1, 0.3))
    stars = ((84, -46, 9), (62, -68, 3.5), (-92, -34, 6.5), (-76, -60, 3.5), (104, -14, 3.5))
    return (
        paints
        + bitten
        + dark_side
        + blurred(crescent, 8, 0.45)
        + crescent
        + "".join(spark(*star, BRASS_LIGHT) for star in stars)
        + group(_cloud(), transform="translate(-66 40) scale(-.76 .76)")
        + at(_cloud(), 42, 48, 1.05)
    )


def sprites():
    return {"emblem_win": centred(_win(), SIZE), "emblem_loss": centred(_loss(), SIZE)}
