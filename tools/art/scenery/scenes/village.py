"""A river village on stilts on the night of the lantern festival."""

import numpy as np

import palette
import svg

from .. import bridges, buildings, figures, mountains, rocks, sky, trees
from ..fields import CENTRE, WIDTH, Y, band, rise
from ..layers import FLAME, drawn
from ..water import Water

SHORE = 745
HAZE, MIST = "#263a5c", "#46537a"
FINISH = buildings.Finish("#0c111f", "#212f4a", "#3b3238")
STONE = rocks.Stone("#0f1c36", "#2a4062", "#0d1a31")

SKY_LANTERN = "M-6 10Q-12 -6 -9 -11Q0 -17 9 -11Q12 -6 6 10Q0 12 -6 10Z"

# From back to front: haze, foot, the height of trees, and each peak's x, top and reach.
HILLS = (
    (0.7, 740, 7, (
        (380, 390, 330), (590, 500, 300), (830, 560, 330), (1150, 470, 260), (1290, 540, 300),
        (1600, 420, 340),
    )),
    (0.15, 800, 14, ((70, 290, 440), (1900, 370, 420))),
)  # fmt: skip

# From back to front: haze, waterline, scale, and each house's x, reach and storeys.
QUAYS = (
    (0.62, 756, 0.55, (
        (600, 40, 3), (655, 54, 2), (720, 46, 1), (545, 56, 2), (1320, 38, 3), (1265, 54, 2),
        (1205, 44, 1), (1375, 56, 2),
    )),
    (0.42, 785, 0.85, (
        (340, 44, 3), (425, 60, 2), (525, 56, 1), (1610, 44, 3), (1520, 62, 2), (1420, 54, 1),
    )),
    (0.2, 825, 1.25, ((165, 44, 3), (280, 56, 2), (1770, 50, 3), (1650, 58, 1))),
    (0, 885, 1.85, ((50, 62, 3), (1885, 60, 2))),
)  # fmt: skip


def _stilt_house(chance, reach, storeys, finish):
    piles = np.linspace(-reach, reach, 6)
    posts = "".join(f"M{x} -26L{x + chance.gauss(0, 1)} 0" for x in piles)
    braces = "".join(f"M{a} -24L{b} -7" for a, b in zip(piles[::2], piles[1::2]))
    shade = svg.box(-reach, -26, 2 * reach, 26, 0, finish.timber, opacity=0.65)
    frame = svg.line(posts + f"M{-reach - 8} -25H{reach + 8}", finish.timber, 3) + svg.line(
        braces, finish.timber, 1.4
    )
    return shade + frame + svg.at(buildings.hall(chance, reach, storeys, finish, 0.68), 0, -26)


def _garland(start, end):
    cord = bridges.slung(start, end, 32, 11)
    lamps = "".join(buildings.lantern(x, y, 4.4) for x, y in cord[1:-1])
    return svg.line(svg.polyline(cord), FINISH.timber, 1) + lamps


def _sky_lanterns(chance):
    def lantern():
        x = chance.gauss(*chance.choice(((1710, 130), (1450, 300), (260, 170))))
        # Only small, far lanterns float behind the board.
        size = 0.25 + 0.9 * chance.random() ** 2 * rise(abs(x - CENTRE), 200, 700)
        paper = svg.shape(SKY_LANTERN, svg.url("paper"), opacity=0.45 + 0.45 * size)
        return svg.at(paper, x, chance.uniform(180, 520), size, chance.gauss(4, 7))

    glow = svg.linear("paper", ((0, "#b8502c"), (0.6, "#f0994c"), (1, FLAME)))
    return drawn(glow + "".join(lantern() for _ in range(46)))


def _afloat(chance, y):
    """Candles in paper flowers, drifting at the height `y`."""
    petals = "".join(
        svg.leaf(0, 0, 15, turn, 7, "#c9603c", 0, 0.5) for turn in (-168, -135, -45, -12)
    )
    candle = svg.oval(0, -8, 4.5, 7, FLAME) + petals
    places = (chance.gauss(x, 170) for x in (330, 960, 1560))
    return drawn("".join(svg.at(candle, x, y, (y - 740) / 260) for x in places))


def _hills(canvas, chance):
    for haze, foot, tree_height, peaks in HILLS:
        stone = STONE.through("#2b3f68", haze)
        canvas.add(*mountains.towers(chance, peaks, foot, stone, MIST, CENTRE, tree_height))
    canvas.tint(MIST, rise(Y, 640, 720))
    places = [
        (x, SHORE - 8 - abs(x - CENTRE) * chance.uniform(0.02, 0.14)) for x in range(0, WIDTH, 16)
    ]
    woods = trees.grove(chance, places, 42, ("#182846", "#1e3052", "#293c60"))
    canvas.add(drawn(woods).sink(MIST, 610, 800))


def _bridge(chance):
    finish = buildings.Finish("#1a2844", "#334468", "#223252")
    bridge = bridges.arched(chance, 400, 130, ((0, 92), (-185, 52), (185, 52)), finish)
    return drawn(svg.at(bridge, CENTRE, 754, 0.6))


def _quay(chance, haze, waterline, scale, houses):
    finish = buildings.Finish(*(palette.mix(colour, HAZE, haze) for colour in FINISH))
    row = "".join(
        svg.at(_stilt_house(chance, reach, storeys, finish), x, waterline, scale)
        for x, reach, storeys in houses
    )
    return drawn(row).mottle(0.04).rim("#6a80ac", 0, -1.5, 0.3).tint(HAZE, haze * 0.35), waterline


def paint(chance):
    canvas = sky.sky({0: "#080f26", 260: "#182c52", 500: "#42527c", 700: "#85708a"})
    canvas.add(sky.stars(chance, 240, 450))
    _hills(canvas, chance)
    canvas.add_lit(_sky_lanterns(chance), 0.9)

    water = Water(canvas, SHORE, "#0a142c", swell=1.5)
    canvas.add(sky.mist(2, MIST, 0.6 * band(SHORE, 20)))
    canvas.add_lit(water.reflect(_bridge(chance), 754))
    for quay in QUAYS:
        canvas.add_lit(water.reflect(*_quay(chance, *quay), 0.9), 0.6)
    canvas.add_lit(drawn(_garland((185, 590), (478, 685)) + _garland((1468, 686), (1748, 680))))
    boat = drawn(svg.at(figures.sampan(FINISH.timber), 1120, 850, 0.85))
    canvas.add_lit(water.reflect(boat, 852), 2)
    for y in (835, 880, 935, 1010):
        canvas.add_lit(water.reflect(_afloat(chance, y), y), 1.6)
    return canvas
