// How the world lands on the screen.
#pragma once

#include "engine/Node.h"

namespace engine {

/// Maps the world to screen pixels, which have y downward.
struct Projection {
    Vec2 origin{};
    float pixelsPerUnit = 1;

    Vec2 point(Vec3 world) const { return origin + Vec2(world.x, -world.y) * pixelsPerUnit; }

    /// The screen rectangle of a box of `size` centred on a node, leaving its angle aside.
    Rect box(const Transform& world, Vec2 size) const {
        return Rect::around(point(world.position), size * Vec2(world.scale) * pixelsPerUnit);
    }
};

/// Looks straight at the world's origin. The one that woke last is the main camera.
class Camera : public Component {
public:
    explicit Camera(float viewHeight) : viewHeight_(viewHeight) {}

    static Camera* main() { return main_.get(); }

    /// The projection of the main camera, or one unit to the pixel if there is none.
    static Projection mainProjection();

    /// The part of the screen that the view fills, in fractions of the screen. Nothing is clipped to it,
    /// so that a backdrop can fill the bars beside it.
    Rect viewport{0, 0, 1, 1};

    /// The view's width divided by its height.
    float aspect() const;

    /// From (0, 0) at the bottom left of the view to (1, 1) at its top right.
    Vec2 worldToViewport(Vec3 world) const;

private:
    void awake() override { main_ = this; }

    static inline Handle<Camera> main_;
    float viewHeight_;
};

/// The whole screen in pixels.
Rect screenRect();

} // namespace engine
