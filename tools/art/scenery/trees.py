"""Trees, as SVG. A trunk is drawn by hand, and boughs grow from it to the clumps of foliage.

A clump is (x, y, radius). Inks run from the darkest to the lightest.
"""

import math
from dataclasses import dataclass

import numpy as np
from scipy.interpolate import make_interp_spline

import svg


@dataclass
class Joint:
    place: tuple
    parent: "Joint | None"
    travelled: float = 0
    load: int = 0  # How many twigs it carries, which decides its thickness.


def _extend(joints, parent, places):
    for place in places:
        parent = Joint(tuple(place), parent, parent.travelled + math.dist(place, parent.place))
        joints.append(parent)
    while parent:
        parent.load += 1
        parent = parent.parent


def _crooked(chance, start, end, crook):
    """Points along a bough that changes its mind twice on the way."""
    knots = np.linspace(start, end, 4)
    length = math.dist(start, end)
    knots[1:3] += [[chance.gauss(0, crook * length) for _ in "xy"] for _ in range(2)]
    return _curve(knots, max(3, int(length / 5)))[1:]


def _curve(knots, steps):
    return make_interp_spline(np.linspace(0, 1, len(knots)), knots, 2)(np.linspace(0, 1, steps))


def branches(chance, trunk, girth, tips, colour, crook=0.09):
    """Wood from the points of `trunk` to every one of `tips`."""
    joints = [Joint(trunk[0], None)]
    _extend(joints, joints[0], _curve(trunk, 50)[1:])
    stem = list(joints)
    for tip in sorted(tips, key=lambda tip: min(math.dist(tip, joint.place) for joint in stem)):
        # Counting the way from the root makes boughs fork forwards, as real ones do.
        fork = min(joints[14:], key=lambda j: math.dist(tip, j.place) + 0.45 * j.travelled)
        _extend(joints, fork, _crooked(chance, fork.place, tip, crook))
    wood = []
    for joint in joints[1:]:
        joint.load = min(0.6 * joint.parent.load + 0.4 * joint.load, 2 * joint.load)  # Taper.
        width = girth * (joint.load / joints[0].load) ** 0.66 / (1 + joint.travelled / girth / 30)
        path = svg.polyline((joint.parent.place, joint.place))
        wood.append(svg.line(path, colour, max(0.8, width * chance.uniform(0.94, 1.06))))
    return "".join(wood)


def _within(chance, clump, flatness):
    """A point of a dome-shaped clump, and how high in it that lies, from 0 to 1."""
    x, y, radius = clump
    across, high = chance.uniform(-1, 1), chance.random()
    lift = (high * 1.25 - 0.25) * (1 - across**2) * radius * flatness
    return x + across * radius, y - lift + chance.gauss(0, 0.15 * flatness * radius), high


def _twig_tips(chance, clumps, each, flatness):
    return [_within(chance, clump, flatness)[:2] for clump in clumps for _ in range(each)]


def _foliage(chance, clumps, flatness, count, inks, sprig):
    """`count(radius)` of `sprig(x, y, ink)` for each clump, the lighter ones mostly above."""
    sprigs = []
    for clump in clumps:
        for _ in range(int(count(clump[2]))):
            x, y, high = _within(chance, clump, flatness)
            tone = min(max(0.8 * high**1.5 + chance.gauss(0, 0.17), 0), 0.99)
            sprigs.append((tone + chance.gauss(0, 0.2), sprig(x, y, inks[int(tone * len(inks))])))
    return "".join(markup for _, markup in sorted(sprigs))


def pine(chance, trunk, girth, clumps, inks, needle=14):
    def tuft(x, y, ink):
        tilt = chance.uniform(-20, 20)
        turns = (turn + tilt + chance.uniform(-5, 5) for turn in range(-170, 0, 16))
        ends = (svg.polar(needle * chance.uniform(0.7, 1.1), turn, x, y) for turn in turns)
        return svg.line(
            "".join(svg.polyline(((x, y), end)) for end in ends), ink, 0.5 + needle / 30
        )

    wood = branches(chance, trunk, girth, _twig_tips(chance, clumps, 5, 0.05), inks[0])
    return wood + _foliage(chance, clumps, 0.3, lambda r: 9 + 3.4 * (r / needle) ** 2, inks, tuft)


def wild_pine(chance, x, y, height, lean, inks):
    """A small wind-bent pine that stands on (x, y)."""
    sways = ((0, 0), (0.45, 0.3), (0.5, 0.62), (1, 0.94))
    trunk = [
        (x + (lean * u + chance.gauss(0, 0.04) * v) * height, y - v * height) for u, v in sways
    ]
    clumps = [(*trunk[-1], height * 0.2)]
    for tier, up in enumerate((0.82, 0.72, 0.6, 0.48)):
        reach = (-1) ** tier * chance.uniform(0.16, 0.22 + 0.05 * tier) + lean * up
        clumps.append((x + reach * height, y - up * height, height * chance.uniform(0.14, 0.22)))
    return pine(chance, trunk, height * 0.075, clumps, inks, 2 + height * 0.032)


