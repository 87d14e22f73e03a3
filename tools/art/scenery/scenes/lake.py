"""A full moon over a lake among limestone peaks, with a pagoda and a fisherman."""

import svg
from palette import SKY

from .. import buildings, figures, mountains, plants, rocks, sky, trees
from ..fields import band, spot
from ..layers import drawn
from ..water import Water

MOON_X, SHORE = 1730, 872
MIST = "#7b9a9b"
STONE = rocks.Stone("#112e42", "#42707f", "#0d2836")
INKS = ("#081925", "#0a1f2a", "#0d2932", "#15393f")

# From back to front: haze, foot, and each peak's x, top and reach.
RANGES = (
    (0.78, 790, (
        (110, 395, 270), (345, 450, 230), (640, 400, 300), (770, 500, 240), (1010, 545, 300),
        (1230, 430, 300), (1450, 480, 230), (1870, 425, 270),
    )),
    (0.45, 850, (
        (235, 485, 200), (480, 545, 220), (570, 630, 190), (850, 650, 220), (1140, 610, 220),
        (1360, 545, 230), (1600, 575, 190), (1780, 540, 190),
    )),
    (0.12, 885, ((10, 465, 250), (375, 705, 190), (1510, 725, 200), (1915, 515, 220))),
    (0, 900, ((160, 615, 260), (1805, 665, 180))),
)  # fmt: skip


def _peaks(canvas, chance):
    for row, (haze, foot, peaks) in enumerate(RANGES):
        stone = STONE.through("#2d5268", haze)
        canvas.add(*mountains.towers(chance, peaks, foot, stone, MIST, MOON_X, 7 + 4 * row))
        canvas.add(sky.mist(row, "#a3bcba", 0.26 * sky.flanks(foot - 85, 55)))


def _pagoda(chance):
    finish = buildings.Finish("#0d2535", "#1d4254", "#173548")
    pagoda = buildings.plinth(40, 22, finish) + buildings.pagoda(chance, 5, finish)
    places = [(x, 630 + abs(x - 160) / 3) for x in range(128, 200, 12)]
    shrubs = trees.grove(chance, places, 15, (STONE.scrub, "#173a48"))
    return drawn(svg.at(pagoda, 160, 612, 0.58) + shrubs)


def _pine(chance):
    trunk = ((-30, 350), (40, 305), (75, 255), (150, 228), (235, 246))
    clumps = (
        (58, 172, 64), (186, 186, 54), (252, 240, 48), (4, 228, 44), (172, 338, 56), (128, 218, 30),
        (92, 330, 28),
    )  # fmt: skip
    return drawn(trees.pine(chance, trunk, 34, clumps, INKS, 18)).roughen(1.1, 16)


def paint(chance):
    canvas = sky.sky({0: SKY[0], 280: SKY[1], 560: SKY[2], 780: SKY[3], 890: "#a9ad9c"})
    canvas.add(sky.stars(chance, 320, 480))
    canvas.light("#9fc0c0", 0.14 * spot(110, 270, 300, 150))
    sky.moon(canvas, MOON_X, 300, 90)
    canvas.add(sky.streaks(4, "#52737f", "#b9c4b6", 0.95 * spot(1700, 378, 380, 42)))
    canvas.add(sky.birds(chance, (1600, 236), (1510, 196), 4, "#10293b"))
    _peaks(canvas, chance)
    canvas.add_lit(_pagoda(chance))

    water = Water(canvas, SHORE, "#0e2c3e", squash=0.6)
    canvas.add(sky.mist(9, "#93aca7", 0.6 * band(SHORE, 26), 500, 30))
    water.glitter(MOON_X, 60, sky.MOONLIGHT)
    canvas.add_lit(water.reflect(drawn(svg.at(figures.sampan("#0a1e2c"), 1775, 945)), 947), 2.5)
    canvas.add(drawn(plants.reeds(chance, 70, 1090, 85, 250, 32, INKS[:2])), _pine(chance))
    return canvas
