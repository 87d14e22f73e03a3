"""A junk sailing between sea stacks in the last hour before dawn."""

import numpy as np

import palette
import svg

from .. import figures, mountains, rocks, sky, trees
from ..fields import X, Y, band, ramp, rise, spot
from ..layers import drawn
from ..water import wave

SUN_X, HORIZON = 260, 690
HAZE, FOAM = "#5c7884", "#9dbcbc"
STONE = rocks.Stone("#0d1e2a", "#54626a", "#0e2628")
INKS = ("#091820", "#0c2127", "#14302f")

MORNING_STAR = (300, 235)
SWELLS = [int(HORIZON + 5 + 400 * near**2) for near in np.linspace(0.04, 1, 22)]

# From back to front: haze, waterline, and the corners of the stack.
STACKS = (
    (0.8, 700, ((690, 712), (712, 650), (730, 605), (765, 598), (790, 660), (820, 712))),
    (0.8, 700, (
        (1150, 712), (1180, 640), (1195, 540), (1235, 528), (1260, 620), (1305, 650), (1322, 712),
    )),
    (0.62, 725, (
        (830, 745), (858, 650), (850, 560), (872, 505), (915, 512), (930, 620), (975, 745),
    )),
    (0.55, 740, ((955, 760), (968, 690), (990, 660), (1015, 680), (1040, 760))),
    (0.36, 785, (
        (1330, 810), (1370, 660), (1362, 520), (1395, 430), (1465, 420), (1490, 560), (1520, 810),
    )),
    (0, 890, (
        (1545, 940), (1585, 760), (1580, 600), (1620, 470), (1690, 425), (1790, 405), (1850, 350),
        (1960, 335), (1960, 940), (1835, 940), (1828, 740), (1795, 625), (1740, 590), (1695, 650),
        (1680, 780), (1695, 940),
    )),
)  # fmt: skip


def _pines(chance, stack, haze, summit, height):
    inks = [palette.mix(ink, HAZE, haze) for ink in INKS]
    places = [(x, y + 3) for x, y in rocks.crest(chance, stack, 8, steepest=1) if y < summit + 110]
    return drawn(
        "".join(
            trees.wild_pine(chance, x, y, height * chance.uniform(0.6, 1), -0.3, inks)
            for x, y in places
        )
    )


def _stack(canvas, chance, haze, waterline, corners):
    outline, stone = rocks.crag(chance, *corners), STONE.through(HAZE, haze)
    stack = rocks.rock(waterline, outline, stone, SUN_X, 52 - 36 * haze, 0.3, 2)
    stack.rim("#c49a80", -3, -1, 0.35 * (1 - haze)).tint(HAZE, 0.4 * band(waterline, 90))
    middle, summit = np.mean(corners, axis=0)[0], np.min(corners, axis=0)[1]
    tallest_pine = 0.23 * (waterline - summit) * (1 - haze / 2)
    canvas.add(_pines(chance, stack, haze, summit, tallest_pine), stack)
    surf = spot(middle, waterline + 6, 230 - 170 * haze, 26 - 18 * haze)
    canvas.add(sky.mist(waterline, FOAM, 0.5 * surf, 50, 24))


def _swells(canvas, farthest, nearest):
    for level in (level for level in SWELLS if farthest < level <= nearest):
        near = (level - HORIZON) / 400
        trough = palette.mix("#587680", "#0b2433", min(1, near**0.6))
        dawn = np.exp(-(((X - SUN_X) / 380) ** 2)) * (1 - 0.7 * near)
        sheen = ramp(dawn, {0: palette.mix("#668890", "#1f4c5c", min(1, near)), 1: "#c79f86"})
        canvas.add(wave(level, level, 3 + 40 * near, trough, sheen, palette.mix(FOAM, trough, 0.2)))


def _dawn(chance):
    canvas = sky.sky({0: "#0a1c2c", 240: "#174052", 470: "#477580", 620: "#98988c", 700: "#bd9c86"})
    canvas.light("#f0a070", 0.5 * spot(SUN_X, HORIZON, 480, 170))
    canvas.add(sky.stars(chance, 130, 380), drawn(svg.disc(*MORNING_STAR, 2.6, sky.MOONLIGHT)))
    sky.halo(canvas, *MORNING_STAR, 9, sky.MOONLIGHT, 0.7)
    canvas.add(sky.streaks(15, "#3d5a6e", "#dba488", spot(420, 480, 1100, 130)))
    islands = mountains.profile((420, 700), (760, 660), (1000, 690), (1350, 640), (1920, 660))
    canvas.add(mountains.ridge(2, islands, 30, 130, "#7a8a8e"))
    return canvas


def _junk(canvas):
    junk = drawn(svg.at(figures.junk("#0e1a24", "#6e3a34"), 215, 910, 1.16, -2))
    canvas.add_lit(junk.mottle(0.025, 20, 40).light("#e08850", 0.2 * spot(200, 720, 90)), 1.5)
    canvas.add(wave(5, 896, 15, "#14303f", "#2c4c58", FOAM).thin(rise(X, 520, 340)))


def paint(chance):
    canvas = _dawn(chance)
    canvas.tint("#668890", rise(Y, HORIZON - 1, HORIZON + 1))
    # Whatever stands in the sea goes in between the swells behind it and those before it.
    behind = HORIZON
    for haze, waterline, corners in STACKS:
        _swells(canvas, behind, waterline)
        _stack(canvas, chance, haze, waterline, corners)
        canvas.add(sky.mist(behind, "#94a09c", 0.3 * haze * band(HORIZON + 6, 42), 420, 40))
        behind = waterline
    _junk(canvas)
    _swells(canvas, behind, max(SWELLS))
    canvas.tint("#081d2b", 0.4 * spot(210, 950, 150, 50))
    canvas.add(sky.birds(chance, (1570, 350), (1380, 270), 6, "#0e2634"))
    return canvas
