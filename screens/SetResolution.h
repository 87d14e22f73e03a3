// The choice of resolution.
#pragma once

#include "engine/Component.h"

/// Asks once per process for the resolution nearest to 1080 lines that is not above them.
class SetResolution : public engine::Component {
public:
    static inline bool resolutionSet = false;

private:
    void awake() override;

    static void SetOptimalResolution(int height);
};
