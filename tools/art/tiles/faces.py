"""The 42 designs by name, and the lettered ones: characters, winds and dragons.

All designs are drawn in half design pixels, on a face of 86 x 114.
"""

from palette import BLUE, GREEN, INK, RED
from svg import box, edge, shape
from tiles import bamboo, circles, flowers, seasons
from tiles.lettering import character, index


def _characters():
    myriad = character("萬", 44, 81, 52, RED, 0.6, 1.12)
    return [
        character(numeral, 47, 34, 43, INK, 1.1, 1.1) + myriad + index(str(number), BLUE)
        for number, numeral in enumerate("一二三四伍六七八九", 1)
    ]


def _winds():
    return [
        character(glyph, 43.5, 63, 67, INK, 1.2) + index(initial, RED)
        for glyph, initial in zip("東南西北", "ESWN")
    ]


def _white_dragon():
    studs = "".join(box(x, y, 5.5, 5.5, 0.8, BLUE) for x in (22, 58.5) for y in (24, 84.5))
    return (
        box(15, 17, 56, 80, 4, "none", **edge(BLUE, 4))
        + shape("M31 25H55V33H63V81H55V89H31V81H23V33H31Z", "none", **edge(BLUE, 1.8))
        + studs
    )


def _dragons():
    red = character("中", 43, 57, 82, RED, 2.2, 0.95)
    green = character("發", 43, 57, 70, GREEN, 0.9)
    return [red, green, _white_dragon()]


def designs():
    families = {
        "circle": circles.designs(),
        "bamboo": bamboo.designs(),
        "characters": _characters(),
        "wind": _winds(),
        "dragon": _dragons(),
        "flower": flowers.designs(),
        "season": seasons.designs(),
    }
    return {
        f"{family}{number}": design
        for family, members in families.items()
        for number, design in enumerate(members, 1)
    }
