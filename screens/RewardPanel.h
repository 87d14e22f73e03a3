// What the end panel and the shop have in common.
#pragma once

#include "engine/Node.h"

/// A panel that offers coins for watching a video. They are saved at once; then the coin icon pulses, and
/// the number on the panel changes at the height of the pulse.
class RewardPanel : public engine::Component {
public:
    /// Set by the scene.
    engine::Node* _oCoin = nullptr;

    void startScene() { node().setActive(true); }
    void exitScene() { node().setActive(false); }
    void onButVideo();
    void _fadeUpdate(float /*iValue*/) {}

private:
    /// Shows that a video's coins have arrived.
    virtual void _showReward() = 0;

    void onDisable() override;

    void _onVideoFinished();
    void _changeCoinValue();
};
