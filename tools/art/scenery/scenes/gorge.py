"""An autumn evening in a gorge: a waterfall on one side, a pavilion among maples on the other."""

import palette
import svg

from .. import bridges, buildings, figures, mountains, rocks, sky, trees
from ..fields import CENTRE, band, spot
from ..layers import drawn
from ..water import Water, waterfall

SUN_X, SHORE = 980, 915
HAZE, MIST, FOAM = "#4c4f63", "#74747f", "#a4b6be"
STONE = rocks.Stone("#121622", "#4f5261", "#1c1c22")
BARK = "#120f18"
LEAVES = ("#3d1620", "#621d22", "#842a24", "#a34128", "#b96535")

BOULDERS = (
    (430, 965, 170, 62), (530, 974, 76, 24), (1560, 975, 150, 48), (1800, 1050, 340, 120),
    (60, 1085, 330, 90),
)  # fmt: skip

# From back to front: haze, the foot, and the corners of the cliffs that stand there.
CLIFFS = (
    (0.72, 880, (
        ((480, 900), (500, 330), (640, 300), (720, 380), (745, 560), (830, 660), (880, 900)),
        (
            (1060, 900), (1120, 620), (1185, 560), (1200, 380), (1290, 320), (1460, 330),
            (1460, 900),
        ),
    )),
    (0.45, 930, (
        (
            (60, 950), (60, 225), (230, 205), (470, 255), (560, 330), (575, 500), (660, 540),
            (690, 760), (760, 950),
        ),
        (
            (1190, 950), (1250, 720), (1275, 545), (1370, 500), (1400, 380), (1500, 350),
            (1560, 470), (1700, 560), (1980, 480), (1980, 950),
        ),
    )),
    (0.2, 1020, (
        (
            (-40, 950), (-40, 215), (130, 250), (180, 282), (260, 282), (310, 235), (400, 270),
            (440, 430), (430, 600), (500, 740), (540, 950),
        ),
    )),
    (0.04, 1120, (
        (
            (-40, 950), (-40, 170), (70, 190), (140, 260), (150, 420), (110, 520), (135, 700),
            (90, 950),
        ),
        ((290, 950), (330, 720), (320, 600), (380, 560), (450, 640), (470, 800), (560, 950)),
        (
            (1500, 950), (1570, 820), (1590, 720), (1560, 650), (1600, 622), (1800, 622),
            (1860, 560), (1980, 520), (1980, 950),
        ),
    )),
)  # fmt: skip


def _cliffs(canvas, chance, haze, foot, outlines):
    stone = STONE.through(HAZE, haze)
    leaves = [palette.mix(ink, HAZE, 0.15 + haze * 0.85) for ink in LEAVES[:4]]
    for corners in outlines:
        outline = rocks.crag(chance, *corners)
        cliff = rocks.rock(foot, outline, stone, SUN_X, 62 - 40 * haze, 0.45, 2.4)
        ledges = [(x, y + 8) for x, y in rocks.crest(chance, cliff, 50) if _is_wooded(x, y)]
        firs = trees.firs(chance, ledges[::2], 74 - 60 * haze, stone.scrub)
        woods = drawn(firs + trees.grove(chance, ledges[1::2], 38 - 24 * haze, leaves))
        canvas.add(*(part.sink(MIST, foot - 400, foot + 60) for part in (cliff, woods)))
    canvas.add(sky.mist(foot, MIST, 0.15 * spot(CENTRE, foot - 260, 700, 80), 260, 70))


def _is_wooded(x, y):
    at_waterfall, at_pavilion = 150 < x < 300, 1600 < x < 1810 and y > 600
    return y < 720 and not (at_waterfall or at_pavilion)


def _maples(chance):
    trunk = ((1960, 640), (1885, 520), (1880, 400), (1800, 300), (1700, 270))
    clumps = (
        (1850, 215, 100), (1710, 240, 90), (1600, 300, 75), (1780, 330, 80), (1900, 340, 70),
        (1680, 385, 60), (1890, 455, 66),
    )  # fmt: skip
    tall = trees.maple(chance, trunk, 36, clumps, BARK, LEAVES, 10)
    clumps = ((20, 800, 80), (120, 880, 70), (10, 930, 66), (215, 965, 52))
    trunk = ((-50, 1060), (10, 960), (60, 910), (130, 890))
    low = trees.maple(chance, trunk, 20, clumps, BARK, LEAVES[:4], 12)
    places = ((chance.gauss(1620, 190), chance.uniform(400, 1060)) for _ in range(34))
    adrift = (trees.maple_leaf(chance, x, y, 7, chance.choice(LEAVES[2:])) for x, y in places)
    return drawn(tall + low + "".join(adrift)).roughen(0.7, 14)


def _distance():
    canvas = sky.sky({0: "#171a2b", 220: "#383c52", 430: "#7d7078", 620: "#b8977f", 900: MIST})
    canvas.light("#d89060", 0.25 * spot(1680, 480, 260, 170))
    canvas.add(sky.streaks(2, "#55506a", "#b8917f", 0.8 * spot(CENTRE, 330, 700, 120)))
    rows = ((560, 60, "#7c6e78"), (650, 70, "#666070"), (770, 60, "#58576a"))
    mountains.ridges(canvas, 3, rows, "#8c8184", 170)
    return canvas


def _pool(canvas, chance):
    water = Water(canvas, SHORE, "#12222e", swell=1.5)
    canvas.add(sky.mist(6, MIST, 0.5 * band(SHORE, 22)))
    canvas.tint(FOAM, 0.6 * spot(240, SHORE - 6, 110, 34))
    canvas.add(sky.mist(8, FOAM, 0.55 * spot(250, SHORE - 30, 170, 70), 130, 70))
    water.glitter(250, 150, FOAM, 0.3)
    canvas.add(*(water.reflect(*stone) for stone in rocks.boulders(chance, BOULDERS, STONE, SUN_X)))


def paint(chance):
    canvas = _distance()
    farthest, far, behind_the_fall, nearest = CLIFFS
    _cliffs(canvas, chance, *farthest)
    crossing = bridges.hanging((640, 545), (1300, 548), 62, "#2b2f3e")
    canvas.add(drawn(crossing + svg.at(figures.wanderer("#2b2f3e"), 1010, 607, 0.9)))
    _cliffs(canvas, chance, *far)
    _cliffs(canvas, chance, *behind_the_fall)
    canvas.add(waterfall(212, 276, SHORE + 30, 72, FOAM))
    _cliffs(canvas, chance, *nearest)
    pavilion = buildings.pavilion(buildings.Finish("#14121b", "#2a2e3c", "#4e2020"))
    canvas.add_lit(drawn(svg.at(pavilion, 1695, 612, 1.3)).rim("#9a8580", -1, -1.5, 0.3), 1.6)
    _pool(canvas, chance)
    canvas.add(_maples(chance))
    return canvas
