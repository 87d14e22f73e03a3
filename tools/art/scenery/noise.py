"""Repeatable irregularity. Each function has about one feature to a unit of its coordinates."""

from functools import cache
from typing import NamedTuple

import numpy as np
from scipy import ndimage

TEXELS, FEATURES = 2048, 16


@cache
def _octave(number):
    """A seamless texture of blobs, half the size of those of the octave before."""
    white = np.random.default_rng(number).normal(size=(TEXELS, TEXELS))
    frequency = np.hypot(np.fft.fftfreq(TEXELS)[:, None], np.fft.rfftfreq(TEXELS)) * TEXELS
    ratio = frequency / (FEATURES / 2 * 2**number)
    texture = np.fft.irfft2(np.fft.rfft2(white) * ratio * np.exp(-(ratio**2)))
    return np.float32(texture / texture.std())


@cache
def _texture(octaves, fold):
    total = sum(fold(_octave(number)) * 0.5**number for number in range(octaves))
    return (total - total.mean()) / total.std()


def _look_up(texture, seed, x, y):
    offset = np.random.default_rng(seed).uniform(0, FEATURES, 2)
    x, y = np.broadcast_arrays(x + offset[0], y + offset[1])
    places = np.array((y, x)) * (TEXELS / FEATURES) % TEXELS
    return ndimage.map_coordinates(texture, places, order=1, mode="grid-wrap")


def fractal(seed, x, y=0, octaves=5):
    """Cloudy noise with a mean of 0 and a deviation of 1."""
    return _look_up(_texture(octaves, np.positive), seed, x, y)


def billows(seed, x, y=0, octaves=5):
    """Like `fractal`, but round humps between sharp creases. Negated, it makes ridges."""
    return _look_up(_texture(octaves, np.abs), seed, x, y)


class Cells(NamedTuple):
    """For each point, the cell of a random mosaic that it lies in."""

    tone: np.ndarray  # The cell's own number, from -1 to 1.
    dx: np.ndarray  # From the cell's middle to the point.
    dy: np.ndarray
    margin: np.ndarray  # 0 on the border with the next cell.


def cells(seed, x, y):
    jitter_x, jitter_y, tones = np.random.default_rng(seed).random((3, 64 * 64), np.float32)
    column, row = np.floor(x), np.floor(y)
    nearest, second, tone, dx, dy = np.full((5, *x.shape), 9, np.float32)
    for i, j in np.ndindex(3, 3):
        left, top = column + i - 1, row + j - 1
        cell = (left.astype(np.int32) & 63) * 64 + (top.astype(np.int32) & 63)
        across, down = x - left - jitter_x[cell], y - top - jitter_y[cell]
        distance = np.hypot(across, down)
        closer = distance < nearest
        second = np.minimum(second, np.maximum(distance, nearest))
        for kept, found in ((nearest, distance), (tone, tones[cell]), (dx, across), (dy, down)):
            np.copyto(kept, found, where=closer)
    return Cells(tone * 2 - 1, dx, dy, second - nearest)
