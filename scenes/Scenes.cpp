#include "scenes/Scenes.h"

namespace scenes {

engine::Repertoire repertoire(Choices choices) {
    return {
        // In the order of `CMain::Scene`.
        {[choices](engine::Node& scene) { mainMenu(scene, choices.performanceOverlay); }, layoutChooser,
         game},
        {
            {"prefab/Tile", {"Tile", tile}},
            {"prefab/bonus_score", {"bonus_score", scorePopup}},
            {"prefab/TutorialPrefab", {"Tutorial", tutorial}},
            {"prefab/Banner", {"Banner", banner}},
            {"prefab/Interstitial", {"Interstitial", interstitial}},
            {"prefab/Video", {"Video", [choices](engine::Node& node) { video(node, choices.videoSeconds); }}},
        },
    };
}

} // namespace scenes
