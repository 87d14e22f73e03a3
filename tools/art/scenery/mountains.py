"""The distance: flat ridges, limestone towers and snowy summits."""

import numpy as np

import svg

from . import rocks, trees
from .fields import X, Y, blur, rise
from .layers import Layer, drawn
from .noise import billows, fractal


def profile(*points):
    """A height for each column of the picture, eased through (x, y) points."""
    return blur(np.float32(np.interp(X[:1], *zip(*points))), 30, 0)


def ridge(seed, level, height, span, colour):
    """A wash of hills, `span` apart, around `level`: a number or a `profile`."""
    skyline = level - height * 0.4 * fractal(seed, X[:1] / span, 0, 6)
    return Layer(colour, rise(Y - skyline, -0.7, 0.7)).mottle(0.012, 50, 70)


def ridges(canvas, seed, rows, mist, span=260):
    """Ridge before ridge, from rows of (level, height, colour), with mist in the valleys."""
    for row, (level, height, colour) in enumerate(rows):
        hills = ridge(seed + row, level, height, span, colour)
        canvas.add(hills.tint(mist, 0.85 * rise(Y - level, -height, 1.6 * height + 50)))


def _tower_outline(x, top, foot, reach):
    seed, across = abs(x), np.linspace(-1, 1, 241)
    leaning = across + 0.06 * fractal(seed, across * 2.2, 0, 3) * np.minimum(1, abs(across) * 4)
    tower = 0.62 * np.exp(-(abs(leaning / 0.36) ** 2.6)) + 0.38 * np.exp(-((leaning / 0.62) ** 2))
    crags = 1 + 0.018 * billows(seed + 1, across * reach / 50, 0, 4)
    points = zip(x + across * reach, foot - (foot - top) * tower * crags)
    return svg.polyline([*points, (x + reach, foot + 30), (x - reach, foot + 30)]) + "Z"


def towers(chance, peaks, foot, stone, mist, sun_x, tree_height):
    """Layers for a row of wooded limestone towers, each given as (x, top, reach)."""
    for x, top, reach in peaks:
        tower = rocks.rock(abs(x), _tower_outline(x, top, foot, reach), stone, sun_x, 30, 0.45)
        places = rocks.crest(chance, tower, 150, (x - reach / 2, x + reach / 2), 2.2)
        woods = drawn(trees.firs(chance, places, tree_height, stone.scrub))
        tower.thin(rise(abs(tower.x - x), reach, reach * 0.8))
        yield from (part.sink(mist, top + 20, foot + 10) for part in (woods, tower))


def summit(chance, x, top, foot, reach, stone):
    """A snowy pyramid lit from the left, with bare rock in the colour `stone.scrub`."""
    seed = chance.randrange(1000)
    face = drawn(svg.shape(_summit_outline(chance, x, top, foot, reach), stone.shade))
    down = np.maximum(face.y - top, 0)
    spine = np.minimum(down * 0.12, 15) * fractal(seed, 0, down / 90, 4)
    across = face.x - x
    # Gullies run down and outwards on either side of the spine.
    gully = across - 0.5 * down * np.tanh(across / 110)
    relief = -billows(seed + 1, gully / 150, face.y / 290, 6)
    facing = 20 * np.gradient(blur(relief, 0.9), axis=1) - 0.62 * np.tanh((across + spine) / 5)
    face.tint(stone.light, 0.5 * rise(facing, 0, 0.25) + 0.5 * rise(facing, -1.4, 2))
    scree = fractal(seed + 2, gully / 12, face.y / 17, 3)
    return face.tint(stone.scrub, 0.55 * rise(0.5 * scree - 0.6 * relief - 0.4 * facing, 0.9, 1.4))


def _summit_outline(chance, x, top, foot, reach):
    slope = ((0.1, 0.11), (0.2, 0.18), (0.34, 0.42), (0.5, 0.5), (0.72, 0.8), (1, 1))
    left, right = (
        [
            (x + side * u * reach, top + v * (foot - top) * chance.uniform(0.8, 1.2))
            for u, v in slope
        ]
        for side in (-1, 1)
    )
    corners = (*left[::-1], (x, top), *right, (x + reach, foot + 90), (x - reach, foot + 90))
    return rocks.crag(chance, *corners, roughness=0.07)
