"""Buttons and the frames that stretch: stadiums, notched plates, the well and the veil."""

import dataclasses

import atlas
from interface.materials import GEM, GLASS, GLINT, GOLD, METAL, blurred, shadow, sprite
from palette import BLACK, BRASS, BRASS_LIGHT, GLOW, NIGHT, PANEL_BOTTOM, PANEL_TOP, SHADOW, WHITE
from svg import around, at, clip, disc, edge, group, line, linear, mask, mirrored, radial, ring
from svg import box, shape, url

# A nine-slice's stretched middle is this wide, and lies where nothing changes along it.
MIDDLE = 8
# Downwards it carries a gradient, which needs a pixel for each of its steps.
GRADED_MIDDLE = 24


def _outline(width, height, radius, inset=0, notched=False):
    """Path data of a box whose corners are rounded off, or bitten out if `notched`."""
    left, top, right, bottom = inset, inset, width - inset, height - inset
    arc = f"A{radius} {radius} 0 0 {int(not notched)}"
    return (
        f"M{left + radius} {top}H{right - radius}{arc} {right} {top + radius}"
        f"V{bottom - radius}{arc} {right - radius} {bottom}"
        f"H{left + radius}{arc} {left} {bottom - radius}"
        f"V{top + radius}{arc} {left + radius} {top}Z"
    )


def _stadium(width, height, inset=0):
    return _outline(width, height, height / 2 - inset, inset)


def _notched(width, height, notch, inset=0):
    return _outline(width, height, notch, inset, notched=True)


def _button(width, height, bright):
    outline = _stadium(width, height)
    inlay = edge(GLINT, 1.1, 0.65) if bright else edge(BRASS, 1, 0.24)
    return (
        shadow(outline)
        + shape(outline, GOLD if bright else GLASS, **edge(METAL, 2))
        + shape(_stadium(width, height, 5), "none", **inlay)
    )


def _round_button(bright):
    return sprite(_button(78, 78, bright), (78, 78), 2.5)


def _big_button():
    halo = radial("halo", [(0.6, GLOW, 0.5), (0.72, GLOW, 0.2), (0.86, GLOW, 0.05), (1, GLOW, 0)])
    dome = radial("dome", [(0, "#fff3c8"), (0.55, "#f3cd78"), (1, "#d69a38")], cy=0.2, r=0.85)
    drawing = (
        disc(0, 0, 136, url("halo"))
        + blurred(disc(0, 7, 86, SHADOW), 6, 0.55)
        + disc(0, 0, 87, METAL, **edge("#6d4c1a", 1, 0.7))
        + disc(0, 0, 83, GEM, **edge("#0a382f", 1.2))
        + around(disc(78, 0, 1.5, BRASS_LIGHT), 40, 4.5)
        + around(shape("M72 0L78 -4L84 0L78 4Z", BRASS_LIGHT), 4)
        + disc(0, 0, 74, "#0a382f")
        + disc(0, 0, 72, url("dome"), **edge(METAL, 2.4))
        + ring(0, 0, 66, GLINT, 1.3, opacity=0.7)
    )
    return sprite(halo + dome + at(drawing, 88, 88), (176, 176))


def _sideways(draw, height, cap):
    """A frame that stretches sideways only, from `draw(width, height)`."""
    size = (2 * cap + MIDDLE, height)
    return sprite(draw(*size), size, caps=(cap, 0))


def _both_ways(draw, cap):
    """A frame that stretches both ways, from `draw(width, height, cap)`."""
    size = (2 * cap + MIDDLE, 2 * cap + GRADED_MIDDLE)
    return sprite(draw(*size, cap), size, caps=(cap, cap))


def _pill(width, height):
    outline = _stadium(width, height)
    return shadow(outline, opacity=0.35) + shape(outline, GLASS, **edge(METAL, 1.5, 0.7))


def _sunken(outline, opacity):
    """A dark hollow, shaded under its upper edge."""
    shade = at(blurred(shape(outline, "none", **edge(BLACK, 4)), 2, 0.35), 0, 1.5)
    return (
        clip("hollow", shape(outline, BLACK))
        + shape(outline, "#06131f", opacity=opacity)
        + group(shade, clip_path=url("hollow"))
    )


