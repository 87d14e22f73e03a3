"""An old plum tree in blossom and a humpbacked bridge, in a violet spring twilight."""

import palette
import svg

from .. import bridges, buildings, figures, mountains, plants, rocks, sky, trees
from ..fields import CENTRE, WIDTH, Y, band, blur, rise, spot
from ..layers import drawn
from ..noise import fractal
from ..water import Water

MOON_X, SHORE = 1740, 770
MIST, BARK = "#8d7390", "#150f20"
BLOSSOM = ("#a8577f", "#c47c9c", "#d9a3b8", "#e4c0cb")
STONE = rocks.Stone("#1a1529", "#5a4b6c", "#1c1c2e")
BOULDERS = (
    (1345, 858, 150, 46), (1270, 864, 70, 20), (90, 1040, 440, 110), (330, 1060, 190, 56),
    (1880, 1090, 260, 70),
)  # fmt: skip
TUFTS = ((80, 1020, 70), (160, 1075, 110), (1860, 1075, 80))


def _orchards(canvas, chance):
    for foot, radius, haze in ((SHORE - 26, 30, 0.72), (SHORE - 2, 46, 0.45)):
        inks = [palette.mix(ink, "#6a577c", haze) for ink in ("#2c2240", "#573659", *BLOSSOM[:2])]
        places = [
            (x, foot + chance.uniform(-8, 6))
            for x in range(0, WIDTH, radius)
            if chance.random() < 0.35 + abs(x - CENTRE) / 1100
        ]
        canvas.add(
            drawn(trees.grove(chance, places, radius, inks)).sink(MIST, foot - 70, foot + 70)
        )


def _old_tree(chance):
    trunk = ((70, 1010), (135, 860), (70, 700), (130, 540), (210, 430), (235, 300))
    clumps = (
        (60, 330, 80), (220, 270, 80), (380, 330, 90), (520, 300, 70), (310, 460, 70),
        (40, 520, 60), (290, 640, 80), (640, 335, 60), (130, 420, 60), (130, 250, 70),
        (190, 560, 50),
    )  # fmt: skip
    wood, flowers = (
        drawn(part) for part in trees.plum(chance, trunk, 84, clumps, BARK, BLOSSOM, 7.5)
    )
    furrows = fractal(1, wood.x / 9 + 0.8 * fractal(2, wood.x / 70, wood.y / 70), wood.y / 60)
    moonlit = (0.15 + wood.edge(20, -8, 8)) * blur(wood.alpha, 6) ** 2
    wood.roughen(1.1, 26).tint("#54405e", moonlit * rise(furrows, -0.6, 1.4))
    return wood, flowers.tint("#573659", 0.16)


def _petals(chance):
    def petal():
        x, y = abs(chance.gauss(200, 520)), chance.uniform(420, 1070)
        return svg.leaf(
            x,
            y,
            chance.uniform(5, 9),
            chance.gauss(20, 40),
            4,
            chance.choice(BLOSSOM),
            1,
            0.6,
            opacity=0.7,
        )

    return drawn("".join(petal() for _ in range(110)))


def _far_shore(canvas, chance):
    near = mountains.profile((0, 590), (700, 690), (1200, 680), (1750, 590), (WIDTH, 600))
    mountains.ridges(canvas, 14, ((590, 60, "#58446f"), (near, 50, "#41345a")), MIST)
    pagoda = buildings.pagoda(chance, 7, buildings.Finish("#33284a", "#40345a", "#3d2f52"))
    tower = drawn(svg.at(pagoda, 1060, SHORE, 0.7))
    canvas.add_lit(tower.tint(MIST, 0.6 * rise(Y, 620, 800)), 0.5)
    _orchards(canvas, chance)


def _bridge(chance):
    finish = buildings.Finish("#151024", "#40375a", "#221c36")
    bridge = bridges.arched(chance, 340, 165, ((0, 118), (-196, 46), (196, 46)), finish)
    crossing = svg.at(figures.wanderer(BARK), 2, -166, 1.6) + bridge
    return drawn(svg.at(crossing, 1690, 850)).mottle(0.06, 20, 30).rim("#a88aa6", 0, -1.5, 0.4)


def _grass(chance):
    tufts = [(chance.gauss(x, spread), y + chance.uniform(0, 30)) for x, y, spread in TUFTS * 16]
    return drawn(plants.grass(chance, tufts, 80, (BARK, "#1d1a2e", "#29263c")))


def paint(chance):
    canvas = sky.sky({0: "#15122c", 250: "#2f2650", 500: "#634872", 690: "#a97c8c", 790: "#bd9494"})
    canvas.add(sky.stars(chance, 200, 420))
    sky.crescent(canvas, MOON_X, 285, 56, 140)
    canvas.add(sky.streaks(8, "#54406c", "#b4859a", 0.85 * spot(1500, 440, 700, 80)))
    _far_shore(canvas, chance)

    water = Water(canvas, SHORE, "#1a1633", swell=0.7)
    canvas.add(sky.mist(3, MIST, 0.55 * band(SHORE, 24), 420, 30))
    canvas.add_lit(water.reflect(_bridge(chance), 850, 0.8), 1.5)
    canvas.add(
        *(water.reflect(*stone) for stone in rocks.boulders(chance, BOULDERS, STONE, MOON_X))
    )
    canvas.add(*_old_tree(chance), _petals(chance), _grass(chance))
    return canvas
