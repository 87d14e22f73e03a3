"""Two cranes in a lotus pond under a willow, in the drizzle of early morning."""

import svg

from .. import buildings, figures, mountains, plants, sky, trees
from ..fields import HEIGHT, WIDTH, Y, band, rise, spot
from ..layers import drawn
from ..water import Water

SHORE = 640
HAZE, MIST = "#4c7274", "#7f9c94"
INKS = ("#0a2024", "#143a3a", "#2f6558", "#5a8a78")

# From back to front: haze, waterline, and the radius of a leaf.
BEDS = ((0.7, 675, 15), (0.52, 720, 24), (0.34, 790, 38), (0.15, 880, 52))

# Each crane's neck, gaze, x, y and scale.
CRANES = (
    ((108, -210, 10, -284, 56, -312), -8, 118, 835, 1.05),
    ((88, -226, 92, -170, 104, -118), 62, 232, 965, 0.96),
)  # fmt: skip

# A leaf is (x, y, radius), a flower (x, y, size, openness).
LEAVES = (
    (1900, 590, 88), (1640, 690, 84), (1800, 730, 104), (1530, 850, 74), (1920, 850, 110),
    (1690, 900, 122), (1850, 1010, 125), (1540, 1030, 96), (20, 990, 100), (420, 1060, 78),
)  # fmt: skip
FLOWERS = (
    (1735, 590, 76, 1), (1625, 560, 50, 0.16), (1850, 455, 46, 0.12), (1590, 800, 56, 0.7),
    (110, 1030, 48, 0.9),
)  # fmt: skip


def _far_bank(canvas, chance):
    mountains.ridges(canvas, 40, ((470, 80, "#52777a"), (550, 56, "#476d6e")), MIST, 300)
    places = [
        (x, SHORE - chance.uniform(0, 14)) for x in range(0, WIDTH, 24) if chance.random() < 0.7
    ]
    canvas.add(
        drawn(trees.grove(chance, places, 44, ("#35595c", "#3d6363", "#48706c"))).sink(
            MIST, 570, 740
        )
    )
    finish = buildings.Finish("#35585a", "#426566", "#3d5a5a")
    walk = buildings.railing(-330, 0, 4, 12, finish.timber) + svg.line(
        "M-330 9H0", finish.timber, 10, stroke_dasharray="0 30"
    )
    canvas.add_lit(drawn(svg.at(walk + buildings.pavilion(finish), 1090, SHORE - 11, 0.8)))


def _plant(chance, waterline, radius, inks):
    """A leaf, sometimes with a flower. The middle and the cranes' shallows are left open."""
    on_the_right = radius > 30 or chance.random() < 0.6
    x = WIDTH - abs(chance.gauss(0, 480 - 5 * radius)) if on_the_right else chance.gauss(480, 150)
    y = waterline - radius * chance.uniform(0.6, 2.4)
    plant = plants.lotus_leaf(chance, x, y, waterline, radius * chance.uniform(0.7, 1.2), inks)
    if chance.random() < 0.18:
        place = (x + radius, y - radius * 0.6, waterline)
        plant += plants.lotus_flower(chance, *place, radius * 0.7, chance.random(), inks[0])
    return plant


def _bed(canvas, water, chance, haze, waterline, radius):
    def pad():
        x, y = chance.uniform(350, WIDTH), waterline + chance.uniform(-1, 1.6) * radius
        return plants.lily_pad(chance, x, y, radius * chance.uniform(0.6, 1.2), INKS)

    pads = drawn("".join(pad() for _ in range(620 // radius)))
    bed = drawn("".join(_plant(chance, waterline, radius, INKS) for _ in range(900 // radius)))
    canvas.add(pads.tint(HAZE, haze))
    canvas.add(water.reflect(bed.tint(HAZE, haze), waterline, 0.5))
    canvas.add(sky.mist(waterline, MIST, 0.3 * haze * band(waterline - 20, 44)))


def _rings(x, y, reach):
    def ring(share):
        outline = svg.edge("#a9c4bc", 0.9, 0.36 - 0.2 * share)
        return svg.oval(x, y, reach * share, reach * share * 0.18, "none", **outline)

    return ring(0.35) + ring(0.65) + ring(1)


def _ripples(chance):
    places = ((chance.uniform(0, WIDTH), chance.uniform(740, HEIGHT)) for _ in range(46))
    return drawn("".join(_rings(x, y, (y - 600) * chance.uniform(0.04, 0.1)) for x, y in places))


def _drizzle(chance):
    places = ((chance.uniform(0, WIDTH), chance.uniform(0, HEIGHT)) for _ in range(700))
    drops = "".join(f"M{x} {y}l-6 40" for x, y in places)
    return drawn(svg.line(drops, "#b9d0c8", 0.7)).thin(0.1 * rise(Y, 80, 400))


def _cranes(canvas, water, chance):
    for neck, gaze, x, y, scale in CRANES:
        crane = drawn(svg.at(figures.crane(chance, neck, gaze, INKS[0]), x, y, scale))
        crane.mottle(0.02, 16, 6).tint(HAZE, 0.14)
        canvas.add(drawn(_rings(x + 9, y, 52)), water.reflect(crane, y, 0.22))


def _nearest_lotus(canvas, chance):
    flowers = "".join(
        plants.lotus_flower(chance, x, y, HEIGHT + 20, size, openness, INKS[0])
        for x, y, size, openness in FLOWERS
    )
    leaves = "".join(
        plants.lotus_leaf(chance, x, y, HEIGHT + 60, radius, INKS) for x, y, radius in LEAVES
    )
    canvas.add(drawn(flowers).tint(HAZE, 0.12))
    canvas.add(drawn(leaves).mottle(0.05, 26, 18).tint(INKS[0], 0.5 * rise(Y, 760, 1150)))


def _willow(chance):
    far = trees.willow(chance, ((120, 0, 190), (400, -10, 130)), 400, ("#22464a", "#2a5252"))
    near = trees.willow(
        chance, ((20, -10, 120), (250, -20, 130)), 480, ("#0c2428", "#123232", "#1b423c")
    )
    return drawn(far + near)


def paint(chance):
    canvas = sky.sky({0: "#10252e", 220: "#2a4c54", 430: "#62857f", 620: "#97a896"})
    sky.halo(canvas, 1700, 330, 170, "#e4dcb0", 0.34)
    canvas.add(sky.streaks(21, "#3c5e64", "#93a898", 0.8 * spot(1400, 300, 900, 110)).soften(4))
    _far_bank(canvas, chance)

    water = Water(canvas, SHORE, "#0d2a32", swell=0.7)
    canvas.add(sky.mist(1, MIST, 0.6 * band(SHORE, 26)), _ripples(chance))
    for bed in BEDS:
        _bed(canvas, water, chance, *bed)
    _cranes(canvas, water, chance)
    _nearest_lotus(canvas, chance)
    canvas.add(_willow(chance), _drizzle(chance))
    return canvas
