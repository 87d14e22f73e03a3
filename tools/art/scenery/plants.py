"""Reeds, grass, bamboo and lotus, as SVG. Inks run from the darkest to the lightest."""

import numpy as np

import palette
import svg

BLUSH = ((0, "#a8587a"), (0.45, "#c49aa6"), (0.8, "#cdbcb6"), (1, "#7f8a7c"))


def _blade(x, y, height, lean):
    return (x, y, x, y - height * 0.5, x + lean * 0.3, y - height * 0.9, x + lean, y - height)


def grass(chance, places, height, inks):
    """A tuft at each of `places`."""

    def blade(x, y):
        tall = height * chance.uniform(0.35, 1)
        curve = _blade(x + chance.gauss(0, height * 0.1), y, tall, chance.gauss(0.1, 0.45) * tall)
        return svg.brush(curve, 0.8 + height * 0.025, chance.choice(inks), 0.2, 1)

    return "".join(blade(x, y) for x, y in places for _ in range(9))


def reeds(chance, x, y, spread, height, count, inks):
    """A bed of plumed reeds, tallest around `x`."""

    def reed():
        offset, ink = chance.gauss(0, 1), chance.choice(inks)
        tall = height * chance.uniform(0.5, 1) / (1 + 0.22 * offset**2)
        curve = _blade(x + offset * spread, y, tall, tall * chance.uniform(-0.05, 0.3))
        markup = svg.brush(curve, 2.6, ink, 0.1, 2.6, 0.8)
        for t in (0.22, 0.4, 0.58):
            side = chance.choice((-1, 1, 1))
            turn = -90 + side * chance.uniform(25, 65)
            markup += svg.leaf(*svg.bezier(curve, t), tall * 0.28, turn, 4, ink, side * tall * 0.05)
        for _ in range(26 if chance.random() < 0.6 else 0):
            root = svg.bezier(curve, chance.uniform(0.82, 1.04))
            markup += svg.leaf(*root, chance.uniform(10, 24), chance.gauss(-18, 16), 1.2, ink, 3)
        return markup

    return "".join(reed() for _ in range(count))


def _bamboo_spray(chance, x, y, turn, size, inks):
    """A twig that arches away from (x, y), hung with fans of leaves `size` long."""
    dx, dy = svg.polar(size * chance.uniform(1.6, 3), turn)
    curve = (0, 0, *svg.polar(size, turn), dx, dy - size * 0.1, dx * 1.3, dy + size * 0.2)
    spray = svg.brush(curve, size * 0.03, inks[0], 0.1, size * 0.04, 0.4)
    for t in (0.3, 0.52, 0.75, 1):
        droop, ink = (42 if dx > 0 else 138) + chance.gauss(0, 20), chance.choice(inks)
        for spread in chance.sample((-58, -30, 0, 26, 54), chance.randint(2, 4)):
            length, angle = size * chance.uniform(0.6, 1.15), droop + spread + chance.gauss(0, 7)
            bend = chance.uniform(-0.07, 0.07) * size
            spray += svg.leaf(*svg.bezier(curve, t), length, angle, length * 0.15, ink, bend, 0.3)
    return svg.at(spray, x, y)


def bamboo(chance, x, y, girth, inks, leafy_above):
    """A culm that grows from (x, y) out of the picture, and its sprays: two drawings."""
    lean, pace = chance.gauss(0, 55), (36 + girth * 3.4) * chance.uniform(0.85, 1.15)
    nodes = [(x + lean * (up / 1000) ** 1.6, y - up) for up in np.arange(0, y + pace, pace)]
    culm, sprays = "", ""
    for (x0, y0), (x1, y1) in zip(nodes, nodes[1:]):
        half = girth / 2 * (0.72 + 0.28 * y0 / y)
        curve = (x0, y0 + 1, x0, y0, x1, y1, x1, y1)
        culm += svg.brush(curve, half * 1.86, inks[1], 0.5, half * 2.14, half * 2.14)
        for drop, ink in ((0, inks[0]), (-half * 0.2, inks[-1])):
            ring = f"M{x0 - half} {y0 + drop}q{half} {half * 0.3} {2 * half} 0"
            culm += svg.line(ring, ink, 0.6 + half * 0.13)
        if y1 < leafy_above * chance.random() ** 0.5:
            turn = -90 + chance.choice((-1, 1)) * chance.uniform(40, 75)
            sprays += _bamboo_spray(chance, x1, y1, turn, 18 + girth * 1.4, inks)
    return culm, sprays


