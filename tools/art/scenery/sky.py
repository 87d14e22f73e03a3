"""The sky and what hangs in it: stars, moon, clouds, mist and birds."""

import numpy as np

import svg

from .fields import WIDTH, X, Y, blur, ramp, rise, spot
from .layers import Canvas, Layer, drawn
from .noise import billows, fractal

MOONLIGHT = "#f6e6bc"
BIRD = "M-15 -5Q-6 -8 0 0Q6 -10 16 -9Q6 -6 1 4Q-6 -4 -15 -5Z"


def sky(stops):
    """A new canvas, washed from top to bottom with {height: colour}."""
    return Canvas(ramp(Y + 9 * fractal(1, X / 520, Y / 130), stops))


def stars(chance, count, lowest):
    def star():
        x, y, size = chance.uniform(0, WIDTH), chance.uniform(0, lowest), chance.random() ** 3
        opacity = (0.25 + 0.55 * size) * (1 - y / lowest)
        return svg.disc(x, y, 0.6 + 0.8 * size, "#f4efd8", opacity=opacity)

    return drawn("".join(star() for _ in range(count)))


def halo(canvas, x, y, reach, colour, strength):
    canvas.light(colour, strength * np.exp(-np.hypot(X - x, Y - y) / reach))


def moon(canvas, x, y, radius, colour=MOONLIGHT):
    halo(canvas, x, y, 2.1 * radius, "#d9d6b4", 0.5)
    face = Layer(colour, rise(np.hypot(X - x, Y - y), radius + 0.8, radius - 0.8))
    u, v = (face.x - x) / radius, (face.y - y) / radius
    face.tint("#e6c48c", 0.5 * rise(u + v, -0.8, 1.6))
    face.tint("#a9a08c", 0.32 * rise(fractal(8, u * 1.7, v * 1.7), -0.9, 1.5))
    canvas.add(face.mottle(0.01, 9, 9).rim("#fff8e0", -3, -3))


def crescent(canvas, x, y, radius, turn):
    """A thin moon, lit from the direction `turn`, with the rest of its disc just visible."""
    halo(canvas, *svg.polar(radius / 2, turn, x, y), 2 * radius, "#d9d6c4", 0.24)
    shadow_x, shadow_y = svg.polar(-0.36 * radius, turn, x, y)
    lit = rise(np.hypot(X - shadow_x, Y - shadow_y), radius * 0.98, radius * 1.08)
    disc = rise(np.hypot(X - x, Y - y), radius + 0.7, radius - 0.7)
    canvas.tint(MOONLIGHT, disc * (0.04 + 0.92 * lit))


def mist(seed, colour, where, length=300, thickness=46):
    """Drifting veils, as dense as the field `where` on average."""
    veil = Layer(colour, where)
    sway = 0.2 * fractal(seed + 1, veil.x / length, veil.y / thickness / 3, 3)
    return veil.thin(
        1.6 * rise(fractal(seed, veil.x / length, veil.y / thickness + sway), -1.7, 2.2)
    )


def streaks(seed, shade, light, where):
    """Long level clouds, lit from below, gathered by the field `where`."""

    def density(drop):
        y = Y + drop + X * 0.03 + 1.5 * fractal(seed + 1, X / 110, Y / 24)
        return fractal(seed, X / 460, y / 38) + 2.4 * where - 2

    body = density(0)
    cloud = Layer(shade, 0.8 * rise(body, -0.9, 2) * rise(where, 0.02, 0.3))
    return cloud.tint(light, rise(body - density(9), -1.2, 1.8))


def cloud_bank(seed, level, size, shade, light, sun_x):
    """A row of heaped clouds seen from above. `level` is its height, a number or a field."""
    cloud = Layer(shade, rise(Y - level, -2 * size, -1.9 * size) * rise(Y - level, 5 * size, size))
    x, y = cloud.x / size / 2.6, cloud.y / size / 1.3
    heaps = billows(seed, x, y) + 0.8 * fractal(seed + 1, x / 2.5, y / 4, 1)
    depth = (Y - level)[cloud.window] / size + 0.3 * heaps
    down, across = np.gradient(blur(heaps, 0.05 * size) * size)
    facing = 0.22 * down - 0.25 * across * np.tanh((sun_x - cloud.x) / 400)
    cloud.tint(light, rise(depth, 1.7, -0.4) * (0.7 + 0.5 * np.tanh(facing * 1.6)))
    return cloud.thin(rise(depth, -0.07, 0.16))


def shafts(canvas, x, y, colour, where):
    """Beams that fan out from (x, y)."""
    canvas.light(colour, where * rise(fractal(5, np.arctan2(X - x, Y - y) * 11, 0, 3), -0.8, 1.8))


def birds(chance, start, end, count, colour):
    """A loose skein that dwindles from the point `start` to `end`."""

    def bird(along):
        x, y = (a + (b - a) * along + chance.gauss(0, 8) for a, b in zip(start, end))
        beat = svg.shape(BIRD, colour, transform=f"scale(1 {chance.uniform(0.5, 1.3):.2f})")
        return svg.at(beat, x, y, 0.9 - 0.5 * along, chance.uniform(-14, 14))

    return drawn("".join(bird(along) for along in np.linspace(0, 1, count)))


def motes(chance, count, radius, colour, place):
    """Snowflakes, fireflies or spray, each at the point that `place()` picks."""
    return drawn(
        "".join(
            svg.disc(
                *place(), radius * chance.uniform(0.5, 1), colour, opacity=chance.uniform(0.4, 1)
            )
            for _ in range(count)
        )
    )


def flanks(y, thickness):
    """A band at the height `y` that is thinnest behind the board."""
    return spot(150, y, 640, thickness) + spot(WIDTH - 150, y, 640, thickness)


def milky_way(canvas, chance, start, end):
    """A river of faint stars between two points."""
    (x0, y0), (x1, y1) = start, end
    slope = (y1 - y0) / (x1 - x0)
    off = Y - y0 - slope * (X - x0) + 14 * fractal(3, X / 150, Y / 110)
    dust = 1 - 0.6 * rise(fractal(4, X / 90, off / 50) - abs(off) / 40, -2, 2)
    canvas.light("#9a93c4", 0.24 * dust * np.exp(-((off / 95) ** 2)))

    def place():
        x = chance.uniform(x0, x1)
        return x, y0 + slope * (x - x0) + chance.gauss(0, 75)

    canvas.add(motes(chance, 1500, 0.8, "#dcd8ec", place).thin(0.5 * rise(Y, 60, 220)))
