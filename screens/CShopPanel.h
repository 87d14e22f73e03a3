// The shop of the main menu and the layout chooser.
#pragma once

#include "engine/Label.h"
#include "screens/CMain.h"
#include "screens/RewardPanel.h"

/// Shows the balance and offers a video for more.
class CShopPanel : public RewardPanel {
public:
    // Set by the scene.
    engine::Node* _oShopPanel = nullptr;
    engine::Label* _oCurCoins = nullptr;

    void onExit() { exitScene(); }

private:
    void awake() override {
        _oShopPanel->at("storeRow/but_video/Image/Image/amount").require<engine::Label>().text =
            "+ " + std::to_string(settings::VIDEO_COINS_EARNED);
    }

    void onEnable() override { _showBalance(); }
    void _showReward() override { _showBalance(); }

    void _showBalance() { _oCurCoins->text = std::to_string(CMain::s_iCoins); }
};
