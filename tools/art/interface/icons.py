"""One family of white line icons for the game to tint, drawn about the origin in 48 x 48."""

from interface.materials import centred
from palette import BLACK, WHITE
from svg import at, box, disc, edge, group, line, mask, mirrored, polar, polyline, ring, shape, url

SIZE = (48, 48)
WEIGHT = 3
HEAVY = 4.2  # Signs of one or two strokes need it to look as strong as the others.

SPEAKER = "M-17 -6H-10L-1 -14V14L-10 6H-17Z"
CHEVRON = "M-5.5 -14L8.5 0L-5.5 14"


def _stroke(path, weight=WEIGHT):
    return line(path, WHITE, weight)


def _circle(x, y, radius):
    return ring(x, y, radius, WHITE, WEIGHT)


def _solid(path, rounding):
    return shape(path, WHITE, **edge(WHITE, rounding))


def _hint():
    bulb = "M-6 8C-6 2 -12 0 -12 -7A12 12 0 0 1 12 -7C12 0 6 2 6 8ZM-5 13.5H5M-2.5 18.5H2.5"
    return _stroke(bulb) + _stroke("M-6 -7A6 6 0 0 1 0 -13", 2)


def _options():
    tooth = ((13.5, -15), (18.5, -9), (18.5, 9), (13.5, 15))
    rim = [polar(radius, step * 45 + angle) for step in range(8) for radius, angle in tooth]
    return _stroke(polyline(rim) + "Z", 2.8) + _circle(0, 0, 5.6)


def _hourglass():
    glass = mirrored(_stroke("M0 -16H11.5M0 16H11.5M8.5 -16C9 -3 2 -4 2 0S9 3 8.5 16", 2.8))
    return glass + shape("M-7 15L0 7.5L7 15Z", WHITE)


def _pairs():
    def tile(x, turn, fill):
        outline = box(-11, -15, 22, 30, 4, fill, **edge(WHITE, 2.7))
        return at(outline + disc(0, 0, 4.2, WHITE), x, 0, turn=turn)

    front = at(box(-14, -18, 28, 36, 7, BLACK), 11, 0, turn=10)
    behind = mask("behind", box(-40, -40, 80, 80, 0, WHITE) + front)
    return behind + group(tile(-11.5, -10, "none"), mask=url("behind")) + tile(11, 10, "none")


def _restart():
    return _stroke("M-15.2 5A16 16 0 1 0 -11.3 -11.3L-16 -6.5M-16 -16V-6.5H-6.5", 3.3)


def _shuffle():
    over = "M-18 10H-14C-3 10 -3 -10 8 -10H17M12 -16L18 -10L12 -4"
    under = "M-18 -10H-14Q-9.5 -10 -6.8 -6.6M0.8 6.6Q3.5 10 8 10H17M12 4L18 10L12 16"
    return _stroke(over + under)


def _video():
    screen = box(-19, -14, 38, 28, 5.5, "none", **edge(WHITE, WEIGHT))
    return screen + _solid("M-4 -5.5L6 0L-4 5.5Z", 2)


def _share():
    nodes = _circle(-13, 0, 5.4) + _circle(10, -12.5, 5.4) + _circle(10, 12.5, 5.4)
    return nodes + _stroke("M-8 -2.7L5 -9.8M-8 2.7L5 9.8")


def _more_games():
    corners = ((-16, -16), (3.5, -16), (-16, 3.5))
    squares = "".join(box(x, y, 12.5, 12.5, 3, "none", **edge(WHITE, WEIGHT)) for x, y in corners)
    return squares + _stroke("M10 3.5V16.5M3.5 10H16.5")


def _lock():
    case = box(-14, -4, 28, 21, 4, "none", **edge(WHITE, WEIGHT))
    return case + _stroke("M-8.5 -4V-10A8.5 8.5 0 0 1 8.5 -10V-4M0 5V10") + disc(0, 4.5, 2.8, WHITE)


def sprites():
    drawings = {
        "hint": _hint(),
        "options": _options(),
        "exit": _stroke("M3 -9V-16H-15V16H3V9M-4 0H19M12 -7L19 0L12 7"),
        "sound_on": _stroke(SPEAKER + "M6 -6Q10 0 6 6M12 -12Q20 0 12 12"),
        "sound_off": _stroke(SPEAKER + "M7 -5.5L18 5.5M18 -5.5L7 5.5"),
        "shop": _stroke("M-13 -8H13L15.5 16H-15.5ZM-6.5 -2V-12A6.5 6.5 0 0 1 6.5 -12V-2"),
        "clock": _circle(0, 0, 16.5) + _stroke("M0 -9V0L7 4"),
        "hourglass": _hourglass(),
        "pairs": _pairs(),
        "next": _stroke(CHEVRON, HEAVY),
        "prev": at(_stroke(CHEVRON, HEAVY), turn=180),
        "close": mirrored(_stroke("M-12 -12L12 12", HEAVY)),
        "yes": _stroke("M-15 1L-5 11L15 -11", HEAVY),
        "restart": _restart(),
        "shuffle": _shuffle(),
        "video": _video(),
        "share": _share(),
        "more_games": _more_games(),
        "skip": _stroke("M-12 -13L6 0L-12 13ZM14 -13V13"),
        "lock": _lock(),
    }
    icons = {f"icon_{name}": centred(drawing, SIZE, 3) for name, drawing in drawings.items()}
    return icons | {"icon_play": centred(_solid("M-9 -15L17 0L-9 15Z", 5), SIZE, 6)}
