"""Layers of paint, and the canvas that they are laid on from back to front.

Colours stay in floating point until the picture is finished, so that no gradient is banded.
Methods that change a layer return it, to be chained.
"""

import numpy as np
from PIL import Image

import palette
import svg

from .fields import CENTRE, DENSITY, HEIGHT, WIDTH, X, Y, beside, blur, rgb, rise, sample, spot
from .noise import fractal

FLAME = "#ffcf85"  # Whatever is drawn in this colour sheds light: see `Canvas.add_lit`.
FIRELIGHT = "#ff9a45"


def _extent(used, margin=60):
    found = np.flatnonzero(used)
    return slice(max(found[0] - margin, 0), found[-1] + margin) if found.size else slice(margin)


class Layer:
    """Colour and coverage, kept only for the window of the picture that holds paint."""

    def __init__(self, colour, alpha):
        painted = alpha > 0.002
        self.window = _extent(painted.any(axis=1)), _extent(painted.any(axis=0))
        self.x, self.y = X[self.window], Y[self.window]
        self.alpha = alpha[self.window].astype(np.float32)
        self.colour = np.broadcast_to(rgb(colour), (*X.shape, 3))[self.window].astype(
            np.float32, "C"
        )

    def _cropped(self, field):
        return field[self.window] if np.shape(field)[:2] == X.shape else field

    def _weight(self, amount):
        return np.float32(np.clip(self._cropped(amount), 0, 1))[..., None]

    def spread(self, field):
        """A field of this layer's window, padded to the whole picture."""
        whole = np.zeros(X.shape + field.shape[2:], np.float32)
        whole[self.window] = field
        return whole

    def top(self, x):
        """The height of the layer's skyline at `x`."""
        column = np.abs(self.x[0] - x).argmin()
        return float(self.y[(self.alpha[:, column] > 0.5).argmax(), 0])

    def tint(self, colour, amount):
        self.colour += (self._cropped(rgb(colour)) - self.colour) * self._weight(amount)
        return self

    def light(self, colour, amount):
        self.colour += (1 - self.colour) * rgb(colour) * self._weight(amount)
        return self

    def edge(self, dx, dy, softness=0.6):
        """1 along the edges that face (dx, dy), to that depth."""
        return 1 - beside(blur(self.alpha, softness), dx, dy)

    def rim(self, colour, dx, dy, amount=0.5):
        """Catches the light that comes from (dx, dy)."""
        return self.tint(colour, amount * self.edge(dx, dy, np.hypot(dx, dy) / 3))

    def mottle(self, amount=0.08, across=14, down=14):
        """Varies the tone, as a wash does when it dries."""
        self.colour *= 1 + amount * fractal(1, self.x / across, self.y / down)[..., None]
        return self

    def roughen(self, amount=1, size=9):
        """Lets the outlines wander like a brush's."""
        x = self.x - self.x[0, 0] + amount * fractal(2, self.x / size, self.y / size, 3)
        y = self.y - self.y[0, 0] + amount * fractal(3, self.x / size, self.y / size, 3)
        return self._filter(lambda field: sample(field, x, y))

    def soften(self, radius):
        return self._filter(lambda field: blur(field, radius))

    def _filter(self, change):
        # Premultiplied, or the colour of empty pixels would seep into the edges.
        inks = [change(self.colour[..., channel] * self.alpha) for channel in range(3)]
        self.alpha = change(self.alpha)
        self.colour = np.dstack(inks) / np.maximum(self.alpha, 1e-4)[..., None]
        return self

    def thin(self, opacity):
        self.alpha *= self._cropped(opacity)
        return self

    def sink(self, mist, top, bottom):
        """Dissolves unevenly into mist between two heights."""
        drift = fractal(int(top), self.x / 300, self.y / 70) * 0.07
        depth = (self.y - top) / (bottom - top) + drift
        return self.tint(mist, rise(depth, -0.1, 1.1)).thin(rise(depth, 1.1, 0.7))


def drawn(drawing):
    """A layer of SVG markup."""
    pixels = np.float32(svg.render(drawing, (0, 0, WIDTH, HEIGHT), DENSITY)) / 255
    return Layer(pixels[..., :3], pixels[..., 3])


class Canvas(Layer):
    """The opaque layer that becomes the picture."""

    def __init__(self, colour):
        super().__init__(colour, np.ones_like(X))

    def add(self, *layers):
        for layer in layers:
            below = self.colour[layer.window]
            below += (layer.colour - below) * layer.alpha[..., None]

    def add_lit(self, layer, strength=1):
        """Adds a layer whose flames light up what is around them."""
        self.add(layer)
        red, blue = layer.colour[..., 0], layer.colour[..., 2]
        flames = layer.spread(layer.alpha * rise(red, 0.6, 0.95) * rise(red - blue, 0.2, 0.4))
        glow = 0.5 * blur(flames, 4) + 1.2 * blur(flames, 16) + 2 * blur(flames, 50)
        self.light(FIRELIGHT, 0.5 * np.tanh(2 * strength * glow))

    def finish(self):
        """The picture, dimmed behind the board and the counters, with the grain of paper."""
        self.tint(palette.NIGHT, 0.24 * spot(CENTRE, 620, 620, 560))
        self.tint(palette.NIGHT, 0.4 * rise(Y, 230, 20))
        chance = np.random.default_rng(0)
        grain = 3 * blur(chance.normal(size=X.shape), 0.6)[..., None]
        dither = chance.random(self.colour.shape)
        return Image.fromarray(np.uint8(np.clip(self.colour * 255 + grain + dither, 0, 255)))
