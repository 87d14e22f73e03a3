/*
 * Hands the engine the scene builders, which go by their place, and the templates, each with a
 * path, a name and the builder of its node.
 */
#include "scenes/Scenes.h"

namespace scenes {

engine::Repertoire repertoire(bool performanceOverlay) {
    return {
        // In the order of `CMain::Scene`.
        {[performanceOverlay](engine::Node& scene) { mainMenu(scene, performanceOverlay); }, layoutChooser,
         game},
        {
            {"prefab/Tile", {"Tile", tile}},
            {"prefab/bonus_score", {"bonus_score", scorePopup}},
            {"prefab/TutorialPrefab", {"Tutorial", tutorial}},
        },
    };
}

} // namespace scenes
