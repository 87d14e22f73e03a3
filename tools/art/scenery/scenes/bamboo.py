"""Fireflies in a bamboo grove, where stepping stones lead past a hermit's house."""

import numpy as np

import palette
import svg

from .. import buildings, mountains, plants, rocks, sky, trees
from ..fields import CENTRE, WIDTH, Y, band, blur, rise, spot
from ..layers import drawn

MOON_X = 420
HAZE, MIST = "#2c5c55", "#5c8c7a"
INKS = ("#051614", "#0a241f", "#0f3128", "#1b4636")
STONE = rocks.Stone("#0b201f", "#3f6a5e", "#12372a")

# From back to front: haze, ground, girth, culms, and half the width of the path's clearing.
STANDS = (
    (0.85, 770, 6, 120, 0), (0.66, 810, 9, 64, 90), (0.42, 870, 14, 30, 230),
    (0.2, 960, 22, 12, 420),
)  # fmt: skip
BOULDERS = ((1715, 1000, 240, 74), (1590, 1030, 130, 50), (150, 1075, 300, 105))
FERNS = ((30, 170), (330, 140), (1480, 110), (1640, 100), (1880, 160))


def _stand(canvas, chance, places, ground, girth, haze):
    inks = [palette.mix(ink, HAZE, haze) for ink in INKS]
    stems = [
        plants.bamboo(
            chance, x, ground + chance.uniform(10, 40), girth * chance.uniform(0.7, 1.2), inks, 620
        )
        for x in places
    ]
    culms, sprays = (drawn("".join(parts)) for parts in zip(*stems))
    culms.mottle(0.07, 5, 90).rim("#5f9a7c", -girth / 4, 0, 0.45 * (1 - haze))
    for layer in (culms, sprays):
        layer.tint(INKS[0], 0.6 * rise(Y, 420, 0))
        canvas.add(layer.tint(MIST, 0.8 * haze * rise(Y, ground - 330, ground)))


def _bank(canvas, chance, ground, haze):
    level = mountains.profile((0, ground - 26), (CENTRE, ground + 26), (WIDTH, ground - 30))
    inks = [palette.mix(ink, MIST, haze**1.5) for ink in INKS[:3]]
    earth = mountains.ridge(ground, level, 20, 200, inks[1]).mottle(0.04, 60, 9)
    places = [(x, y + chance.expovariate(1 / 24)) for x, y in rocks.crest(chance, earth, 800)]
    verges = [
        (x, y + 4) for x, y in places if abs(x - CENTRE) > (y - 790) * chance.uniform(0.2, 1.2)
    ]
    canvas.add(earth, drawn(plants.grass(chance, verges, 60 - 56 * haze, inks)))


def _path(chance):
    stones = ""
    for near in np.linspace(0.3, 1, 13) ** 2.6:
        x, y = CENTRE + 90 * near**0.5 * np.sin(near**0.6 * 7.5), 812 + 250 * near
        ring = (svg.polar(chance.uniform(0.8, 1.1), turn) for turn in range(0, 360, 40))
        corners = [(x + u * (16 + 84 * near), y + v * (1 + 19 * near)) for u, v in ring]
        stones += svg.shape(svg.polyline(corners) + "Z", "#2f544c")
    return (
        drawn(stones)
        .roughen(0.7, 30)
        .mottle(0.08, 24, 7)
        .rim(INKS[0], 0, 5, 0.9)
        .tint(MIST, rise(Y, 960, 740))
    )


def _fireflies(canvas, chance):
    def place():
        return chance.gauss(*chance.choice(((190, 150), (1720, 150), (960, 420)))), chance.gauss(
            760, 150
        )

    flies = sky.motes(chance, 120, 2.6, "#eef7a8", place)
    sparks = flies.spread(flies.alpha)
    canvas.light("#b8e05c", 2.4 * blur(sparks, 4) + 7 * blur(sparks, 13))
    canvas.add(flies.soften(0.6), sky.motes(chance, 14, 11, "#c8e67a", place).soften(2).thin(0.16))


def _hermitage(chance):
    finish = buildings.Finish("#0c2623", "#24493f", "#1c3a31")
    house = buildings.plinth(82, 12, finish) + buildings.hall(chance, 52, 1, finish, 1)
    shrubs = trees.grove(
        chance, [(x, 884) for x in range(80, 360, 22)], 26, ("#14352e", "#1d4238", "#2a5446")
    )
    return drawn(svg.at(house, 215, 850, 1.5) + shrubs)


def _recede(canvas, chance, haze, ground, girth, count, clearing):
    places = [x + chance.gauss(0, 600 / count) for x in np.linspace(0, WIDTH, count)]
    _stand(canvas, chance, [x for x in places if abs(x - CENTRE) > clearing], ground, girth, haze)
    _bank(canvas, chance, ground, haze)
    canvas.add(sky.mist(ground, MIST, 0.3 * haze * band(ground, 60)))
    sky.shafts(canvas, -160, -420, "#a9d2b0", 0.085 * spot(480, 520, 620, 300))


def _foreground(canvas, chance):
    _stand(canvas, chance, (18, 64, 392, 1570, 1838, 1900), 1080, 36, 0)
    canvas.add(*(stone for stone, _ in rocks.boulders(chance, BOULDERS, STONE, MOON_X)))
    lamp = drawn(svg.at(buildings.stone_lantern("#0c211f"), 1715, 945, 1.9))
    canvas.add_lit(lamp.rim("#5f8f76", -2, -3).mottle(0.04, 9, 9), 0.6)
    canvas.add(drawn("".join(plants.fern(chance, x, 1092, size, INKS) for x, size in FERNS)))


def paint(chance):
    canvas = sky.sky({0: "#0a2024", 300: "#1f4c4c", 620: "#4a7e70", 800: "#6b9882"})
    canvas.light("#b9d6ae", 0.34 * spot(230, 400, 380, 330) + 0.2 * spot(1720, 560, 300, 260))
    for stand in STANDS[:-1]:
        _recede(canvas, chance, *stand)
    canvas.add_lit(_hermitage(chance))
    _recede(canvas, chance, *STANDS[-1])
    canvas.light("#7fb596", 0.13 * spot(CENTRE, 900, 240, 130))
    canvas.add(_path(chance))
    _foreground(canvas, chance)
    _fireflies(canvas, chance)
    return canvas
