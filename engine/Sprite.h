// Pictures and the named parts of them.
#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <string>

namespace engine {

/// An image file. The platform keeps its texture for as long as anything refers to it.
struct Picture {
    std::string file;
    glm::ivec2 size{};
};

using PictureRef = std::shared_ptr<const Picture>;

/// A part of a picture. All rectangles are in the picture's pixels, y downward.
struct Sprite {
    std::string name;
    PictureRef picture;

    /// What is drawn.
    Rect ink;

    /// What counts for placing, fitting and picking. Shadows and glows lie outside it.
    Rect body;

    /// The margins of `ink` that keep their shape when the sprite is stretched as a frame.
    Edges border;

    /// Pixels of the picture per design unit.
    float density = 1;

    /// The body's size in design units.
    Vec2 size() const { return body.size() / density; }

    /// Where the ink lies when the body lies at `target` and the margins are drawn at `scale`.
    Rect inkAround(Rect target, Vec2 scale) const {
        return Rect::between(target.low() + (ink.low() - body.low()) * scale,
                             target.high() + (ink.high() - body.high()) * scale);
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace engine
