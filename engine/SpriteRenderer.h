// Sprites that stand in the world.
#pragma once

#include "engine/Graphic.h"

namespace engine {

/// Draws a sprite with its body centred on the node, a hundred design units to the node's unit.
class SpriteRenderer : public Graphic {
public:
    static constexpr float DESIGN_UNITS_PER_UNIT = 100;

    explicit SpriteRenderer(SpriteRef shown = nullptr) : sprite(std::move(shown)) {}

    SpriteRef sprite;

    /// The size of the body in the node's units.
    Vec2 size() const { return sprite ? sprite->size() / DESIGN_UNITS_PER_UNIT : Vec2(0); }

    /// The body in world space.
    Bounds bounds() const {
        const Transform world = node().world();
        return {world.position, Vec3(size(), 0) * world.scale / 2.f};
    }

    void draw(const Painter& painter) const override {
        if (sprite)
            painter.stretch(*sprite, painter.box(size()), color, color);
    }
};

} // namespace engine
