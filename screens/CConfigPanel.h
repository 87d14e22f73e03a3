// The options panel of the game scene.
#pragma once

#include "engine/Button.h"
#include "engine/Label.h"

/// The sound toggle and the two ways of starting again. The game's clocks run on behind it.
class CConfigPanel : public engine::Component {
public:
    // Set by the scene.
    engine::Toggle* _oAudioToggle = nullptr;
    engine::Node* _oGeneralPanel = nullptr;
    engine::Label* _oTitle = nullptr;

    /// Slides the body in.
    void startScene();

    /// Slides the body out, then closes.
    void exitScene();

    void unload() { node().setActive(false); }
    void onExit() { unload(); }
    void onAudioToggle(bool change);
    void onRestart();
    void onShuffle();

private:
    void awake() override;

    void _fadeUpdate(float /*iValue*/) {}

    /// Where the body is when it has slid out.
    engine::Vec3 _pGeneralPanelPos{};
};
