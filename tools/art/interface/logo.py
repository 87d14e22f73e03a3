"""The game's name in gold under a fan of five tiles."""

from interface.materials import FADING_RULE, GLINT, blurred, spark, sprite
from palette import BRASS, BRASS_LIGHT, NIGHT, SHADOW
from svg import at, box, disc, edge, linear, mirrored, oval, polar, radial, text, url
from tiles import body, faces

SIZE = (860, 500)

# Each tile's face and place in the fan, from the back to the front.
FAN = (("circle1", -2), ("season2", 2), ("flower1", -1), ("dragon1", 1), ("bamboo1", 0))


def _fan():
    designs = faces.designs()
    radius, spread, scale = 660, 10.2, 2.6
    drawing = body.DEFINITIONS
    for name, place in FAN:
        tile = at(body.whole(designs[name]), scale=1 - 0.06 * abs(place))
        x, y = polar(radius, place * spread - 90, 4, radius + 84)
        drawing += at(tile, x, y, scale, place * spread)
    return drawing


def _name():
    def lettered(fill, **attributes):
        return text("Brimlow", 0, 444, 206, fill, "Vollkorn", 600, **attributes)

    gilt = [(0.2, "#fffdf0"), (0.5, "#fbe7ae"), (0.8, "#e3b45c")]
    return (
        linear("gilt", gilt, (0, 250, 0, 490), absolute=True)
        + at(blurred(lettered(SHADOW, **edge(SHADOW, 6)), 7, 0.7), y=9)
        + "".join(at(lettered("#7d5518", **edge("#6b4614", 2)), y=depth) for depth in (4, 2, 0))
        + at(lettered("#fffdf0"), y=-0.8)
        + at(lettered(url("gilt")), y=0.4)
    )


def _genre():
    def lettered(fill):
        return text("MAHJONG", 0, 275, 50, fill, "Vollkorn", 600, gap=22)

    fading = linear("outwards", [(0, BRASS, 0.9), (1, BRASS, 0)], (0, 0, 1, 0))
    wing = box(244, 257, 160, 2, 0, url("outwards")) + spark(232, 258, 9, BRASS)
    return (
        fading + at(blurred(lettered(SHADOW), 4, 0.8), y=3) + lettered("#efd293") + mirrored(wing)
    )


def picture():
    dusk = radial("dusk", [(0, NIGHT, 0.55), (0.45, NIGHT, 0.42), (0.8, NIGHT, 0.1), (1, NIGHT, 0)])
    rule = box(-400, 481, 800, 2.4, 0, FADING_RULE) + mirrored(disc(34, 482.2, 3.2, BRASS))
    drawing = (
        dusk
        + oval(0, 350, 500, 200, url("dusk"))
        + _fan()
        + _genre()
        + _name()
        + rule
        + spark(0, 482.2, 18, BRASS_LIGHT)
        + mirrored(spark(340, 112, 11, GLINT) + spark(368, 152, 5.5, BRASS))
    )
    return sprite(at(drawing, SIZE[0] / 2), SIZE)