def _well():
    cap = 22
    size = (2 * cap + MIDDLE,) * 2
    rim = shape(_outline(*size, 17.5, 0.5), "none", **edge(BRASS, 1, 0.26))
    return sprite(_sunken(_outline(*size, 18), 0.58) + rim, size, caps=(cap, cap))


def _plate(width, height):
    outline = _notched(width, height, 14)
    return (
        shadow(outline, drop=4)
        + shape(outline, "#0e2536")
        + shape(outline, GLASS, **edge(METAL, 2))
        + shape(_notched(width, height, 13, 7), "none", **edge(BRASS, 1, 0.3))
    )


def _stretched_paints(height, cap):
    """Glass and brass that change only down the middle slice, and so grade evenly at any height."""
    middle = (0, cap, 0, height - cap)
    glass = linear("tall_glass", [(0, PANEL_TOP), (1, PANEL_BOTTOM)], middle, absolute=True)
    return glass + linear("tall_metal", [(0, "#f3dca4"), (1, "#b08947")], middle, absolute=True)


def _card(width, height, cap):
    outline = _notched(width, height, 16)
    return (
        _stretched_paints(height, cap)
        + shadow(outline, drop=9, deviation=11)
        + shape(outline, url("tall_glass"), fill_opacity=0.97, **edge(url("tall_metal"), 1.8, 0.9))
        + shape(_notched(width, height, 15, 8), "none", **edge(BRASS, 1, 0.24))
    )


def _panel_corner():
    """A key fret and a jade stud in the top left corner, symmetrical about its diagonal."""
    half = (
        line("M36 36V20H62V32H48V26H55", BRASS, 1.5)
        + line("M62 20H76", BRASS, 1.5)
        + disc(81, 20, 1.7, BRASS)
    )
    stud = shape("M36 29L43 36L36 43L29 36Z", GEM, **edge(BRASS_LIGHT, 1.4))
    return half + group(half, transform="matrix(0 1 1 0 0 0)") + stud


def _panel(width, height, cap):
    outline = _notched(width, height, 22)
    top_corners = mirrored(_panel_corner(), width / 2)
    return (
        _stretched_paints(height, cap)
        + shadow(outline, drop=14, deviation=20, opacity=0.75)
        + shape(outline, "none", **edge("#07121d", 7))
        + shape(outline, url("tall_glass"), **edge(url("tall_metal"), 3.6))
        + shape(_notched(width, height, 20, 10), "none", **edge(BRASS, 1.2, 0.5))
        + group(top_corners + at(top_corners, width, height, turn=180), opacity=0.85)
    )


def _veil():
    """A patch of night with a lit hole in it. The game continues the night around it."""
    size, hole = 144, 48
    light = [(0.75, GLOW, 0.6), (0.82, GLOW, 0.24), (0.9, GLOW, 0.06), (0.98, GLOW, 0)]
    night = box(-size / 2, -size / 2, size, size, 0, NIGHT) + disc(0, 0, 64, url("light"))
    drawing = (
        radial("light", light)
        + mask(
            "holed", box(-size, -size, 2 * size, 2 * size, 0, WHITE) + disc(0, 0, hole + 1, BLACK)
        )
        + group(night, mask=url("holed"))
        + ring(0, 0, hole + 1, BRASS_LIGHT, 2)
    )
    veil = atlas.draw(at(drawing, hole, hole), (2 * hole, 2 * hole), 2, margin=size / 2 - hole)
    cap = (size // 2 - 1) * veil.density
    return dataclasses.replace(veil, border=(cap, 0, cap, 0), extruded=True)


def sprites():
    return {
        "button_dark": _round_button(bright=False),
        "button_bright": _round_button(bright=True),
        "button_big": _big_button(),
        "pill": _sideways(_pill, 68, cap=34),
        "bar_bright": _sideways(lambda *size: _button(*size, bright=True), 88, cap=44),
        "bar_dark": _sideways(lambda *size: _button(*size, bright=False), 88, cap=44),
        "plate": _sideways(_plate, 84, cap=26),
        "card": _both_ways(_card, cap=44),
        "panel": _both_ways(_panel, cap=86),
        "well": _well(),
        "veil": _veil(),
    }
