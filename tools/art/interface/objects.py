"""The things that the interface shows: coins, the padlock and the tutorial's hand."""

from interface.materials import ENGRAVING, GEM, GLINT, GOLD, METAL, blurred, centred, shadow
from interface.materials import spark, sprite
from palette import BLACK, BRASS_LIGHT, SHADOW, WHITE
from svg import around, at, box, clip, disc, edge, group, line, linear, mirrored, ring, shape, url
from tiles.lettering import character

COIN_EDGE = "#7d5518"
COIN_HOLE = "#1b2a30"
OUTLINE = "#3d2a10"


def _coin():
    return (
        disc(0, 1, 23, COIN_EDGE)
        + disc(0, -0.8, 23, GOLD)
        + at(
            ring(0, 0.8, 18.6, GLINT, 1, opacity=0.6)
            + ring(0, 0, 18.6, ENGRAVING, 1.6)
            + box(-6.2, -6.2, 12.4, 12.4, 1.4, COIN_HOLE, **edge(ENGRAVING, 2.2))
            + around(disc(12.8, 0, 1.8, ENGRAVING), 4),
            y=-0.8,
        )
    )


def _inscription(colour):
    """A wish for luck and gain, read down and then from the right, as on old cash."""
    places = ((0, -36), (0, 36), (36, 0), (-36, 0))
    return "".join(character(glyph, *place, 27, colour, 1) for glyph, place in zip("大吉大利", places))


def _big_coin():
    field = linear("field", [(0, "#d9a244"), (1, "#f6d68a")])
    obverse = (
        disc(0, 0, 67, GOLD, **edge(METAL, 2))
        + around(disc(61, 0.5, 1.7, ENGRAVING), 44)
        + ring(0, 1.2, 55, GLINT, 1.6, opacity=0.8)
        + disc(0, 0, 55, url("field"), **edge(ENGRAVING, 2))
        + at(_inscription(GLINT), 0.5, 1.2, opacity=0.8)
        + _inscription("#8a5a14")
        + around(spark(40, 0, 5, ENGRAVING), 4, 45)
        + box(-18, -18, 36, 36, 4, GOLD, **edge(ENGRAVING, 1.6))
        + box(-12.5, -12.5, 25, 25, 2, COIN_HOLE, **edge(COIN_EDGE, 2))
    )
    return (
        field
        + blurred(disc(0, 7, 66, SHADOW), 4, 0.5)
        + disc(0, 2.5, 67.5, COIN_EDGE)
        + at(obverse, y=-2)
        + spark(-44, -50, 13, WHITE)
    )


def _lock():
    shackle = "M-33 -6V-38A33 33 0 0 1 33 -38V-6"
    case = "M-48 -16H48Q49 -3 63 -2V64Q49 65 48 78H-48Q-49 65 -63 64V-2Q-49 -3 -48 -16Z"
    inlay = "M-41 -6H41Q44 4 53 7V55Q44 58 41 68H-41Q-44 58 -53 55V7Q-44 4 -41 -6Z"
    keyhole = "M-3.6 30A7.5 7.5 0 1 1 3.6 30L6 45H-6Z"
    fret = line("M26 31H34V17H45V45H34V38H39V24", BRASS_LIGHT, 1.6, opacity=0.85)
    return (
        at(blurred(line(shackle, SHADOW, 17) + shape(case, SHADOW), 6, 0.6), y=7)
        + line(shackle, OUTLINE, 18)
        + line(shackle, METAL, 15.5)
        + line("M-36 -24V-38A36 36 0 0 1 8 -73", GLINT, 2.6, opacity=0.85)
        + line("M-28 -20V-38A28 28 0 0 1 28 -38V-20", COIN_EDGE, 2.4, opacity=0.45)
        + mirrored(box(21, -24, 24, 10, 3, METAL, **edge(OUTLINE, 1.2)))
        + shape(case, METAL, **edge(OUTLINE, 1.4))
        + line("M-45 -13.4H45", GLINT, 1.6, opacity=0.9)
        + shape(inlay, GEM, **edge("#0a382f", 2))
        + shape("M-40 -5H40Q43 5 52 8V14Q0 16 -52 36V8Q-43 5 -40 -5Z", WHITE, opacity=0.1)
        + mirrored(fret)
        + blurred(disc(0, 34, 25, SHADOW), 2, 0.5)
        + disc(0, 31, 25, GOLD, **edge(COIN_EDGE, 1.4))
        + ring(0, 31, 21, ENGRAVING, 1.1)
        + at(shape(keyhole, GLINT), y=1.2)
        + shape(keyhole, "#1f180c")
    )


def _hand():
    """A right hand seen from the back. The fingertip is at (50, 0)."""
    skin = linear("skin", [(0, "#fffffb"), (0.55, "#fbf3de"), (1, "#ecdcb6")], (0, 0, 0.6, 1))
    outline = (
        "M41.5 10C41.5 -1.5 58 -1.5 58 10L58.8 43C61 37 72.5 38 73 47.5"
        "C76 42.5 86 44.5 86.2 53.5C90 49.5 98.5 52 98.5 61V79C98.5 93 92 101 90 113H49"
        "C47 103 39 98 33 90C27 82 23 74 17 68C11 61 20 53 28 59C33 63 36 69 41 73Z"
    )
    shade = line("M57 8V46M98 58V80C98 93 92 101 90 113H49", "#c9b282", 8)
    creases = "M58.8 43V60M73 47.5V62M86.2 53.5V65M41 73Q42 78 44 81"
    nail = box(45.4, 5, 8.8, 11, 4.2, "#fdeee0", **edge("#c9b282", 0.9))
    cuff = "M48 110H91Q94 110 94 113V126Q94 129 91 129H48Q45 129 45 126V113Q45 110 48 110Z"
    return (
        skin
        + clip("on_hand", shape(outline, BLACK))
        + shadow(outline + cuff, drop=6, opacity=0.6)
        + shape(outline, url("skin"))
        + group(blurred(shade, 2.5, 0.6), clip_path=url("on_hand"))
        + nail
        + line("M46 31Q50 32.5 54 31M46.5 35Q50 36 53.5 35", "#c9b282", 1)
        + line(creases, OUTLINE, 1.8)
        + shape(outline, "none", **edge(OUTLINE, 2.6))
        + shape(cuff, GEM, **edge(OUTLINE, 2.6))
        + line("M48 114H91", BRASS_LIGHT, 1.8)
        + spark(69.5, 121.5, 5, BRASS_LIGHT)
    )


def sprites():
    return {
        "coin": centred(_coin(), (48, 48), 2.5),
        "coin_big": centred(_big_coin(), (140, 140)),
        "lock": centred(_lock(), (130, 160)),
        "hand": sprite(_hand(), (100, 130)),
    }
