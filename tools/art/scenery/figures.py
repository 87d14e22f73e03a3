"""Boats, people and animals, as SVG. Each has its feet or waterline on the origin."""

import numpy as np

import palette
import svg

from .layers import FLAME


def wanderer(colour):
    """A figure in a straw hat and cape, with a staff."""
    body = (
        "M-1 -31V-28Q-6 -26 -7 -10L-4 -9L-5 0H-2L0 -8L3 0H6L4 -10V-20L11 -18V-20L5 -24L3 -28V-31Z"
    )
    hat = "M-8 -30Q-2 -33 1 -37Q5 -33 10 -32Q1 -29 -8 -30Z"
    return svg.shape(body, colour) + svg.shape(hat, colour) + svg.line("M10 -34L15 0", colour, 1.2)


def buffalo(colour):
    """A water buffalo that wades to the right."""
    body = (
        "M-27 -22Q-25 -31 -12 -29Q0 -27 9 -31Q16 -31 22 -25L29 -25L37 -15Q36 -11 32 -12L23 -15"
        "Q19 -11 15 -10L17 0H13L10 -8L7 0H3L4 -9Q-6 -6 -14 -10L-13 0H-17L-20 -9L-23 0H-27L-26 -12Z"
    )
    horns = svg.brush((28, -24, 18, -26, 15, -33, 21, -38), 2.6, colour, 0.1, 2.6)
    horns += svg.brush((27, -24, 34, -27, 34, -34, 28, -38), 2.6, colour, 0.1, 2.6)
    return svg.shape(body, colour) + horns + svg.line("M-26 -25q-6 6 -4 16", colour, 1.2)


def sampan(colour):
    hull = svg.shape("M-68 -14Q-20 1 64 -15Q52 1 36 3H-36Q-56 0 -68 -14Z", colour)
    awning = svg.shape("M-32 -4Q-31 -26 -14 -27H6Q19 -24 20 -4Z", colour)
    hoops = "".join(f"M{x} -7q0 -16 8 -19" for x in (-27, -17, -7, 3))
    weave = svg.line(hoops, palette.mix(colour, FLAME, 0.16), 0.9)
    poles = svg.line("M50 -26L76 6M-52 -8Q-52 -36 -65 -38v7", colour, 1.4)
    crew = svg.at(wanderer(colour), 37, -7)
    return hull + awning + weave + poles + crew + svg.oval(-65, -26, 4, 5.4, FLAME)


def _sail_panel(lower, upper, hollow):
    """The cloth between two battens, whose free edge the wind draws in by `hollow`."""
    (x, y), middle = upper[1], np.mean((lower[1], upper[1]), axis=0)
    edges = svg.polyline((*upper[::-1], *lower))
    return svg.shape(f"{edges}Q{middle[0] + hollow} {middle[1]} {x} {y}", svg.url("cloth"))


def _batten_sail(height, width, cloth, spars):
    """A fan-shaped sail on a mast at the origin."""
    up = np.linspace(0, 1, 7)
    luff = np.c_[width * (0.24 - 0.07 * up), -height * (0.1 + 0.66 * up)]
    leech = np.c_[-width * (0.76 + 0.42 * up - 0.78 * up**3), -height * (0.14 + 0.92 * up)]
    battens = list(zip(luff, leech))
    sail = svg.linear("cloth", ((0, palette.mix(cloth, spars, 0.45)), (0.75, cloth)))
    sail += "".join(_sail_panel(*pair, width * 0.06) for pair in zip(battens, battens[1:]))
    sail += svg.line("".join(svg.polyline(batten) for batten in battens), spars, 1.5)
    sheets = "".join(svg.polyline((end, (-width * 0.95, 4))) for end in leech[:4])
    rigging = svg.line(sheets + f"M0 {-height}L{width * 0.5} 4", spars, 0.5, opacity=0.7)
    mast = svg.line(f"M0 12V{-height * 1.04}", spars, 2.6)
    pennant = svg.leaf(0, -height * 1.02, width * 0.26, 184, 4, cloth, 4, 0.1)
    return rigging + sail + mast + pennant


