"""Snow falling on a high pass, where a traveller nears the lamps of a shrine."""

import numpy as np

import palette
import svg

from .. import buildings, figures, mountains, plants, rocks, sky, trees
from ..fields import CENTRE, DENSITY, HEIGHT, WIDTH, X, Y, band, beside, rise, spot
from ..layers import FIRELIGHT, drawn
from ..mountains import profile
from ..noise import fractal

SNOW, SHADOW, MIST = "#9fb2d0", "#3c5280", "#5d739c"
NEEDLES = "#0f1c33"
STONE = rocks.Stone("#2a3c68", "#8a9ec2", "#182647")

FIRS = ((375, 935, 190), (225, 975, 350), (55, 1010, 620))
TUFTS = ((450, 1035), (1580, 1040), (1810, 1020))

# From back to front: haze, foot, and each summit's x, top and reach.
RANGES = (
    (0.6, 760, ((690, 430, 420), (1010, 470, 400), (1330, 400, 440))),
    (0.1, 820, ((1690, 235, 640), (250, 300, 620))),
)  # fmt: skip


def _snowed_on(layer, depth):
    """Settles snow on every upper edge of `layer`."""
    lumps = 0.14 * fractal(2, layer.x / 9, layer.y / 9, 3)
    return layer.tint(SNOW, 0.92 * rise(layer.edge(0, -depth, depth / 5) + lumps, 0.4, 0.6))


def _laden_bough(chance, reach):
    """A fringe of needles under a pillow of snow, drooping from the origin to one side."""
    side = chance.choice((-1, 1)) * chance.uniform(0.1, 1) ** 0.6
    out, droop, thick = side * reach, reach * chance.uniform(0.5, 0.7), 3 + reach * 0.13
    curve = (0, 0, out * 0.3, droop * 0.4, out * 0.6, droop, out, droop)
    needles = ""
    for t in np.linspace(0.05, 1, 20):
        length, turn = thick * chance.uniform(1.1, 2), chance.gauss(90 - side * 38, 16)
        needles += svg.leaf(*svg.bezier(curve, t), length, turn, thick * 0.45, NEEDLES, 0)
    tone = palette.mix(SHADOW, SNOW, np.clip(chance.gauss(0.5 - 0.32 * side, 0.1), 0, 1))
    return needles + svg.brush(curve, thick, tone, 0.7, 0, thick * 0.3)


def _laden_fir(chance, x, y, height):
    fir = svg.leaf(x, y, height, -90, height * 0.04, NEEDLES, 0, 0.01)
    for down in np.linspace(0.88, 0.02, int(height / 4.5)):
        bough = _laden_bough(chance, height * (0.02 + 0.27 * down))
        fir += svg.at(bough, x, y - height * (1 - down * 0.9))
    return fir


def _drift(seed, level):
    slope = mountains.ridge(seed, level, 12, 200, SHADOW)
    below = (Y - level)[slope.window]
    swept = fractal(seed, slope.x / 330, below / 34, 4)
    slope.tint(SNOW, 0.62 * rise(below + 13 * swept, 130, -30))
    return slope.tint(SHADOW, 0.3 * rise(swept - beside(swept, 0, 4), 0.1, 0.7)).tint(
        "#1b2a4c", 0.6 * rise(Y, 900, 1130)
    )


def _heap(canvas, x, y, reach):
    """Banks the snow that lies at (x, y) against whatever stands there."""
    crown = y - 8 + 10 * ((X[:1] - x) / reach) ** 2 + 1.6 * fractal(x, X[:1] / 34, 0, 3)
    lying = canvas.colour[round((y + 8) * DENSITY)].copy()
    canvas.tint(lying, rise(Y - crown, -0.7, 0.7) * rise(Y, y + 10, y + 4) * (abs(X - x) < reach))


