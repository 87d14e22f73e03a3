// The base of everything that is drawn.
#pragma once

#include "engine/Camera.h"
#include "engine/DrawList.h"

namespace engine {

/// Adds one node's share to a draw list.
struct Painter {
    DrawList& list;
    Projection projection;
    Transform world;

    /// The product of the alphas of the graphics above the node.
    float opacity = 1;

    Color faded(Color color) const { return withAlpha(color, color.a * opacity); }

    /// The screen rectangle of a box of `size` centred on the node.
    Rect box(Vec2 size) const { return projection.box(world, size); }

    /// Screen pixels per unit of the node.
    float pixelsPerUnit() const { return projection.pixelsPerUnit * world.scale.y; }

    /// Draws a sprite with its body over the screen rectangle `target`.
    void stretch(const Sprite& sprite, Rect target, Color top, Color bottom) const;

    /// As `stretch`, but the sprite's borders keep their shape. Without upper and lower borders the ends
    /// are caps, which grow with the height.
    void frame(const Sprite& sprite, Rect target, Color color) const;
};

/// Something visible on a node. Its alpha also fades the graphics of the node's descendants.
class Graphic : public Component {
public:
    Color color = WHITE;

    virtual void draw(const Painter& painter) const = 0;
};

} // namespace engine
