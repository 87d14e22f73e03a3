// The developer's overlay.
#pragma once

#include "engine/Graphic.h"

/// Shows the frame rate, the memory in use and the number of objects loaded.
class CPerformanceMeter : public engine::Graphic {
public:
    void draw(const engine::Painter& painter) const override;

private:
    void update() override;

    /// The frame time in seconds, smoothed.
    float deltaTime = 0;
};
