"""Glows, rules and other small marks. The white ones are for the game to tint."""

import math

from interface.materials import FADING_RULE, GOLD, blurred, centred, spark, sprite
from palette import BRASS, BRASS_LIGHT, WHITE
from svg import around, at, box, disc, edge, group, linear, mask, polar, polyline, radial, ring
from svg import shape, url


def _falloff(radius):
    """A white disc that fades like a bell curve, to leave no visible rim."""
    stops = [(step / 16, WHITE, math.cos(step / 32 * math.pi) ** 2.4) for step in range(17)]
    return radial("falloff", stops) + disc(0, 0, radius, url("falloff"))


def _rays():
    def ray(length, spread, opacity):
        wedge = polyline([(0, 0), polar(length, -spread), polar(length, spread)])
        return shape(wedge, WHITE, opacity=opacity)

    fade = radial("fade", [(0, WHITE), (0.35, WHITE, 0.75), (0.7, WHITE, 0.24), (1, WHITE, 0)])
    burst = around(ray(170, 5.5, 1), 12) + around(ray(170, 2.4, 0.6), 12, 15)
    reach = mask("reach", disc(0, 0, 160, url("fade")))
    return fade + reach + group(blurred(burst, 2), mask=url("reach")) + _falloff(70)


def _half_rule():
    fading = linear("half_rule", [(0, BRASS, 0.9), (1, BRASS, 0)], (0, 0, 1, 0))
    return fading + box(0, 0.25, 230, 1.5, 0, url("half_rule"))


def _diamond(fill):
    return at(box(-5, -5, 10, 10, 1.5, fill, **edge(WHITE, 1.4)), turn=45)


def _star():
    points = [polar(8.8 if step % 2 else 18.5, step * 36 - 90, 0, 1.5) for step in range(10)]
    return shape(polyline(points) + "Z", GOLD, **edge(GOLD, 2))


def _preloader():
    """Two comets of beads that chase each other round a spark."""
    beads = "".join(
        disc(*polar(40, step * 20), 2 + step * 0.55, BRASS_LIGHT, opacity=0.2 + 0.8 * step / 7)
        for step in range(8)
    )
    return around(beads, 2) + ring(0, 0, 27, BRASS, 1.2, opacity=0.45) + spark(0, 0, 16, BRASS)


def sprites():
    return {
        "glow": centred(_falloff(64), (128, 128), 1),
        "rays": centred(_rays(), (320, 320), 1),
        "rule": sprite(box(0, 0.25, 400, 1.5, 0, FADING_RULE), (400, 2)),
        "rule_half": sprite(_half_rule(), (230, 2)),
        "spark": centred(spark(0, 0, 10, WHITE), (20, 20), 4),
        "diamond_full": centred(_diamond(WHITE), (16, 16), 3),
        "diamond_empty": centred(_diamond("none"), (16, 16), 3),
        "star": centred(_star(), (38, 38)),
        "preloader": centred(_preloader(), (96, 96)),
    }
