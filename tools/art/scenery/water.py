"""Still water that mirrors the picture, and things that float or stand in it."""

import numpy as np

from .fields import CENTRE, HEIGHT, X, Y, blur, rise, sample
from .layers import Layer
from .noise import billows, fractal


class Water:
    """Floods `canvas` below `shore` with its own reflection, darkening towards `deep`."""

    def __init__(self, canvas, shore, deep, swell=1, squash=1):
        self.canvas, self.shore, self.deep, self.swell = canvas, shore, deep, swell
        self.nearness = np.maximum(Y - shore, 0) / (HEIGHT - shore)
        # Seen in perspective, ripples widen and spread out as they come nearer.
        scale = self.nearness + 0.22
        self.ripples = fractal(
            7, (X - CENTRE) / scale / 110, (HEIGHT - shore) * np.log(scale) / 9, 3
        )
        surface = Layer(self._mirror(canvas.colour, shore, squash), rise(Y, shore - 1, shore + 1))
        surface.tint(deep, 0.1 + 0.75 * self.nearness**0.8)
        surface.colour *= (1 + 0.035 * swell * self.ripples * scale)[surface.window][..., None]
        canvas.add(surface)

    def _mirror(self, channels, waterline, squash=1):
        rows = slice(np.searchsorted(Y[:, 0], waterline - 2), None)
        depth = Y[rows] - waterline
        sway = self.ripples[rows] * self.swell * np.minimum(0.6 + depth * 0.05, 7)
        x, y = X[rows] + sway, waterline - depth / squash + 1.1 * np.roll(sway, 5, axis=0)
        image = np.zeros_like(channels)
        for channel in range(channels.shape[2]):
            smeared = blur(channels[..., channel], 1.3 * self.swell**2, 3 * self.swell**2)
            image[rows, :, channel] = blur(sample(smeared, x, y), 1, 0.6)
        return image

    def reflect(self, layer, waterline, strength=0.65):
        """Mirrors `layer`, which meets the water at `waterline`, and hands it back to be added."""
        inks = np.dstack((layer.colour * layer.alpha[..., None], layer.alpha))
        image = self._mirror(layer.spread(inks), waterline)
        alpha = image[..., 3]
        reflection = Layer(image[..., :3] / np.maximum(alpha, 1e-4)[..., None], alpha * strength)
        self.canvas.add(reflection.tint(self.deep, 0.2))
        return layer

    def glitter(self, x, width, colour, strength=0.6):
        """The path of a light that hangs above `x`."""
        path = np.exp(-np.minimum(((X - x) / (width * (0.45 + self.nearness))) ** 2, 30))
        sparkle = rise(self.ripples + 1.7 * path, 1.9, 2.9) * rise(path, 0, 0.3) + 0.2 * path
        fading = rise(Y, self.shore, self.shore + 24) * (1 - 0.6 * self.nearness)
        self.canvas.light(colour, strength * sparkle * fading)


def waterfall(x, top, bottom, width, colour):
    """Threads of falling water that spread to `width` on either side of `x`."""
    drop = np.clip((Y - top) / (bottom - top), 0, 1)
    across = (X - x - 0.35 * width * np.sqrt(drop)) / (width * (0.55 + 0.45 * np.sqrt(drop)))
    fall = Layer(colour, rise(abs(across), 1.3, 1.2) * rise(Y, top, top + 16) * (Y < bottom))
    across, drop = across[fall.window], drop[fall.window]
    threads = fractal(x, across * width / 11, np.sqrt(drop) * 1.6, 4)
    spray = fractal(x + 1, across * width / 5, fall.y / 40, 3) * drop
    body = rise(abs(across) - 0.13 * threads, 1, 0.65) * rise(drop, 1, 0.92)
    return fall.thin(body * (0.4 + 0.55 * rise(threads + 0.5 * spray, -1.4, 1.4)))


def wave(seed, level, height, trough, sheen, foam):
    """One long swell whose crest lies near `level`, laced with foam where it is highest."""
    along = X[:1] / height / 13
    lift = 0.3 * fractal(seed, along / 2, 0, 2) - 0.26 * billows(seed + 1, along, 0, 4)
    depth = (Y - level) / height + lift
    swell = Layer(trough, rise(depth * height, -0.7, 0.7) * rise(depth, 3.4, 1.6))
    depth, x = depth[swell.window], swell.x / height
    chop = fractal(seed + 2, x / 2.6, depth * 4, 4)
    swell.tint(sheen, 0.75 * rise(depth + 0.16 * chop, 0.1, 2))
    lace = -billows(seed + 3, x / 2.4 + depth * 0.5, depth * 2.2, 4)
    breaking = lift[:, swell.window[1]] * 2.2 - depth * 2.6
    return swell.tint(foam, 0.55 * rise(0.55 * lace + breaking, 0.1, 1))
