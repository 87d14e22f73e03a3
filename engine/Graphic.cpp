/*
 * Turns a sprite into textured quads and appends them to the painter's list. Both methods map the
 * target, which the sprite's body is to cover, to the rectangle of its ink. Every slice of a frame
 * carries the node's angle and the centre of the whole target, not its own.
 */
#include "engine/Graphic.h"

#include <array>

namespace engine {
namespace {

/// The four lines that cut a span into a border, a middle and a border.
std::array<float, 4> cuts(float from, float to, int before, int after, float scale) {
    // From 0 to 100 with borders 10 and 20 at scale 2, the cuts are 0, 20, 60 and 100.
    return {from, from + static_cast<float>(before) * scale, to - static_cast<float>(after) * scale, to};
}

} // namespace

void Painter::stretch(const Sprite& sprite, Rect target, Color top, Color bottom) const {
    const Vec2 scale = target.size() / sprite.body.size();
    list.emplace_back(Quad{sprite.picture, sprite.ink, sprite.inkAround(target, scale), faded(top),
                           faded(bottom), 1 / glm::max(scale.x, scale.y), world.angle, target.centre()});
}

void Painter::frame(const Sprite& sprite, Rect target, Color color) const {
    const Edges& border = sprite.border;
    const bool capped = border.top == 0 && border.bottom == 0;
    // With caps, a target 60 high over a body 30 high gives scale 2; otherwise the target's size
    // has no influence on the borders.
    const float scale = capped ? target.height / sprite.body.height : pixelsPerUnit() / sprite.density;
    const Rect ink = sprite.inkAround(target, Vec2(scale));

    const auto u = cuts(sprite.ink.x, sprite.ink.high().x, border.left, border.right, 1);
    const auto v = cuts(sprite.ink.y, sprite.ink.high().y, border.top, border.bottom, 1);
    const auto x = cuts(ink.x, ink.high().x, border.left, border.right, scale);
    const auto y = cuts(ink.y, ink.high().y, border.top, border.bottom, scale);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect slice = Rect::between({x[column], y[row]}, {x[column + 1], y[row + 1]});
            const Rect source = Rect::between({u[column], v[row]}, {u[column + 1], v[row + 1]});
            // A border of 0 leaves an empty slice, and borders wider than the span give the middle
            // a negative size.
            if (slice.width > 0 && slice.height > 0)
                list.emplace_back(Quad{sprite.picture, source, slice, faded(color), faded(color), 1 / scale,
                                       world.angle, target.centre()});
        }
    }
}

} // namespace engine
