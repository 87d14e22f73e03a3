// The developer's overlay.
#pragma once

#include "engine/Graphic.h"

/// Shows the frames drawn a second of real time, the memory in use and the number of objects loaded.
class CPerformanceMeter : public engine::Graphic {
public:
    void draw(const engine::Painter& painter) const override;

private:
    void update() override;

    /// The real seconds from one frame drawn to the next, smoothed.
    float deltaTime = 0;
};