def fir(chance, x, y, height, colour):
    """A conifer with ragged, drooping tiers."""
    tiers = int(4 + height**0.55)
    sides = []
    for side in (-1, 1):
        points = []
        for tier in range(1, tiers + 1):
            down = (tier + chance.uniform(-0.3, 0.3)) / tiers
            reach = side * height * 0.24 * down**0.85 * chance.uniform(0.7, 1.15)
            level = y - height * (1 - 0.92 * down)
            points += [(x + reach, level), (x + reach * 0.4, level - height * 0.012)]
        sides.append(points + [(x + side * height * 0.02, y + 3)])
    return svg.shape(svg.polyline([(x, y - height), *sides[0], *sides[1][::-1]]) + "Z", colour)


def firs(chance, places, height, colour):
    return "".join(fir(chance, x, y, height * chance.uniform(0.5, 1.1), colour) for x, y in places)


def maple(chance, trunk, girth, clumps, bark, inks, size=9):
    def sprig(x, y, ink):
        return maple_leaf(chance, x, y, size, ink)

    wood = branches(chance, trunk, girth, _twig_tips(chance, clumps, 5, 0.2), bark)
    return wood + _foliage(chance, clumps, 0.55, lambda r: 3.6 * (r / size) ** 2, inks, sprig)


def maple_leaf(chance, x, y, size, ink):
    lobes = (0.1, 0.5, 0.26, 0.8, 0.34, 0.98, 0.38, 1.15, 0.38, 0.98, 0.34, 0.8, 0.26, 0.5)
    size, turn = size * chance.uniform(0.7, 1.15), chance.gauss(-90, 45)
    points = (svg.polar(size * lobe, turn + 360 * i / len(lobes)) for i, lobe in enumerate(lobes))
    tilt = chance.uniform(0.55, 1)
    return svg.shape(svg.polyline((x + u, y + v * tilt) for u, v in points) + "Z", ink)


def grove(chance, places, radius, inks):
    """Round-headed trees seen from afar, dabbed with the tip of the brush."""

    def dab(x, y, ink):
        size = (0.9 + radius * 0.022) * chance.uniform(0.6, 1.3)
        return svg.oval(x + chance.gauss(0, size), y, size * 1.4, size, ink)

    def tree(x, y, size):
        heads = [
            (x + chance.uniform(-1, 1) * (0.8 - 0.5 * up) * size, y - up * size, size * 0.48)
            for up in np.linspace(0.9, 0, 8)
        ]
        return "".join(
            _foliage(chance, [head], 0.9, lambda r: 12 + 6 * r, inks, dab) for head in heads
        )

    back_to_front = sorted(places, key=lambda place: place[1])
    return "".join(tree(x, y, radius * chance.uniform(0.55, 1.1)) for x, y in back_to_front)


def plum(chance, trunk, girth, clumps, bark, inks, size):
    """Crooked wood with straight young shoots, and the blossom on them: two drawings."""
    tips = _twig_tips(chance, clumps, 13, 1)
    wood, flowers = branches(chance, trunk, girth, tips, bark, crook=0.11), ""
    for x, y in tips:
        turn, length = chance.gauss(-65, 50), size * chance.uniform(4, 10)
        wood += svg.leaf(x, y, length, turn, size * 0.34, bark, chance.uniform(-4, 4), 0.05)
        for along in (chance.uniform(-0.2, 1) for _ in range(8)):
            u, v = (
                at + chance.gauss(0, size * 0.6) for at in svg.polar(length * along, turn, x, y)
            )
            flowers += _blossom(chance, u, v, size * min(1, 1.35 - along), chance.choice(inks))
    return wood, flowers


def _blossom(chance, x, y, size, ink):
    petals = svg.around(svg.disc(0.55, 0, 0.43, ink), 5)
    heart = svg.disc(0, 0, 0.36, "#8c3558", opacity=0.6) + svg.disc(0, 0, 0.13, "#e8cf9a")
    flower = svg.group(petals + heart, transform=f"scale(1 {chance.uniform(0.55, 1):.2f})")
    return svg.at(flower, x, y, size * chance.uniform(0.7, 1.1), chance.uniform(0, 360))


def willow(chance, clumps, drop, inks, leaf=17):
    """Leafy wands that arch out of each clump and hang down by up to `drop`."""

    def strand(x, y, ink):
        out, fall = chance.gauss(0.6, 1.6) * leaf, drop * chance.uniform(0.35, 1)
        curve = (0, 0, out, -leaf, out * 1.3, fall * 0.4, out * 1.3 + fall * 0.06, fall)
        markup = svg.brush(curve, 1, ink, 0.1, 1, 0.4)
        for t in np.linspace(0.15, 1, int(fall / leaf * 2)):
            turn, length = chance.gauss(86, 20), leaf * chance.uniform(0.7, 1.3)
            markup += svg.leaf(*svg.bezier(curve, t), length, turn, leaf * 0.2, ink, 1)
        return svg.at(markup, x, y)

    return _foliage(chance, clumps, 0.3, lambda r: 2.4 * r / leaf, inks, strand)
