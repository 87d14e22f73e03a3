"""Buildings, as SVG. Each stands on the origin and is placed with `svg.at`."""

from typing import NamedTuple

import numpy as np

import palette
import svg

from .layers import FLAME

EMBER = "#c9772f"


class Finish(NamedTuple):
    timber: str
    tiles: str
    wall: str


def roof(y, reach, height, ridge, finish):
    """A tiled roof with upswept eaves at `y`. Its ridge runs `ridge` to either side."""
    lift, top = 0.13 * min(reach, 2.6 * height), y - height
    hip = f"{ridge + (reach - ridge) * 0.3} {y - height * 0.12}"
    eave = f"M{reach} {y - lift * 1.3}Q{reach - lift} {y + 1} {reach - lift * 4} {y + 1}H-0.3"
    slope = svg.shape(f"{eave}V{top}H{ridge}Q{hip} {reach} {y - lift * 1.3}Z", finish.tiles)
    ribs = "".join(
        f"M{t * ridge} {top}Q{t * (ridge * 0.75 + reach * 0.2)} {y - height * 0.25} "
        f"{t * reach * 0.9} {y - lift * 0.3 * t**6}"
        for t in np.linspace(0, 1, int(reach / 4) + 2)
    )
    beams = f"{eave}M0 {top}H{ridge}Q{hip} {reach} {y - lift * 1.3}l1.5 -2.5"
    if ridge > 4:
        beams += f"M{ridge - 4} {top}q6 0 6 -5"
    tiling = svg.line(ribs, finish.timber, 0.9, opacity=0.5) + svg.line(beams, finish.timber, 2.2)
    rafters = svg.shape(f"M0 {y}H{reach - lift * 2}l{-lift * 2} 6H0Z", finish.timber)
    return svg.mirrored(rafters + slope + tiling)


def window(x, y, width, height, glow, finish):
    """A latticed paper window with its top left at (x, y)."""
    bars = "".join(f"M{x + u} {y}v{height}" for u in np.linspace(0, width, int(width / 3.4) + 1))
    bars += "".join(f"M{x} {y + height * v}h{width}" for v in (0, 0.22, 0.78, 1))
    return svg.box(x, y, width, height, 0, glow) + svg.line(bars, finish.timber, 0.7)


def railing(left, right, y, height, colour):
    posts = "".join(
        f"M{x} {y}v{-height}" for x in np.linspace(left, right, int((right - left) / 4.5))
    )
    rails = "".join(f"M{left} {y - height * up}H{right}" for up in (0, 0.7, 1))
    return svg.line(posts, colour, 0.9) + svg.line(rails, colour, 1.4)


def lantern(x, y, size=4.5):
    """A red paper lantern that hangs from (x, y)."""
    paper = svg.oval(0, 2, 1, 1.1, "#d9532f") + svg.oval(0, 2, 0.72, 0.95, "#f58a43")
    caps = svg.line("M0 0V0.9M0 3.1V4.2", "#2a1512", 0.16)
    caps += svg.line("M-0.35 0.92h0.7M-0.35 3.1h0.7", "#2a1512", 0.25)
    return svg.at(paper + svg.oval(0, 2.05, 0.38, 0.65, FLAME) + caps, x, y, size)


def storey(chance, floor, reach, height, finish, lit=0.6):
    """A timber-framed wall with a window in each bay, of which the share `lit` glow."""
    markup = svg.box(-reach, floor - height, 2 * reach, height, 0, finish.wall)
    posts = np.linspace(-reach, reach, max(2, round(reach / 10) + 1))
    for left, right in zip(posts, posts[1:]):
        glow = palette.mix(EMBER, FLAME, chance.random()) if chance.random() < lit else finish.tiles
        markup += window(
            left + 4.5, floor - height * 0.7, right - left - 9, height * 0.45, glow, finish
        )
    markup += svg.box(
        -reach, floor - height, 2 * reach, height * 0.3, 0, finish.timber, opacity=0.6
    )
    return markup + svg.line("".join(f"M{x} {floor}v{-height}" for x in posts), finish.timber, 2)


def _finial(y, height, colour):
    beads = (svg.oval(0, y - height * up, 4 - 3.4 * up, 1.5, colour) for up in (0.15, 0.35, 0.55))
    return svg.line(f"M0 {y}v{-height}", colour, 1.5) + "".join(beads)


def plinth(reach, height, finish):
    """A balustraded terrace below the origin."""
    stone = svg.shape(f"M{-reach} 0H{reach}l4 {height}H{-reach - 4}Z", finish.tiles)
    courses = "".join(f"M{-reach} {y}H{reach}" for y in range(5, height, 5))
    joints = svg.line(courses, finish.timber, 0.7, opacity=0.5, stroke_dasharray="13 2 7 3")
    return stone + joints + railing(-reach, reach, 0, 8, finish.timber)


def pagoda(chance, storeys, finish):
    markup = ""
    for level in range(storeys):
        floor, reach = -33 * level, 24 - 13 * level / storeys
        markup += storey(chance, floor, reach, 25, finish, lit=0.85)
        markup += railing(-reach - 4, reach + 4, floor, 5, finish.timber)
        height, ridge = (20, 1) if level == storeys - 1 else (10, reach - 3)
        markup += roof(floor - 24, reach + 19, height, ridge, finish)
    return markup + _finial(-33 * storeys - 10, 26, finish.timber)


def hall(chance, reach, storeys, finish, lit=0.6):
    """A house or temple hall with a balcony on every floor and lanterns under its eaves."""
    markup = ""
    for level in range(storeys):
        floor, half = -46 * level, reach - 6 * level
        markup += storey(chance, floor, half, 36, finish, lit)
        markup += railing(-half - 6, half + 6, floor, 9, finish.timber)
        height, ridge = (28, half * 0.66) if level == storeys - 1 else (13, half - 6)
        markup += roof(floor - 35, half + 22, height, ridge, finish)
        markup += "".join(
            lantern(side * (half + 9), floor - 33, 3.6) for side in (-1, 1) if chance.random() < lit
        )
    return markup


def pavilion(finish):
    """An open summer house with a double roof and one lantern."""
    posts = svg.line("M15 0V-52M38 0V-52", finish.wall, 3.6)
    frieze = svg.line("M0 -43H38M38 -34L29 -43M15 -36L8 -43M15 -36L22 -43", finish.wall, 1.5)
    frame = svg.mirrored(posts + frieze + railing(15, 42, 0, 12, finish.timber))
    lower = roof(-52, 66, 18, 22, finish) + svg.box(-20, -82, 40, 12, 0, finish.wall)
    upper = roof(-82, 45, 28, 1, finish) + _finial(-109, 14, finish.timber)
    floor = svg.shape("M-46 0H46v5h5v9H-51v-9h5Z", finish.tiles)
    return floor + frame + lantern(0, -46, 5.5) + lower + upper


def stone_lantern(colour):
    foot = "M-0.3 0H21v-6l-9 -5Q6 -30 8 -48l11 -6v-5H-0.3Z"
    cap = "M-0.3 -80H14Q28 -80 33 -89Q16 -88 5 -103q5 -6 -5.3 -14Z"
    chamber = svg.box(0, -81, 10, 23, 0, FLAME) + svg.line("M11.5 -59V-80", colour, 4)
    bars = svg.line("M0 -59V-80M0 -74H11", colour, 1.1)
    return svg.mirrored(chamber + bars + svg.shape(foot + cap, colour))
