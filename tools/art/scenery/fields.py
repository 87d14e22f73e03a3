"""Fields: arrays with a value for every pixel, from which washes of colour are made.

Scenes are laid out on 1920 by 1080 design units, and so is every length here.
"""

import numpy as np
from scipy import ndimage

import palette

WIDTH, HEIGHT, DENSITY = 1920, 1080, 1.5
CENTRE = WIDTH // 2


def _pixel_centres(length):
    return (np.arange(round(length * DENSITY), dtype=np.float32) + 0.5) / DENSITY


X, Y = np.meshgrid(_pixel_centres(WIDTH), _pixel_centres(HEIGHT))


def rgb(colour):
    """A colour as channels from 0 to 1. A field of colours is returned as it is."""
    return np.float32(palette.channels(colour)) / 255 if isinstance(colour, str) else colour


def rise(values, start, end):
    """Eases from 0 where `values` is `start` to 1 where it is `end`."""
    t = np.clip((values - start) / (end - start), 0, 1)
    return t * t * (3 - 2 * t)


def ramp(values, stops):
    """Colours for `values`, from {value: colour}, eased so that no stop shows as a line."""
    steps = np.linspace(min(stops), max(stops), 4096)
    known = np.array([rgb(colour) for colour in stops.values()])
    table = np.float32([np.interp(steps, list(stops), channel) for channel in known.T]).T
    table = ndimage.gaussian_filter1d(table, 90, axis=0, mode="nearest")
    share = np.clip((values - steps[0]) / (steps[-1] - steps[0]), 0, 1)
    return table[(share * (len(steps) - 1)).astype(int)]


def spot(x, y, radius_x, radius_y=None):
    """A soft patch: 1 at (x, y), about a third at its radius."""
    across = np.exp(-np.minimum(((X[:1] - x) / radius_x) ** 2, 30))
    down = np.exp(-np.minimum(((Y[:, :1] - y) / (radius_y or radius_x)) ** 2, 30))
    return across * down


def band(y, thickness):
    """A soft level stripe at the height `y`."""
    return spot(CENTRE, y, 2 * WIDTH, thickness)


def blur(field, across, down=None):
    """`field` softened. Wide blurs are three box filters, which cost the same at any width."""
    for axis, reach in ((1, across), (0, across if down is None else down)):
        sigma = reach * DENSITY
        if sigma > 4:
            for _ in range(3):
                field = ndimage.uniform_filter1d(field, 2 * int(sigma) + 1, axis, mode="nearest")
        elif sigma:
            field = ndimage.gaussian_filter1d(field, sigma, axis, mode="nearest")
    return field


def sample(field, x, y):
    """The values of `field` at the points (x, y), measured from its top left corner."""
    places = (y * DENSITY - 0.5, x * DENSITY - 0.5)
    return ndimage.map_coordinates(field, places, order=1, mode="nearest")


def beside(field, dx, dy):
    """For each pixel, the value of `field` that lies (dx, dy) away."""
    return ndimage.shift(field, (-dy * DENSITY, -dx * DENSITY), order=1, mode="nearest")
