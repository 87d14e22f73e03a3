"""A monastery on a pinnacle above a sea of cloud, under the Milky Way."""

import numpy as np

import palette
import svg

from .. import buildings, figures, mountains, rocks, sky, trees
from ..fields import spot
from ..layers import drawn

GLOW_X = 1720
HAZE, MIST = "#535c88", "#59628f"
STONE = rocks.Stone("#131832", "#4c5078", "#121a30")
INKS = ("#0b0f22", "#10172c", "#19263c")
FINISH = buildings.Finish("#0e1024", "#242a4a", "#4e2c38")

UPPER_CRAG = (
    (-40, 1000), (-40, 480), (20, 455), (60, 435), (240, 440), (262, 500), (270, 640), (330, 800),
    (350, 1000),
)  # fmt: skip
LOWER_CRAG = (
    (110, 1040), (140, 760), (165, 650), (200, 625), (345, 625), (372, 700), (365, 800),
    (430, 1040),
)  # fmt: skip
LOOKOUT = (
    (1640, 1120), (1690, 930), (1680, 850), (1740, 815), (1840, 800), (1960, 830), (1960, 1120),
)  # fmt: skip
FAR_CRAGS = (
    (
        (640, 730), (690, 600), (705, 545), (735, 535), (760, 600), (790, 575), (812, 590),
        (860, 730),
    ),
    ((1190, 730), (1240, 630), (1275, 612), (1295, 565), (1325, 572), (1350, 650), (1400, 730)),
)  # fmt: skip
MIDDLE_CRAGS = (
    ((400, 850), (440, 680), (452, 560), (490, 535), (515, 620), (548, 640), (590, 850)),
    (
        (930, 850), (975, 700), (1005, 670), (1015, 560), (1055, 540), (1078, 600), (1085, 690),
        (1125, 680), (1170, 850),
    ),
)  # fmt: skip


def _clouds(canvas, *levels):
    for level in levels:
        near = (level - 600) / 480
        shade = palette.mix("#74739c", "#1e2850", near**0.7)
        light = palette.mix("#b39ca6", "#626e9e", near**0.6)
        bank = sky.cloud_bank(level, level, 14 + 90 * near, shade, light, GLOW_X)
        canvas.add(bank.light("#e0a068", 0.36 * spot(GLOW_X, 640, 400, 230)))
        veil = 0.34 * spot(800, level, 900, 30 + 70 * near)
        canvas.add(sky.mist(level, palette.mix(shade, light, 0.5), veil, 380, 70))


def _crag(chance, corners, haze):
    outline, stone = rocks.crag(chance, *corners), STONE.through(HAZE, haze)
    crag = rocks.rock(chance.randrange(1000), outline, stone, GLOW_X, 54 - 34 * haze, 0.42, 3)
    return crag.rim("#c49a98", 3, -1, 0.25)


def _pinnacle(canvas, chance, corners, haze, foot):
    crag, ink = _crag(chance, corners, haze), STONE.through(HAZE, haze).scrub
    woods = drawn(trees.firs(chance, rocks.crest(chance, crag, 110), 30 - 26 * haze, ink))
    canvas.add(*(part.sink(MIST, foot - 240, foot + 40) for part in (woods, crag)))


def _stairs(*landings):
    """Flights of steps pinned to the cliff, with a lantern on every landing between them."""
    steps = np.concatenate([np.linspace(*flight, 15) for flight in zip(landings, landings[1:])])
    treads = "".join(f"M{x - 3} {y}h6" for x, y in steps)
    posts = "".join(f"M{x} {y - 9}v17" for x, y in steps[::3])
    frame = svg.line(posts + svg.polyline(steps - (0, 9)), FINISH.timber, 1.2)
    frame += svg.line(svg.polyline(steps + (0, 3)), FINISH.timber, 4)
    lamps = "".join(buildings.lantern(x, y - 22, 3) for x, y in landings[1:-1])
    return frame + svg.line(treads, "#66607f", 1.2) + lamps


def _terrace(canvas, chance, left, right, level, built):
    shrubs = [(x, level + 44 + chance.uniform(-8, 12)) for x in range(left, right, 17)]
    terrace = drawn(built + trees.grove(chance, shrubs, 24, INKS))
    canvas.add_lit(terrace.rim("#b494a4", 1, -1, 0.2), 0.7)


def _monastery(canvas, chance):
    def terraced(building, reach, *place):
        return svg.at(buildings.plinth(reach, 28, FINISH) + building, *place)

    _pinnacle(canvas, chance, UPPER_CRAG, 0.08, 980)
    pagoda = terraced(buildings.pagoda(chance, 5, FINISH), 40, 100, 410, 1)
    temple = terraced(buildings.hall(chance, 42, 2, FINISH, 0.8), 56, 192, 428, 0.9)
    pine = trees.wild_pine(chance, 22, 462, 120, 0.1, INKS)
    _terrace(canvas, chance, 0, 250, 420, pine + pagoda + temple)
    _pinnacle(canvas, chance, LOWER_CRAG, 0, 1020)
    stairs = _stairs((150, 475), (85, 512), (165, 552), (110, 584), (190, 614))
    gatehouse = terraced(buildings.hall(chance, 54, 1, FINISH, 0.8), 76, 268, 612, 1)
    _terrace(canvas, chance, 180, 360, 612, stairs + gatehouse)


def _lookout(canvas, chance):
    """A pilgrim who waits for the sunrise under an old pine."""
    trunk = ((1880, 850), (1850, 740), (1880, 640), (1810, 560), (1790, 480))
    clumps = (
        (1790, 470, 70), (1690, 540, 78), (1880, 530, 60), (1625, 610, 56), (1770, 600, 44),
        (1915, 640, 50),
    )  # fmt: skip
    pine = drawn(trees.pine(chance, trunk, 36, clumps, INKS, 16)).roughen(1, 16)
    ledge = _crag(chance, LOOKOUT, 0)
    pilgrim = svg.group(figures.wanderer(INKS[0]), transform="scale(-1 1)")
    canvas.add(pine, drawn(svg.at(pilgrim, 1750, ledge.top(1750) + 4, 1.6)))
    canvas.add(ledge.sink(MIST, 930, 1210))


def paint(chance):
    canvas = sky.sky({0: "#0a1028", 240: "#18264e", 450: "#3c4c7a", 580: "#867c98", 640: "#b8989c"})
    canvas.light("#f0a468", 0.5 * spot(GLOW_X, 620, 420, 130))
    sky.milky_way(canvas, chance, (300, 520), (1920, 110))
    canvas.add(sky.stars(chance, 420, 520))
    mountains.ridges(canvas, 52, ((610, 50, "#75699a"),), "#a48ca4", 150)
    _clouds(canvas, 622, 642)
    for crag in FAR_CRAGS:
        _pinnacle(canvas, chance, crag, 0.8, 740)
    _clouds(canvas, 672, 710)
    for crag in MIDDLE_CRAGS:
        _pinnacle(canvas, chance, crag, 0.5, 840)
    _clouds(canvas, 760, 825)
    _monastery(canvas, chance)
    _clouds(canvas, 905)
    _lookout(canvas, chance)
    _clouds(canvas, 1010)
    canvas.add(sky.birds(chance, (1640, 440), (1470, 400), 7, "#24244a"))
    return canvas