def junk(timber, cloth):
    """A three-masted junk heading right."""
    rig = ((-92, -50, 95, 48, -5), (88, -30, 150, 74, 7), (0, -26, 225, 108, 0))
    sails = "".join(
        svg.at(_batten_sail(tall, wide, cloth, timber), x, y, turn=rake)
        for x, y, tall, wide, rake in rig
    )
    hull = "M-132 -58L-76 -50L-72 -34Q20 -14 100 -32L138 -46Q124 -12 92 3H-92Q-120 -16 -132 -58Z"
    planks = "M-124 -40Q0 4 128 -34M-116 -26Q0 10 118 -22M-128 -51L-76 -43"
    cabin = "M-62 -26V-42H-68Q-40 -54 -14 -42H-20V-20ZM-128 -58v-8l50 7v9h-2v-7l-46 -6v6Z"
    ports = "".join(
        svg.box(x, y, 5, 6, 1, FLAME)
        for x, y in ((-114, -46), (-102, -44), (-90, -42), (-52, -39), (-36, -39))
    )
    lamp = svg.line("M-130 -58q-4 -22 -14 -20v5", timber, 1.3) + svg.oval(
        -144, -69, 3.4, 4.5, FLAME
    )
    strakes = svg.line(planks, palette.mix(timber, cloth, 0.45), 1.3)
    return sails + svg.shape(hull, timber) + svg.shape(cabin, timber) + strakes + ports + lamp


def _wing(chance):
    def feather(x, y, length, row):
        colour = palette.mix("#cbd7d1", "#93aaab", row / 4.5)
        root = (x + 3.4 * row + chance.gauss(0, 2), y + 7 * row)
        outline = svg.edge("#6d8b8e", 0.5, 0.6)
        return svg.leaf(*root, length, 148 + 5 * row, 10, colour, -3, 0.55, **outline)

    ranks = ((-26, -187, 50), (-6, -196, 44), (14, -199, 36))
    return "".join(feather(*rank, row) for rank in ranks for row in reversed(range(5)))


def _crane_body(chance, ink):
    def plume():
        root = (chance.uniform(-58, -36), chance.uniform(-176, -156))
        return svg.leaf(*root, chance.uniform(40, 62), chance.uniform(112, 152), 10, ink, -7)

    back = "M40 -200C24 -212 -16 -206 -44 -182C-58 -170 -68 -156 -72 -146"
    belly = "C-44 -138 -14 -140 -4 -128L3 -128C8 -142 40 -150 50 -180Z"
    body = svg.linear("down", ((0, "#d3ddd6"), (0.55, "#a9bdba"), (1, "#66868a")))
    body += svg.shape(back + belly, svg.url("down"))
    legs = svg.line("M-2 -132L-9 -72L-4 0M4 -134L10 -74L22 0", ink, 2.8)
    legs += svg.oval(-9, -72, 2.8, 4.5, ink) + svg.oval(10, -74, 2.8, 4.5, ink)
    return legs + "".join(plume() for _ in range(16)) + body + _wing(chance)


def crane(chance, neck, gaze, ink):
    """A red-crowned crane facing right. `neck` is the last three points of a curve to its head."""
    curve = (26, -180, *neck)
    plumage = svg.radial(
        "neck", ((0.7, "#c3d0cb"), (1, ink)), cx=26, cy=-184, r=58, gradientUnits="userSpaceOnUse"
    )
    throat = plumage + svg.brush(curve, 12, svg.url("neck"), 0.45, 34, 8.5)
    head = svg.shape("M10 -2.6L42 1.6L10 3.4Z", "#9a9a78") + svg.oval(3, 0, 11, 6.2, ink)
    head += svg.shape("M5 -2Q-2 -8 -8 -3Q-10 3 -6 8Q-1 1 5 -2Z", "#d3ddd6") + svg.oval(
        4, -5, 5.5, 2.2, "#b8382f"
    )
    return throat + _crane_body(chance, ink) + svg.at(head, *neck[-2:], turn=gaze)
