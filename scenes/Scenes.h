// What stands where: the three scenes and the templates.
#pragma once

#include "engine/Stage.h"

namespace scenes {

struct Choices {
    bool performanceOverlay = false;
    float videoSeconds = 0; ///< How long the house video runs.
};

engine::Repertoire repertoire(Choices choices);

void mainMenu(engine::Node& scene, bool performanceOverlay);
void layoutChooser(engine::Node& scene);
void game(engine::Node& scene);

void tile(engine::Node& node);
void scorePopup(engine::Node& node);
void tutorial(engine::Node& node);

void banner(engine::Node& node);
void interstitial(engine::Node& node);
void video(engine::Node& node, float seconds);

} // namespace scenes
