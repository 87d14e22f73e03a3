// The limits on the shape of the view.
#pragma once

#include "engine/Camera.h"

/// Keeps the main camera's view between 9:16 and 16:9, centred on a screen that is longer than that.
class CameraAspectResolver : public engine::Component {
public:
    /// The viewport for this screen, in fractions of it.
    static engine::Rect viewport() {
        constexpr float iLongest = 16.f / 9;
        const engine::Vec2 pScreen = engine::screenRect().size();
        const engine::Vec2 pLimit = engine::Vec2(pScreen.y, pScreen.x) * iLongest;
        return engine::Rect::around({0.5f, 0.5f}, glm::min(pLimit / pScreen, 1.f));
    }

private:
    void start() override { engine::Camera::main()->viewport = viewport(); }
};
