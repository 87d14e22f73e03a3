// The panel at the end of a game.
#pragma once

#include "engine/Label.h"
#include "screens/RewardPanel.h"

/// Tells how the game ended and what it earned, and offers the ways on. The board's clocks stop when it
/// comes up.
class CEndPanel : public RewardPanel {
public:
    // Set by the scene.
    engine::Node* _oGeneralPanel = nullptr;
    engine::Label* _oScoreText = nullptr;
    engine::Label* _oCoinText = nullptr;

    void init(int iCoins, int iScore, bool bWin, float iTime);
    void show();

    void onRestart();
    void onShuffle();
    void onExit();
    void onShareBut();
    void unload() {}

private:
    void onEnable() override;
    void _showReward() override;

    int _iCoins = 0; ///< Earned by this game and the videos after it; not the balance.
    int _iScore = 0;
};
