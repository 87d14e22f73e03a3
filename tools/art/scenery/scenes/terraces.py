"""Flooded rice terraces that catch the setting sun.

The hillside is a real height map, cut into steps and seen in perspective. `distance` runs from
about 1 at the bottom of the picture to `FARTHEST`.
"""

import numpy as np

import svg

from .. import buildings, figures, mountains, plants, sky, trees
from ..fields import CENTRE, X, Y, blur, ramp, rise, spot
from ..layers import Layer, drawn
from ..noise import cells, fractal

SUN_X, SUN_Y = 215, 415
HORIZON, EYE, STEP, FARTHEST = 330, 820, 17, 5
KNOLL_TOP = 9.4  # In steps. It is levelled there, to make one wide field.
MIST = "#8a6a5c"
INKS = ("#171c1e", "#222822", "#323626", "#52492a")

SHEEN = {0: "#36424e", 0.3: "#73605c", 0.55: "#b5825a", 0.9: "#dba866"}

# Each hill's x, distance, height, reach across and reach in depth.
HILLS = (
    (1750, 2.1, 350, 1100, 0.75), (-1000, 1.35, 170, 700, 0.4), (-2300, 3.0, 170, 1300, 0.6),
    (800, 1.15, 110, 560, 0.3),
)  # fmt: skip


def _steps(x, distance):
    """The height of the uncut land, in steps."""
    hills = sum(
        top * np.exp(-(((x - u) / across) ** 2) - ((distance - v) / deep) ** 2)
        for u, v, top, across, deep in HILLS
    )
    steps = (hills + 13 * fractal(6, x / 560, distance * 2.6, 3)) / STEP
    on_the_knoll = (x < 0) & (distance < 2)
    return np.where(on_the_knoll, np.minimum(steps, KNOLL_TOP), steps)


def _survey():
    """For each pixel, the distance and the step of the land seen there. The sky is farthest."""
    distances = np.geomspace(0.7, FARTHEST, 4000, dtype=np.float32)
    steps = _steps((X[:1] - CENTRE) * distances[:, None], distances[:, None])
    cut = np.floor(steps) + rise(steps % 1, 0.88, 1)
    skyline = np.minimum.accumulate(HORIZON + (EYE - cut * STEP) / distances[:, None])
    seen = [np.interp(-Y[:, 0], -column, distances, right=FARTHEST) for column in skyline.T]
    distance = np.float32(seen).T
    return distance, _steps((X - CENTRE) * distance, distance)


def _flood(x, distance, steps):
    """The water on each step: brightest towards the sun, and here and there planted."""
    plot = fractal(1, x / 1600, np.floor(steps) * 1.37, 1)
    sheen = 0.5 * spot(SUN_X, 600, 520, 700) + 0.3 * rise(distance, 0.8, 2.6)
    sheen += 0.25 * spot(SUN_X, 815, 190, 80) + 0.2 * spot(1750, 700, 300)
    sheen += 0.04 * fractal(2, x / 200, distance * 30) - 0.07 * plot
    water = Layer(ramp(sheen, SHEEN), rise(distance, FARTHEST - 0.8, FARTHEST - 1.8))
    seedlings = cells(2, x / 7, distance * 110)
    planted = rise(np.hypot(seedlings.dx, seedlings.dy), 0.45, 0.2) * rise(plot, 0.2, 0.7)
    return water.tint(INKS[2], 0.4 * planted + 0.6 * rise(steps % 1, 0.6, 0.95))


def _paddies():
    distance, steps = _survey()
    land = _flood((X - CENTRE) * distance, distance, steps)
    # A dyke is the wall up to a step, where `climb` is below 1, and the lip just above it.
    climb = (steps + 0.5) % 1 + 0.5 + 0.01 * fractal(3, X / 4, Y / 7, 3)
    dyke = rise(climb, 0.86, 0.88) * rise(climb, 1.07, 1.05)
    land.tint(ramp(climb, {0.88: INKS[0], 0.97: INKS[1], 1.05: INKS[3]}), blur(dyke, 0.45))
    return land.tint(MIST, rise(distance - 0.07 * steps, 0.4, 3.8))


def _farm(chance, land):
    finish = buildings.Finish("#1b1720", "#3a2f38", "#4c3a38")
    wood = [(x, land.top(x) + 14) for x in (1590, 1625, 1660, 1760, 1850, 1885, 1915)]
    houses = "".join(
        svg.at(buildings.hall(chance, reach, storeys, finish, 0.9), x, land.top(x) + 22, 0.8)
        for x, reach, storeys in ((1800, 40, 2), (1700, 46, 1))
    )
    return drawn(trees.grove(chance, wood, 50, ("#1d1f22", "#2a2a28", "#443a2e")) + houses)


def _sunset():
    canvas = sky.sky({0: "#161a2a", 170: "#343044", 330: "#7a5650", 450: "#b87e52", 560: "#c08a5c"})
    sky.halo(canvas, SUN_X, SUN_Y, 210, "#ffb060", 0.55)
    sky.halo(canvas, SUN_X, SUN_Y, 50, "#ffc880", 0.9)
    canvas.tint("#fbdca4", rise(np.hypot(X - SUN_X, Y - SUN_Y), 48, 44))
    canvas.add(sky.streaks(11, "#4c3a48", "#d4945e", 0.95 * spot(700, 290, 1500, 105)))
    rows = ((435, 50, "#85625a"), (485, 52, "#685052"), (535, 40, "#57464c"))
    mountains.ridges(canvas, 31, rows, MIST)
    return canvas


def _ploughman():
    """A farmer and his buffalo on the knoll, standing on their reflections."""
    team = svg.at(figures.wanderer(INKS[0]), -58, 0, 1.1) + figures.buffalo(INKS[0])
    team += svg.line("M-46 -21Q-20 -12 22 -24", INKS[0], 0.7)
    reflection = svg.group(team, transform="scale(1 -0.5)", opacity=0.3)
    return drawn(svg.at(team + reflection, 235, 818, 1.35))


def paint(chance):
    canvas = _sunset()
    land = _paddies()
    canvas.add(land, sky.mist(5, MIST, 0.4 * spot(800, 690, 620, 70)))
    canvas.light("#f0a868", 0.22 * spot(SUN_X, 500, 300, 130))
    canvas.add_lit(_farm(chance, land))
    canvas.add(_ploughman(), sky.birds(chance, (330, 300), (110, 235), 7, "#35283a"))
    canvas.tint(INKS[0], 0.55 * rise(Y, 840, 1120))
    canvas.add(drawn(plants.reeds(chance, 1870, 1095, 90, 330, 22, ("#0c1012", "#12161a"))))
    return canvas
