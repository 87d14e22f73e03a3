"""The four seasons. Any two match, so all share one mark: an arched window on a blue sill."""

from palette import BLACK, GREEN, INK, IVORY, LEAF, RED, WHITE
from svg import around, at, bezier, box, brush, clip, disc, edge, group, leaf, line, linear
from svg import oval, polar, polyline, shape, url
from tiles.lettering import character

ARCH = "M9 85V42A34 34 0 0 1 77 42V85Z"
FRAME = "#20386a"


def _framed(glyph, zenith, horizon, view):
    sky, window = f"sky{ord(glyph)}", f"window{ord(glyph)}"
    stud = shape("M0 -6.5L5.5 0L0 6.5L-5.5 0Z", "#f0cb72") + disc(0, 0, 1.5, FRAME)
    return (
        linear(sky, [(0, zenith), (1, horizon)])
        + clip(window, shape(ARCH, BLACK))
        + shape(ARCH, url(sky))
        + group(view, clip_path=url(window))
        + shape(ARCH, "none", **edge(FRAME, 2.2))
        + box(7.9, 83, 70.2, 24, 3, FRAME)
        + at(stud, 20, 95)
        + at(stud, 66, 95)
        + character(glyph, 43, 95, 20, "#fff6e0", 0.35)
    )


def _willow_twig(x, bottom):
    curve = (x + 14, 6, x + 2, 16, x, bottom * 0.6, x, bottom)
    leaves = "".join(
        leaf(*bezier(curve, i / 9), 9, 122 if i % 2 else 58, 3.2, GREEN if i % 3 else LEAF, 0.5)
        for i in range(2, 10)
    )
    return brush(curve, 1, GREEN, 0.5, 1, 0.6) + leaves


def _swallow():
    wings = "M-2 -2C-2 -12 6 -19 17 -21C10 -14 8 -7 6 0ZM-3 2C-6 9 -4 17 1 22C1 14 4 8 5 2Z"
    tail_and_beak = "M6 -1L25 -1L13 3L22 11L6 4ZM-12 -1.4l-4 1.4l4 1.4Z"
    return (
        shape(wings + tail_and_beak, INK)
        + oval(0, 1, 10, 4, INK)
        + disc(-9, 0, 3.7, INK)
        + oval(-2, 3, 6, 1.7, IVORY)
        + disc(-9, 2, 1.8, RED)
    )


def _spring():
    return (
        shape("M5 76Q24 60 44 73T82 68V90H5Z", "#a5cf8e")
        + shape("M5 82Q40 70 82 80V90H5Z", "#62a86a")
        + "".join(_willow_twig(*twig) for twig in ((15, 62), (23, 52), (32, 38)))
        + at(_swallow(), 53, 47, 0.92, 14)
    )


def _summer():
    pairs = ((82, 25, "#e0688a"), (55, 28, "#ea89a2"), (27, 30, "#f4aebe"), (0, 33, "#fbd3d9"))
    lotus = "".join(
        leaf(41, 65, length, angle, 13, colour, 0, 0.55, **edge("#b02c58", 0.8))
        for spread, length, colour in pairs
        for angle in (-90 - spread, -90 + spread)
    )
    return (
        disc(59, 28, 9, "#e8602f")
        + box(5, 68, 80, 20, 0, "#6cb7bb")
        + line("M14 80h10M50 81h16", IVORY, 1)
        + line("M41 62V85", GREEN, 2)
        + oval(22, 72, 15, 5, GREEN)
        + oval(64, 74, 13, 4.4, "#2c8a62")
        + lotus
    )


def _maple_leaf(colour):
    lobes = ((26, -90), (23, -132), (23, -48), (18, -175), (18, -5), (10, 145), (10, 35))
    blade = "".join(leaf(0, 0, size, angle, size * 0.42, colour, 0, 0.5) for size, angle in lobes)
    veins = "".join(polyline([(0, 0), polar(size * 0.7, angle)]) for size, angle in lobes[:5])
    return blade + line(veins, "#ffd9a0", 0.7) + line("M0 0Q0 9 3 14", "#7a2a16", 1.5)


def _autumn():
    return (
        shape("M5 78Q20 60 38 74Q58 58 82 76V90H5Z", "#dd9c52")
        + shape("M5 84Q45 70 82 84V90H5Z", "#a85a2c")
        + at(_maple_leaf("#c2361f"), 42, 49, 1.15, -14)
        + at(_maple_leaf("#d9661c"), 66, 68, 0.42, 40)
    )


def _winter():
    arm = line("M0 0V-21M-5.5 -17L0 -12L5.5 -17M-3 -8.5L0 -6L3 -8.5", WHITE, 2.2)
    flakes = ((16, 42), (70, 44), (19, 56), (66, 58), (60, 20), (26, 21))
    return (
        shape("M5 82L24 63L36 74L56 59L82 80V90H5Z", "#f5f9ff")
        + shape("M24 63L27 74L22 85H44ZM56 59L58 72L54 85H82V80Z", "#bcd2e8")
        + at(around(arm, 6), 43, 38)
        + "".join(disc(*flake, 1.4, WHITE) for flake in flakes)
    )


def designs():
    return [
        _framed("春", "#d3ead6", "#f6f4d2", _spring()),
        _framed("夏", "#bfe3e6", "#fdf0cf", _summer()),
        _framed("秋", "#f7cf83", "#fdeec9", _autumn()),
        _framed("冬", "#3f6fa8", "#9dc0df", _winter()),
    ]