def _shrine(canvas, chance):
    finish = buildings.Finish("#171a2e", "#8fa3c4", "#4e262c")
    terrace = buildings.plinth(74, 16, finish._replace(tiles="#33405f"))
    shrine = svg.at(terrace + buildings.hall(chance, 42, 2, finish, 1), 1730, 780, 1.6)
    canvas.add(
        drawn(_laden_fir(chance, 1900, 800, 340) + _laden_fir(chance, 1535, 812, 150)).roughen()
    )
    canvas.add_lit(_snowed_on(drawn(shrine), 4), 0.7)
    _heap(canvas, 1730, 808, 230)
    canvas.light(FIRELIGHT, 0.22 * spot(1720, 830, 140, 28))
    for x, y in ((1620, 905), (1835, 915)):
        canvas.light(FIRELIGHT, 0.16 * spot(x, y, 60, 14))
        canvas.add_lit(_snowed_on(drawn(svg.at(buildings.stone_lantern("#1c2640"), x, y, 0.85)), 3))
        _heap(canvas, x, y, 30)


def _summits(canvas, chance):
    for haze, foot, summits in RANGES:
        stone = STONE.through("#475c8a", haze)
        for x, top, reach in summits:
            summit = mountains.summit(chance, x, top, foot, reach, stone)
            canvas.add(summit.sink(MIST, top + 60, foot + 30))
        canvas.add(sky.mist(foot, "#7f91b4", 0.25 * band(foot - 170, 80), 360, 60))


def _forest(canvas, chance):
    """Wooded slopes that dip towards the pass."""
    for row, (sides, middle, haze) in enumerate(((640, 790, 0.68), (720, 840, 0.42))):
        ink = palette.mix(NEEDLES, MIST, haze)
        level = profile((0, sides), (900, middle), (1050, middle), (WIDTH, sides))
        slope = mountains.ridge(row, level, 20, 200, ink)
        crest = rocks.crest(chance, slope, 420)
        places = [(x, y + chance.uniform(0, 40)) for x, y in crest if abs(x - CENTRE) > 90 * row]
        woods = drawn(trees.firs(chance, places, 44 + 36 * row, ink))
        for part in (slope, _snowed_on(woods, 1).tint(ink, 0.6)):
            canvas.add(part.tint(MIST, rise(Y, sides - 30, middle + 70)))


def _traveller():
    def footprint(back):
        x = 1120 - 7 * back - 26 * np.sin(back / 5) + 4 * (back % 2)
        return svg.oval(x, 897 + back**1.4, 2.4 + back / 9, 1 + back / 24, "#2c3e68")

    figure = figures.wanderer("#141c33") + buildings.lantern(14, -20, 3)
    return drawn("".join(footprint(back) for back in range(36)) + svg.at(figure, 1128, 894, 1.4))


def _foreground(canvas, chance):
    canvas.add(*(drawn(_laden_fir(chance, *fir)).roughen(1.2, 11) for fir in FIRS))
    _heap(canvas, *FIRS[0][:2], 20)
    canvas.add(_drift(4, profile((0, 965), (380, 1000), (900, 1110), (1400, 1050), (WIDTH, 975))))
    tufts = [(chance.gauss(x, 30), y + chance.uniform(0, 22)) for x, y in TUFTS for _ in range(4)]
    canvas.add(drawn(plants.grass(chance, tufts, 52, (NEEDLES, "#22304f"))))


def _snowfall(canvas, chance):
    def anywhere():
        return chance.uniform(0, WIDTH), chance.uniform(0, HEIGHT)

    for count, radius, softness in ((1300, 1.5, 0.4), (240, 2.8, 0.9), (24, 6, 2.6)):
        flakes = sky.motes(chance, count, radius, "#dbe4f4", anywhere)
        canvas.add(flakes.soften(softness).thin(0.5 * rise(Y, 20, 330)))


def paint(chance):
    canvas = sky.sky({0: "#0c1330", 260: "#1c2b56", 520: "#3f5484", 740: "#7584a8"})
    canvas.light("#8fa0cc", 0.2 * spot(420, 440, 460, 220))
    _summits(canvas, chance)
    _forest(canvas, chance)
    canvas.add(_drift(3, profile((0, 840), (800, 885), (1250, 860), (1560, 785), (WIDTH, 770))))
    _shrine(canvas, chance)
    canvas.add_lit(_traveller(), 2)
    _foreground(canvas, chance)
    _snowfall(canvas, chance)
    return canvas
