// What stands where: the three scenes and the templates.
#pragma once

#include "engine/Label.h"
#include "engine/Notice.h"
#include "engine/Stage.h"

namespace scenes {

engine::Repertoire repertoire(bool performanceOverlay);

void mainMenu(engine::Node& scene, bool performanceOverlay);
void layoutChooser(engine::Node& scene);
void game(engine::Node& scene);

void tile(engine::Node& node);
void scorePopup(engine::Node& node);
void tutorial(engine::Node& node);

// The house advertisements, which `HouseAds` puts on screen. Each builder hands back the parts that the
// advertisement works, so that nothing has to look them up by name.
void banner(engine::Node& node);
/// Hands back the click of its close button.
engine::Event<>& interstitial(engine::Node& node);

struct VideoParts {
    engine::Event<>& onSkip;
    engine::Label& countdown;
};
VideoParts video(engine::Node& node, float seconds);

} // namespace scenes
