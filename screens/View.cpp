/*
 * Derives the canvas and the banner's band from the pixels inside the limited viewport, so bars
 * are not counted.
 */
#include "screens/View.h"

#include "board/settings.h"
#include "screens/CameraAspectResolver.h"
#include "services/CAdMobManager.h"

#include <algorithm>

namespace view {
namespace {

engine::Vec2 viewPixels() {
    return CameraAspectResolver::viewport().size() * engine::screenRect().size();
}

} // namespace

bool isUpright() {
    return viewPixels().x < 0.8f * viewPixels().y;
}

engine::Vec2 canvasSize() {
    const engine::Vec2 zoom =
        viewPixels() / (isUpright() ? engine::Vec2(1080, 1700) : engine::Vec2(1440, 1080));
    // The smaller zoom lets the whole design fit: 1920 by 1080 pixels give 1.33 and 1, hence a
    // canvas of 1920 by 1080.
    return viewPixels() / glm::min(zoom.x, zoom.y);
}

float bannerBand() {
    const float room = BANNER_ROOM * settings::CANVAS_HEIGHT / canvasSize().y;
    return std::min(CAdMobManager::s_iBannerHeight * 1.2f, room);
}

} // namespace view
