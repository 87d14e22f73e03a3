"""The suit of circles: a medallion for the one, rosettes for the rest."""

from palette import BLUE, GOLD, GREEN, IVORY, RED
from svg import around, at, disc, edge, line, ring, shape


def _rows(columns, rows, colours):
    return [(x, y, colour) for y, colour in zip(rows, colours) for x in columns]


# From the two to the nine: the rosettes' radius, then the place and colour of each.
ARRANGEMENTS = (
    (20, [(43, 33, GREEN), (43, 81, BLUE)]),
    (15, [(23, 25, BLUE), (43, 57, RED), (63, 89, GREEN)]),
    (15.5, [(25, 34, BLUE), (61, 34, GREEN), (25, 80, GREEN), (61, 80, BLUE)]),
    (14, [(23, 27, BLUE), (63, 27, GREEN), (43, 57, RED), (23, 87, GREEN), (63, 87, BLUE)]),
    (13.4, _rows((27, 59), (23, 62, 91), (GREEN, RED, RED))),
    (
        11,
        [(19, 19, GREEN), (43, 28, GREEN), (67, 37, GREEN)] + _rows((29, 57), (68, 93), [RED] * 2),
    ),
    (11.3, _rows((29, 57), (20, 44.7, 69.3, 94), [BLUE] * 4)),
    (11.2, _rows((18.7, 43, 67.3), (25, 57, 89), (BLUE, RED, GREEN))),
)


def _rosette(x, y, colour, radius):
    petals = around(shape("M1.8 0Q4.6 -2.9 6 0Q4.6 2.9 1.8 0Z", IVORY), 6, 30)
    drawing = disc(0, 0, 10, colour) + ring(0, 0, 7.5, IVORY, 1) + petals + disc(0, 0, 1.15, IVORY)
    return at(drawing, x, y, radius / 10)


def _medallion():
    petal = shape("M10 -3Q19 -8 24 0Q19 8 10 3Z", BLUE, **edge(IVORY, 0.9))
    drawing = (
        around(disc(30.5, 0, 5.2, GREEN), 20)
        + disc(0, 0, 32, GREEN)
        + around(disc(31, 0, 1.5, IVORY), 20)
        + disc(0, 0, 27, IVORY)
        + ring(0, 0, 25.2, GOLD, 1.4)
        + around(shape("M12 0Q19 -6 23.6 0Q19 6 12 0Z", GOLD), 10, 18)
        + around(petal + line("M15 0H19.5", IVORY, 1), 10)
        + disc(0, 0, 13, IVORY)
        + _rosette(0, 0, RED, 11.6)
    )
    return at(drawing, 43, 57)


def designs():
    return [_medallion()] + [
        "".join(_rosette(*rosette, radius) for rosette in rosettes)
        for radius, rosettes in ARRANGEMENTS
    ]
