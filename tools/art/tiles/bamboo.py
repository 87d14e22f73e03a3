"""The suit of bamboo: a bird for the one, canes for the rest."""

from palette import BLUE, GOLD, GREEN, INK, IVORY, LEAF, RED
from svg import at, bezier, box, brush, disc, edge, leaf, line, mirrored, shape

CUT = edge(IVORY, 0.8)  # The uncarved ridge that parts two colours.


def _cane(x, y, colour, height, width, turn=0):
    half, end = width * 0.43, height / 2
    waist = half * 0.55
    stem = f"M{-half} 0Q{-waist} {end / 2} {-half} {end - 2}H{half}Q{waist} {end / 2} {half} 0Z"
    joint = (
        shape(stem, colour)
        + box(-width / 2, end - 4.2, width, 4.2, 2.1, colour)
        + line(f"M0 4V{end - 5.8}", IVORY, 1.5, opacity=0.9)
        + line(f"M{-half * 0.7} {end - 2.4}H{half * 0.7}", IVORY, 0.7, opacity=0.6)
    )
    knot = box(-width / 2, -2.1, width, 4.2, 2.1, colour)
    groove = line(f"M{-half * 0.75} 0H{half * 0.75}", IVORY, 0.9, opacity=0.85)
    return at(joint + at(joint, turn=180) + knot + groove, x, y, turn=turn)


def _canes(height, width, places):
    return "".join(_cane(*place, height, width) for place in places)


def _columns(rows, colours):
    return [(x, y, colour) for x, colour in zip((20, 43, 66), colours) for y in rows]


def _eight():
    left = (
        _cane(33.5, 34, GREEN, 37, 10.5, 29)
        + _cane(33.5, 80, BLUE, 37, 10.5, -29)
        + _canes(42, 11.5, [(15.5, 32, GREEN), (15.5, 82, BLUE)])
    )
    return mirrored(left, 43)


def _perch():
    return (
        brush((7, 80, 25, 75, 45, 73, 79, 62), 4.6, GREEN, 0.1, 4.6, 2.6)
        + line("M19 74.5l1 5M66 64l1.4 4", IVORY, 0.9)
        + leaf(19, 78, 22, 100, 5.5, GREEN)
        + leaf(19, 78, 22, 62, 5.5, LEAF)
        + leaf(68, 65, 19, -68, 5, LEAF)
        + leaf(68, 65, 17, -105, 4.4, GREEN)
    )


def _tail_feather(curve, colour):
    eye = bezier(curve, 0.79)
    return (
        brush(curve, 12, colour, 0.8, 3, 1, **CUT)
        + brush(curve, 1, IVORY, opacity=0.55)
        + disc(*eye, 3.9, "#e9bd55")
        + disc(*eye, 2.1, RED)
    )


def _wing():
    quills = "".join(
        leaf(34 + i * 1.2, 46 - i * 1.7, 22 + i * 2.6, 54 - i * 4.6, 7, colour, **CUT)
        for i, colour in enumerate((GREEN, "#2c8a62", GREEN, "#2c8a62", GREEN))
    )
    shoulder = "M30 43C31 35 41 35 47 42Q50 46 47 48Q46 52 42 51Q39 54 36 51Q30 50 30 43Z"
    down = line("M34 43q2 3 4 0q2 3 4 0M37 47q2 2.5 4 0q2 2 3.5-.5", "#8a5518", 0.7)
    return quills + shape(shoulder, "#dba63c", **CUT) + down


def _bird():
    trunk = (
        "M19 25C20 17 33 16 35.5 25C37 32 42 34 47 40C54 48 55 58 56 67"
        "C44 66 30 68 22 56C16 47 19 39 21 34C22 31 19 30 19 25Z"
    )
    breast = (
        "M21.5 33C27 34 29 40 29 46C30 56 38 62 46 65.7C36 66 27 63.5 22 56C16 47 19 39 21.5 33Z"
    )
    legs = line("M33 62l-1 11m-3 1.5l3-1.5l3 .5M40 63l-1 9m-2 1.5l2-1.5l3 .5", "#9a5b1c", 1.5)
    crest = "".join(
        line(f"M30 21Q{x - 5} {y + 2} {x} {y}", BLUE, 1) + disc(x, y, 2.1, RED)
        for x, y in ((36, 9.5), (42, 12), (45, 17.5))
    )
    beak = shape("M20 23.5L9.5 28L20 29.5Z", GOLD)
    eye = disc(25.5, 24.8, 2.7, IVORY) + disc(25.2, 24.8, 1.5, INK)
    tail = (
        _tail_feather((50, 60, 62, 68, 74, 76, 74, 95), GREEN)
        + _tail_feather((46, 62, 50, 76, 48, 90, 37, 103), GREEN)
        + _tail_feather((48, 60, 58, 74, 62, 88, 57, 106), BLUE)
    )
    plumage = shape(trunk, BLUE, **CUT) + shape(breast, RED, **CUT) + _wing()
    return _perch() + tail + legs + crest + beak + plumage + eye


def designs():
    corners = [(19, 33, GREEN), (67, 33, BLUE), (19, 81, BLUE), (67, 81, GREEN)]
    return [
        _bird(),
        _canes(43, 15, [(43, 33, GREEN), (43, 81, BLUE)]),
        _canes(43, 15, [(43, 33, BLUE), (24, 81, GREEN), (62, 81, GREEN)]),
        _canes(43, 15, [(26, 33, BLUE), (60, 33, GREEN), (26, 81, GREEN), (60, 81, BLUE)]),
        _canes(41, 14, corners + [(43, 57, RED)]),
        _canes(42, 14, _columns([33], [GREEN] * 3) + _columns([81], [BLUE] * 3)),
        _canes(29, 13, [(43, 24, RED)] + _columns((57, 90), (GREEN, BLUE, GREEN))),
        _eight(),
        _canes(29, 13, _columns((24, 57, 90), (GREEN, RED, BLUE))),
    ]
