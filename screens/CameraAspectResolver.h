// The limits on the shape of the view.
#pragma once

#include "engine/Camera.h"

#include <optional>

/// Keeps the main camera's view between 9:16 and 16:9, centred on a screen that is longer than that.
class CameraAspectResolver : public engine::Component {
public:
    /// The viewport for this screen, in fractions of it.
    static engine::Rect viewport() { return bars().value_or(engine::Rect{0, 0, 1, 1}); }

private:
    /// The viewport that leaves bars beside or above and below the view, where the screen needs them.
    static std::optional<engine::Rect> bars() {
        constexpr float iWidest = 16.f / 9;
        constexpr float iNarrowest = 9.f / 16;
        const engine::Vec2 pScreen = engine::screenRect().size();
        const float a = pScreen.x / pScreen.y;
        if (a > iWidest) {
            const float r = a / iWidest;
            return engine::Rect{(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
        }
        if (a < iNarrowest) {
            const float r = a / iNarrowest;
            return engine::Rect{0, (1 - r) * 0.5f, 1, r};
        }
        return std::nullopt;
    }

    // A screen within the limits leaves the camera's viewport as it was.
    void start() override {
        if (const std::optional<engine::Rect> rect = bars())
            engine::Camera::main()->viewport = *rect;
    }
};
