// The developer's overlay.
#pragma once

#include "engine/Graphic.h"

#include <cmath>

/// Shows the frames drawn a second of real time, the memory in use and the number of objects loaded. The rate
/// is that of the game's own frames, counted over a second or so. The overlay draws no frame for itself but
/// one that shows the game coming to rest, when its figure would change by a frame a second or more.
class CPerformanceMeter : public engine::Graphic {
public:
    void draw(const engine::Painter& painter) const override;

private:
    void update() override;

    /// The rate shown, which is none until a frame of real time has been counted.
    float rate = NAN;
    /// The game's frames in the span now counted, and the real seconds of that span.
    int frames = 0;
    float seconds = 0;
    /// Whether the overlay has asked for a frame of its own, to end a span in which the game drew too little.
    bool waking = false;
};
