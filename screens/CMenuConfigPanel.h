// The options panel of the main menu and the layout chooser.
#pragma once

#include "engine/Node.h"

/// Only opens and closes: its controls are bound to the screen that it belongs to.
class CMenuConfigPanel : public engine::Component {
public:
    // Set by the scene.
    engine::Node* _oGeneralPanel = nullptr;
    engine::Node* _oButFacebook = nullptr;

    /// Opens the panel on `oPanel`, which is activated first so that it has woken.
    static void open(engine::Node& oPanel) {
        oPanel.setActive(true);
        oPanel.require<CMenuConfigPanel>().startScene();
    }

    void startScene() { _oGeneralPanel->setActive(true); }
    void unload() { node().setActive(false); }
    void exitScene() { unload(); }
    void onExit() { unload(); }
    void returnScene() { _oGeneralPanel->local.position = _pGeneralPanelPos; }
    void onFacebook() {}

private:
    void awake() override {
        _pGeneralPanelPos = _oGeneralPanel->local.position;
        _pGeneralPanelPos.y = -2;
        _oButFacebook->setActive(false);
    }

    engine::Vec3 _pGeneralPanelPos{};
};
