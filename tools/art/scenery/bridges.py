"""Bridges, as SVG."""

import numpy as np

import svg

from .buildings import lantern


def arched(chance, reach, height, arches, finish):
    """A humpbacked stone bridge that stands on the origin. An arch is (x, radius)."""
    across = np.linspace(-1, 1, 8 * (reach // 30) + 1)
    deck = np.c_[across * reach, -height * (0.12 + 0.88 * np.exp(-((across / 0.6) ** 2)))]
    openings = "".join(f"M{x - r} 0a{r} {r} 0 0 1 {2 * r} 0Z" for x, r in arches)
    wall = svg.shape(
        f"{svg.polyline(deck)}V0H{-reach}Z{openings}", finish.wall, clip_rule="evenodd"
    )
    face = _masonry(chance, reach, height, finish)
    face += "".join(_arch_ring(*arch, finish) for arch in arches)
    face += svg.line(svg.polyline(deck + (0, 4)), finish.timber, 5, opacity=0.6)
    stonework = svg.clip("wall", wall) + svg.group(face, clip_path=svg.url("wall"))
    middle = len(deck) // 2
    lamps = "".join(_lamp_post(*deck[middle + step], finish.timber) for step in (-32, -12, 12, 32))
    return stonework + lamps + _parapet(deck, finish.tiles)


def _parapet(deck, colour):
    balusters = svg.line("".join(f"M{x} {y}v-11" for x, y in deck), colour, 2)
    rails = svg.line(svg.polyline(deck - (0, 11)) + svg.polyline(deck - (0, 19)), colour, 3)
    post = svg.line("M0 0v-22", colour, 5) + svg.disc(0, -27, 3.2, colour)
    posts = "".join(svg.at(post, x, y) for x, y in deck[::4])
    return balusters + rails + posts + svg.line(svg.polyline(deck), colour, 6)


def _lamp_post(x, y, colour):
    return svg.line(f"M{x} {y}v-62q0 -8 11 -6", colour, 2) + lantern(x + 11, y - 68, 6)


def _masonry(chance, reach, height, finish):
    blocks = svg.box(-reach, -height, 2 * reach, height, 0, finish.wall)
    for y in range(0, height, 10):
        x = -reach - chance.uniform(0, 20)
        while x < reach:
            length = chance.uniform(17, 32)
            blocks += svg.box(
                x, -y - 9, length - 1.2, 8.8, 1.5, finish.tiles, opacity=chance.uniform(0.15, 0.65)
            )
            x += length
    return blocks


def _arch_ring(x, radius, finish):
    stones = svg.ring(x, 0, radius + 8, finish.tiles, 13, stroke_dasharray="11 1.4")
    return svg.ring(x, 0, radius + 7, finish.timber, 18) + stones


def slung(start, end, sag, count):
    """`count` points along a cord that hangs between two points."""
    along = np.linspace(0, 1, count)
    return np.linspace(start, end, count) + np.outer(4 * along * (1 - along), (0, sag))


def hanging(start, end, sag, colour):
    """A bridge of planks and rope."""
    deck, rope = slung(start, end, sag, 70), slung(start, end, sag + 10, 70) - (0, 24)
    ties = "".join(svg.polyline(ends) for ends in zip(deck, rope))
    planks = svg.line(svg.polyline(deck), colour, 3.4)
    return planks + svg.line(svg.polyline(rope), colour, 1.4) + svg.line(ties, colour, 0.7)
