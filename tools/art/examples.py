"""The tutorial's two pictures, which teach a rule each without words."""

import atlas
from interface.materials import GEM, blurred, sprite
from palette import BRASS, CREAM, SHADOW, WHITE
from svg import at, box, disc, edge, line, linear, mirrored, url
from tiles import body, faces

FREE = "#7fdcb4"


def _badge(fill, sign):
    return (
        blurred(disc(0, 3, 23, SHADOW), 3, 0.6)
        + disc(0, 0, 22, fill, **edge(CREAM, 2.4))
        + line(sign, WHITE, 5)
    )


def _tick():
    return _badge(GEM, "M-10 1L-3 8L10 -7")


def _cross():
    coral = linear("coral", [(0, "#e4604c"), (1, "#a8221f")])
    return coral + _badge(url("coral"), "M-8 -8L8 8M8 -8L-8 8")


def _layer(tiles, raised=False):
    """Tiles given as (design, x, y, free), in the game's passes. Blocked ones are dimmed."""
    shadows = "".join(at(body.layer_shadow(), x, y) for _, x, y, _ in tiles) if raised else ""
    sides = "".join(at(body.side(), x, y) for _, x, y, _ in tiles)
    dimming = box(0, 0, *body.FACE, body.CORNER, "#1d3446", opacity=0.28)
    tops = (at(body.face(art) + ("" if free else dimming), x, y) for art, x, y, free in tiles)
    return shadows + sides + "".join(tops)


def _row(designs):
    """Three in a row: the ends can slide out, and the middle one is hemmed in."""
    names = ("bamboo3", "characters5", "circle4")
    return _layer([(designs[name], i * body.PITCH[0], 0, i != 1) for i, name in enumerate(names)])


def _stack(designs):
    """One tile across two: it is free, and they are covered although their outer sides are open."""
    below = [(designs["circle2"], 0, 0, False), (designs["bamboo2"], body.PITCH[0], 0, False)]
    return _layer(below) + _layer([(designs["dragon1"], 18.5, -17, True)], raised=True)


def _selectable(designs):
    scale, top, foot = 2.3, 62, 204
    way_out = line("M172 0H202M191 -11L202 0L191 11", FREE, 4.5)
    return (
        at(_row(designs), 50, top, scale)
        + at(mirrored(way_out), 205, top + 66)
        + "".join(at(mark, x, foot) for mark, x in ((_tick(), 99), (_cross(), 198), (_tick(), 297)))
        + at(_stack(designs), 530, top, scale)
        + at(_cross(), 570, foot)
        + at(_cross(), 688, foot)
        + at(_tick(), 668, 26)
    )


def _family(designs, family, tint):
    """The four tiles of a family on one tray, all tied to one tick."""
    pitch, scale = 86, 1.68
    places = [(number - 1.5) * pitch for number in range(4)]
    tiles = "".join(
        at(body.whole(designs[f"{family}{number}"]), x, 74, scale)
        for number, x in enumerate(places, 1)
    )
    outer, inner = places[3] - 4, places[2] - 4
    ties = mirrored(
        line(f"M{outer} 140V152Q{outer} 166 {outer - 14} 166H0M{inner} 140V166", BRASS, 2.4)
    )
    tray = box(-183, 1, 366, 198, 18, tint, fill_opacity=0.13, **edge(tint, 1.6, 0.6))
    return tray + tiles + ties + at(_tick(), 0, 166)


def _families(designs):
    flowers = at(_family(designs, "flower", "#f08fae"), 184)
    return flowers + at(_family(designs, "season", "#8fbcf0"), 576)


def bake(assets):
    designs = faces.designs()
    pictures = {
        "selectableExample": (_selectable(designs), (760, 230)),
        "flowersSeasonsExample": (_families(designs), (760, 200)),
    }
    for name, (drawing, size) in pictures.items():
        atlas.save_picture(assets, name, sprite(body.DEFINITIONS + drawing, size))
