/*
 * Derives the mapping from world to screen from the main camera's viewport and view height.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"

namespace engine {

Projection Camera::mainProjection() {
    if (!main_)
        return {screenRect().centre()};
    const Vec2 pixels = screenRect().size();
    const Vec2 centre = main_->viewport.centre();
    // The viewport has y upward and the screen downward, hence the flip. A full viewport on 800 by
    // 600 pixels with view height 10 gives origin (400, 300) and 60 pixels per unit.
    return {Vec2(centre.x, 1 - centre.y) * pixels, main_->viewport.height * pixels.y / main_->viewHeight_};
}

float Camera::aspect() const {
    const Vec2 pixels = viewport.size() * screenRect().size();
    return pixels.x / pixels.y;
}

Vec2 Camera::worldToViewport(Vec3 world) const {
    return Vec2(world) / Vec2(viewHeight_ * aspect(), viewHeight_) + 0.5f;
}

Rect screenRect() {
    return Rect::between({0, 0}, screen().size());
}

} // namespace engine
