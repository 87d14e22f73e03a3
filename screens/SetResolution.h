// The choice of resolution.
#pragma once

#include "engine/Component.h"
#include "engine/ProcessState.h"

/// Asks once per process for the resolution nearest to 1080 lines that is not above them.
class SetResolution : public engine::Component {
public:
    struct Statics {
        bool resolutionSet = false;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline bool& resolutionSet = s_oStatics.resolutionSet;

private:
    void awake() override;

    static void SetOptimalResolution(int height);
};
