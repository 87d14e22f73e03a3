"""The writing on the faces: brushed Chinese characters and the small Western index."""

from svg import edge, group, text


def character(glyph, x, y, size, colour, bold=0.8, wide=1):
    """A character centred on (x, y), thickened by `bold` and stretched sideways by `wide`."""
    brushed = text(glyph, 0, size * 0.355, size, colour, "LXGW WenKai", **edge(colour, bold))
    return group(brushed, transform=f"translate({x} {y}) scale({wide} 1)")


def index(label, colour):
    """It stands top left, since higher layers hide a face's right and lower edge."""
    return text(label, 6.5, 21, 19.5, colour, weight=900, anchor="start")
