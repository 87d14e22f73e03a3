"""A small vocabulary of SVG shared by all the pictures, and the renderer.

Every function returns markup as a string, so drawings are joined with `+`. Keyword arguments
become attributes (`clip_path=` is `clip-path`). Angles are degrees, clockwise from the right.
"""

import io
import math
import subprocess

from PIL import Image

# Geometry


def polar(radius, angle, x=0, y=0):
    """The point at `radius` and `angle` from (x, y)."""
    turn = math.radians(angle)
    return x + radius * math.cos(turn), y + radius * math.sin(turn)


def bezier(curve, t):
    """The point at `t` on a cubic curve given as eight numbers: x and y of its four points."""
    u = 1 - t
    weights = (u**3, 3 * u * u * t, 3 * u * t * t, t**3)
    return tuple(sum(w * v for w, v in zip(weights, curve[axis::2])) for axis in (0, 1))


def polyline(points):
    """Path data through `points`; add "Z" to close it."""
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points)


# Elements


def element(tag, content="", **attributes):
    def written(value):
        return f"{value:.4f}" if isinstance(value, float) else value

    listed = "".join(f' {key.replace("_", "-")}="{written(v)}"' for key, v in attributes.items())
    return f"<{tag}{listed}>{content}</{tag}>"


def url(name):
    """A reference to a gradient, filter, clip or mask."""
    return f"url(#{name})"


def edge(colour, width, opacity=1):
    """The attributes of an outline, to be passed with `**`."""
    return dict(stroke=colour, stroke_width=width, stroke_opacity=opacity, stroke_linejoin="round")


def group(content, **attributes):
    return element("g", content, **attributes)


def at(content, x=0, y=0, scale=1, turn=0, **attributes):
    """`content` scaled and turned about its origin, which is then moved to (x, y)."""
    transform = f"translate({x:.3f} {y:.3f}) rotate({turn:.2f}) scale({scale:.4f})"
    return group(content, transform=transform, **attributes)


def mirrored(content, x=0):
    """`content` together with its mirror image about the vertical line at `x`."""
    return content + group(content, transform=f"translate({2 * x} 0) scale(-1 1)")


def around(content, count, start=0):
    """`count` copies of `content`, turned evenly about the origin."""
    return "".join(at(content, turn=start + 360 * i / count) for i in range(count))


def disc(x, y, radius, fill, **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ring(x, y, radius, colour, width, **attributes):
    return disc(x, y, radius, "none", stroke=colour, stroke_width=width, **attributes)


def oval(x, y, radius_x, radius_y, fill, **attributes):
    return element("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, **attributes)


def box(x, y, width, height, radius, fill, **attributes):
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **attributes)


def shape(path, fill, **attributes):
    return element("path", d=path, fill=fill, **attributes)


def line(path, colour, width, **attributes):
    return shape(path, "none", stroke_linecap="round", **edge(colour, width), **attributes)


def text(words, x, y, size, fill, font="Lato", weight=700, anchor="middle", gap=0, **attributes):
    style = dict(font_family=font, font_size=size, font_weight=weight, letter_spacing=gap)
    return element("text", words, x=x, y=y, fill=fill, text_anchor=anchor, **style, **attributes)


def brush(curve, width, fill, peak=0.4, start=0, end=0, **attributes):
    """A stroke along a cubic curve that swells from `start` to `width` at `peak`, then to `end`."""

    def width_at(t):
        if t < peak:
            return start + (width - start) * math.sin(t / peak * math.pi / 2)
        return end + (width - end) * math.cos((t - peak) / (1 - peak) * math.pi / 2)

    left, right = [], []
    for t in (step / 32 for step in range(33)):
        x, y = bezier(curve, t)
        (x0, y0), (x1, y1) = bezier(curve, t - 0.01), bezier(curve, t + 0.01)
        reach = width_at(t) / 2 / (math.hypot(x1 - x0, y1 - y0) or 1)
        dx, dy = (y0 - y1) * reach, (x1 - x0) * reach
        left.append((x + dx, y + dy))
        right.append((x - dx, y - dy))
    return shape(polyline(left + right[::-1]) + "Z", fill, **attributes)


def leaf(x, y, length, angle, width, fill, bend=2, peak=0.35, **attributes):
    """A pointed leaf or petal that grows from (x, y) towards `angle`."""
    curve = (0, 0, length * 0.3, -bend, length * 0.65, -bend, length, 0)
    return at(brush(curve, width, fill, peak, **attributes), x, y, turn=angle)


# Definitions, each referred to by url(name)


def _stops(stops):
    def stop(offset, colour, opacity=1):
        return element("stop", offset=offset, stop_color=colour, stop_opacity=opacity)

    return "".join(stop(*values) for values in stops)


def linear(name, stops, vector=(0, 0, 0, 1), absolute=False):
    """A gradient of (offset, colour[, opacity]) stops along x1, y1, x2, y2.

    The vector is in fractions of the painted shape, or in drawing units if `absolute`.
    """
    ends = dict(zip(("x1", "y1", "x2", "y2"), vector))
    units = "userSpaceOnUse" if absolute else "objectBoundingBox"
    return element("linearGradient", _stops(stops), id=name, gradientUnits=units, **ends)


def radial(name, stops, **attributes):
    return element("radialGradient", _stops(stops), id=name, **attributes)


def effect(name, primitives, margin=50):
    """A filter that may reach `margin` per cent beyond its shape on every side."""
    corner, size = f"{-margin}%", f"{100 + 2 * margin}%"
    region = dict(x=corner, y=corner, width=size, height=size)
    return element("filter", primitives, id=name, color_interpolation_filters="sRGB", **region)


def blur(name, deviation, margin=50):
    return effect(name, element("feGaussianBlur", stdDeviation=deviation), margin)


def clip(name, content):
    return element("clipPath", content, id=name)


def mask(name, content, **attributes):
    return element("mask", content, id=name, **attributes)


# Rendering


def render(body, view, zoom=1):
    """The part `view` (x, y, width, height) of a drawing as an RGBA image, `zoom` pixels a unit."""
    document = element(
        "svg",
        body,
        xmlns="http://www.w3.org/2000/svg",
        width=round(view[2] * zoom),
        height=round(view[3] * zoom),
        viewBox=" ".join(str(value) for value in view),
        preserveAspectRatio="none",
    )
    png = subprocess.check_output(["rsvg-convert", "--unlimited"], input=document.encode())
    return Image.open(io.BytesIO(png)).convert("RGBA")
