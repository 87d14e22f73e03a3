#include "screens/CPerformanceMeter.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

#include <fmt/core.h>

namespace {

/// The least span over which the rate is counted.
constexpr float SPAN = 1;

/// When, in a span in which the game has stopped drawing, the overlay ends it with a frame of its own. A
/// little after the span, so that a game that is still drawing ends the span itself first.
constexpr float WAKE = SPAN + 0.25f;

} // namespace

void CPerformanceMeter::update() {
    using engine::Clock;
    // A frame of no real time, the first, one after the window was restored, or one that only catches up
    // before input and is not drawn, says nothing of the rate. A frame that comes at the time asked for is
    // the overlay's own, and a frame much later is the game's, which a slow renderer held up.
    if (const float real = engine::clock().realDelta; real > 0) {
        seconds += real;
        const bool own =
            waking && seconds >= WAKE - Clock::TOLERANCE && seconds < WAKE + Clock::LONGEST_FRAME;
        frames += own ? 0 : 1;
        if (std::isnan(rate) || seconds >= SPAN - Clock::TOLERANCE) {
            rate = static_cast<float>(frames) / seconds;
            frames = 0;
            seconds = 0;
        }
    }
    // A span ends in a frame that is drawn anyway, but for one in which the game has stopped drawing.
    waking = std::isnan(rate) || std::abs(static_cast<float>(frames) / WAKE - rate) >= 1;
    if (waking)
        engine::changeDueIn(WAKE - seconds);
}

void CPerformanceMeter::draw(const engine::Painter& painter) const {
    engine::DebugText oText(painter);

    const glm::ivec2 pScreen = engine::screen().size();
    const engine::Vec2 pSize = glm::ivec2(pScreen.x, pScreen.y * 2 / 100);
    oText.label({120, 0, pSize.x, pSize.y},
                fmt::format("Version {}\n{} fps \nMemory Usage: {} kB", engine::host().version(),
                            std::isnan(rate) ? "-" : fmt::format("{:.0f}", rate),
                            engine::host().heapBytes() / 1024),
                {.fontSize = pScreen.y * 3 / 100});

    const engine::ObjectCounts oCounts = engine::countObjects();
    for (const auto& [szKind, iCount] : {std::pair("All", oCounts.all()),
                                         {"Textures", oCounts.textures},
                                         {"AudioClips", oCounts.audioClips},
                                         {"Meshes", oCounts.meshes},
                                         {"Materials", oCounts.materials},
                                         {"Nodes", oCounts.nodes},
                                         {"Components", oCounts.components}})
        oText.line(fmt::format("{} {}", szKind, iCount));
}
