// The modal panels. Each is added inactive, and is shown by activating it.
#pragma once

#include "scenes/Kit.h"

class CConfirmPanel;

namespace scenes {

CConfirmPanel& confirmPanel(Node& parent);
void shopPanel(Node& parent);

struct MenuOptions {
    Node& node;
    engine::Toggle& sound;
};

/// The options of the main menu and the chooser, whose controls call the screen that they belong to.
MenuOptions menuOptionsPanel(Node& parent, const engine::Notice<bool>& onSound,
                             const engine::Notice<>& onMoreGames);

Node& gameOptionsPanel(Node& parent);
Node& endPanel(Node& parent);

} // namespace scenes