def fern(chance, x, y, size, inks):
    def frond():
        lean, ink = chance.uniform(-1.1, 1.1) * size, chance.choice(inks)
        tall = (size - 0.45 * abs(lean)) * chance.uniform(0.7, 1.1)
        curve = (0, 0, lean * 0.15, -tall * 0.8, lean * 0.6, -tall * 1.2, lean, -tall * 0.8)
        markup = svg.brush(curve, 1.5, ink, 0.1, 1.5)
        for t in np.linspace(0.15, 0.98, 20):
            root, length = svg.bezier(curve, t), size * 0.22 * (1.08 - t)
            dx, dy = np.subtract(svg.bezier(curve, t + 0.01), root)
            for turn in np.degrees(np.arctan2(dy, dx)) + (-65, 65):
                markup += svg.leaf(*root, length, turn, length * 0.24, ink, 1)
        return markup

    return svg.at("".join(frond() for _ in range(8)), x, y)


def _stalk(chance, x, y, waterline, width, ink):
    length = waterline - y
    bow = chance.gauss(0, 0.09) * length
    curve = (x + bow, waterline, x + bow * 1.5, y + length / 2, x, y + length / 4, x, y)
    return svg.brush(curve, width, ink, 0.5, width * 1.2, width * 0.8)


def _veined_disc(chance, radius, flatness, dip, inks):
    """A wavy-edged leaf around the origin, whose veins meet `dip` below it."""

    def vein(x, y):
        return f"M0 {dip}Q{x * 0.35} {y * 0.6 - dip * 0.3} {x} {y}"

    turns = np.radians(np.arange(0, 361, 3))
    waves = sum(np.sin(turns * n + chance.uniform(0, 6)) / n**0.8 for n in (2, 3, 5, 8, 13))
    across, down = np.cos(turns) * (1 + 0.05 * waves), flatness * (np.sin(turns) + 0.22 * waves)
    rim = radius * np.c_[across, down]
    leaf = svg.shape(svg.polyline(rim), inks[1])
    for start in range(0, len(rim) - 1, 6):
        facing = 0.5 + 0.4 * np.cos(turns[start] + 0.7) + chance.uniform(-0.07, 0.07)
        pleat = svg.polyline([(0, dip / 2), *rim[start : start + 7]])
        leaf += svg.shape(pleat, palette.mix(inks[1], inks[2], facing))
    leaf += svg.radial("hollow", ((0, inks[0], 0.7), (1, inks[0], 0)))
    leaf += svg.oval(0, dip * 0.6, radius * 0.7, radius * flatness * 0.7, svg.url("hollow"))
    veins = "".join(vein(*end) for end in rim[:-1:6]) + svg.polyline(rim)
    return leaf + svg.line(veins, inks[3], 0.4 + radius / 130, opacity=0.42)


def lotus_leaf(chance, x, y, waterline, radius, inks):
    flatness = chance.uniform(0.32, 0.58)
    blade = _veined_disc(chance, radius, flatness, radius * flatness * 0.3, inks)
    head = svg.at(blade, x, y, turn=chance.gauss(0, 14))
    return _stalk(chance, x, y, waterline, 1.5 + radius * 0.04, inks[0]) + head


def lily_pad(chance, x, y, radius, inks):
    shadow = svg.oval(0, radius * 0.05, radius, radius * 0.22, inks[0], opacity=0.6)
    return svg.at(shadow + _veined_disc(chance, radius, 0.2, 0, inks), x, y)


def lotus_flower(chance, x, y, waterline, size, openness, stalk):
    """A bud at an `openness` near 0, full blown at 1."""
    outline = "M0 0C-36 -18 -30 -70 0 -100C30 -70 36 -18 0 0Z"
    petal = svg.shape(outline, svg.url("petal"), **svg.edge("#7d4460", 1.2, 0.6))
    petal += svg.line("M0 -8V-96M0 -4Q-22 -44 0 -97Q22 -44 0 -4", "#a2587a", 0.9, opacity=0.35)

    def whorl(length, *turns):
        turns = (openness * chance.gauss(turn, 4) for turn in turns)
        return "".join(svg.at(petal, 0, 0, length * chance.uniform(0.9, 1.05), t) for t in turns)

    bloom = svg.linear("petal", BLUSH) + whorl(1, -98, 95, -68, 66, -14, 16, -40, 42)
    bloom += svg.oval(0, -58, 17 * openness, 9, "#d2b262")
    bloom += whorl(0.84, -52, 50, -24, 27) + whorl(0.68, 2)
    head = svg.at(bloom, x, y, size / 100, chance.gauss(0, 9))
    return _stalk(chance, x, y, waterline, size * 0.07, stalk) + head
