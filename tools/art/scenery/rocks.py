"""Cliffs and boulders: an outline, then light, cracks and scrub painted into it."""

from typing import NamedTuple

import numpy as np

import palette
import svg

from .fields import WIDTH, beside, blur, rise
from .layers import drawn
from .noise import cells, fractal


class Stone(NamedTuple):
    shade: str
    light: str
    scrub: str

    def through(self, haze, share):
        """The same stone, further away."""
        return Stone(*(palette.mix(colour, haze, share) for colour in self))


def crag(chance, *corners, roughness=0.11):
    """A closed outline through `corners`, broken again and again at its midpoints."""

    def broken(start, end):
        length = np.hypot(*(end - start))
        if length < 5:
            return [start]
        slip = np.array([chance.gauss(0, 1), chance.gauss(0, 1)]) * roughness * min(length, 70)
        middle = (start + end) / 2 + slip
        return broken(start, middle) + broken(middle, end)

    points = np.array(corners, float)
    sides = zip(points, np.roll(points, -1, axis=0))
    return svg.polyline(point for side in sides for point in broken(*side)) + "Z"


def _dome(chance, x, y, width, height):
    dome = (svg.polar(chance.uniform(0.85, 1.1), turn) for turn in (205, 240, 280, 320, 345))
    corners = [(x + u * width / 2, y + v * height) for u, v in [(-1, 0), *dome, (1, 0)]]
    return crag(chance, *corners, (x, y + height * 0.1), roughness=0.05)


def rock(seed, outline, stone, sun_x, grain=40, scrub=0.5, upright=3.4):
    """Fills `outline` with facets `grain` wide and `upright` times as tall, lit from `sun_x`.

    `scrub`, from 0 to 1, is how overgrown they are.
    """
    face = drawn(svg.shape(outline, stone.shade))
    side = np.tanh((sun_x - face.x) / 120)
    u = face.x / grain + 0.06 * fractal(seed, face.x / grain / 1.2, face.y / grain / 1.2, 6)
    v = (
        face.y / grain / upright
        + 0.05 * fractal(seed + 1, face.x / grain, face.y / grain)
        + u * 0.12
    )
    slabs, chips = cells(seed, u, v), cells(seed + 1, u * 2.9, v * 2.6)
    bristles = fractal(seed + 2, u * 9, v * 3, 3)
    tone = _roundness(face, side, grain) + 0.07 * bristles
    for facets, weight in ((slabs, 0.36), (chips, 0.17)):
        tone += weight * (0.6 * facets.tone + facets.dx * side - 0.8 * facets.dy)
    face.tint(stone.light, blur(0.62 * rise(tone, -0.45, 1.2) + 0.2 * rise(tone, 0.34, 0.42), 0.5))
    cracks = rise(slabs.margin + 0.02 * bristles, 0.07, 0) * rise(
        fractal(seed + 3, u, v * 2), -0.5, 1
    )
    face.tint(palette.mix(stone.shade, palette.NIGHT, 0.25), 0.6 * cracks)
    if scrub:
        _overgrow(seed, face, stone, grain, scrub)
    return face


def _roundness(face, side, grain):
    """Positive on the flank and crown that are turned to the light."""
    down, across = np.gradient(blur(face.alpha, 0.7 * grain) * grain)
    return 1.1 * down - 2.3 * across * side


def _overgrow(seed, face, stone, grain, scrub):
    """Drapes bushes over the crown and the ledges."""
    crown = 1 - beside(blur(face.alpha, grain / 4), 0, -grain * 0.6)
    slope = face.y + 0.3 * grain * fractal(seed + 4, face.x / grain / 2, face.y / grain / 4, 2)
    ledges = 0.6 * fractal(seed + 5, face.x / grain / 1.5, slope / grain / 0.9, 3) + 1.3 * crown
    leaves = cells(seed + 6, face.x / grain * 8, face.y / grain * 11)
    clumps = 0.22 * leaves.tone - 0.5 * np.hypot(leaves.dx, leaves.dy)
    cover = rise(ledges + clumps + 1.6 * scrub, 1.1, 1.25)
    face.tint(stone.scrub, 0.85 * cover)
    face.tint(stone.light, 0.3 * cover * rise(-leaves.dy, 0, 0.6) * rise(leaves.tone, -0.6, 1))


def boulders(chance, places, stone, sun_x):
    """For each (x, y, width, height), a mossy stone that stands there, and its y."""
    for x, y, width, height in places:
        yield rock(
            x, _dome(chance, x, y, width, height), stone, sun_x, 26 + height / 3, 0.2, 0.9
        ), y


def crest(chance, layer, count, span=(0, WIDTH), steepest=1.6):
    """Up to `count` points on the skyline of `layer` where a tree could stand."""
    for _ in range(count):
        x = chance.uniform(max(span[0], layer.x[0, 0]), min(span[1], layer.x[0, -1]))
        left, middle, right = (layer.top(x + offset) for offset in (-4, 0, 4))
        if middle > layer.y[0, 0] and abs(left - right) < 8 * steepest:
            yield x, middle + 2
