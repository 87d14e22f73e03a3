// The heads-up display of the game scene.
#pragma once

#include "engine/Label.h"
#include "engine/Stage.h"

class CConfirmPanel;

/// Shows the numbers that the board gives it, launches the score popups, and passes on its three buttons.
class CInterface : public engine::Component {
public:
    // Set by the scene.
    engine::Label* _oTextScore = nullptr;
    engine::Label* _oTextBonusTime = nullptr;
    engine::Label* _oTextCouples = nullptr;
    engine::Label* _oTime = nullptr;
    CConfirmPanel* confirmPanel = nullptr;
    engine::Node* configPanel = nullptr;
    engine::Node* hintBtn = nullptr;

    void setScore(int iValue);

    /// Shows the number of open pairs.
    void setHintNum(int iValue);

    /// Sends points flying from a place in the world to the score.
    void showBonusScore(int iBonus, engine::Vec2 pBonusScorePos);

    /// Drops the popups under way, and with them the points that they carry.
    void discardPopups();

    void refreshBonusTime(float iBonusTime);
    void refreshTime(float iTime);

    void onHint();
    void onExit();
    void onConfirmExit();
    void onConfig();

    void showBlock() {}
    void hideBlock() {}

private:
    void awake() override;

    const engine::Template* bonusScorePrefab = nullptr;
    engine::Vec2 _pScorePos{};
};
