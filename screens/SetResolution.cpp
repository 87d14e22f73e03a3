/*
 * Requests a resolution once: on Android one computed from the camera's shape, elsewhere one
 * picked from the supported list.
 */
#include "screens/SetResolution.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

#include <fmt/core.h>

#include <cmath>

void SetResolution::awake() {
    if (!std::exchange(resolutionSet, true))
        SetOptimalResolution(1080);
}

void SetResolution::SetOptimalResolution(int height) {
    engine::Screen& oScreen = engine::screen();
    if (engine::host().kind() == engine::Host::Kind::Android) {
        // Keeps the camera's proportions: an aspect of 16:9 gives 1920 by 1080.
        const float iWidth = std::nearbyint(static_cast<float>(height) * engine::Camera::main()->aspect());
        oScreen.setResolution({iWidth, height});
        return;
    }

    glm::ivec2 pBest = oScreen.size();
    // With nothing suitable in the list, the current size is requested again.
    int iBestDistance = height;
    for (const glm::ivec2 pResolution : oScreen.supportedResolutions()) {
        const int iDistance = height - pResolution.y;
        if (iDistance == 0) {
            oScreen.setResolution(pResolution);
            // What the screen reports now, which the request need not have changed yet.
            const glm::ivec2 pCurrent = oScreen.size();
            engine::host().log(fmt::format("Resolution set: {} x {}", pCurrent.x, pCurrent.y));
            return;
        }
        // Taller modes have a negative distance and are passed over: of 1440, 900 and 720 lines,
        // 900 wins at a distance of 180.
        if (iDistance > 0 && iDistance < iBestDistance) {
            pBest = pResolution;
            iBestDistance = iDistance;
        }
    }
    oScreen.setResolution(pBest);
}
