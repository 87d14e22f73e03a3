#include "screens/CPerformanceMeter.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

#include <fmt/core.h>

void CPerformanceMeter::update() {
    // The clock counts no more of a slow frame than a hitch, and not at all while paused; and a frame that
    // catches up before input is not drawn. A frame of no real time, the first or one after the window was
    // restored, says nothing of the rate.
    if (const float seconds = engine::clock().realDelta; seconds > 0)
        deltaTime += (seconds - deltaTime) * 0.1f;
    engine::changeDueIn(0); // The frame rate is shown only while frames keep coming.
}

void CPerformanceMeter::draw(const engine::Painter& painter) const {
    engine::DebugText oText(painter);

    const glm::ivec2 pScreen = engine::screen().size();
    const engine::Vec2 pSize = glm::ivec2(pScreen.x, pScreen.y * 2 / 100);
    oText.label({120, 0, pSize.x, pSize.y},
                fmt::format("Version {}\n{:.0f} fps \nMemory Usage: {} kB", engine::host().version(),
                            1 / deltaTime, engine::host().heapBytes() / 1024),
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
