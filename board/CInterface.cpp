/*
 * Turns the values that `CGame` pushes in into label text, and button presses into calls on
 * `CGame` or the opening of a panel. `awake` must run before a popup is launched, since it looks
 * up the popup's template and the place of the score that popups are given. The score label also
 * serves as state: `onHint` reads it back as a number.
 */
#include "board/CInterface.h"

#include "board/CBonusScore.h"
#include "board/CGame.h"
#include "board/settings.h"
#include "engine/Engine.h"
#include "screens/CConfirmPanel.h"
#include "services/vrk_utils.h"

#include <cmath>

// Every object wakes before any starts, so these placeholders never replace what the deal writes.
void CInterface::awake() {
    _oTextScore->text = "0";
    _pScorePos = _oTextScore->node().world().position;
    _oTextBonusTime->text = "00";
    _oTime->text = "00:00";
    _oTextCouples->text = "00";
    bonusScorePrefab = &engine::stage().findTemplate("prefab/bonus_score");
}

void CInterface::setScore(int iValue) {
    _oTextScore->text = std::to_string(iValue);
    if (iValue < 1)
        return;
    engine::Node& oPlate = *_oTextScore->node().parent();
    // The way back waits as long as the way up takes, so the plate swells by a tenth and returns
    // within 0.16 s.
    engine::scaleTo(oPlate, engine::Vec3(1.1f), {.time = 0.08f, .curve = engine::Ease::OutQuint});
    engine::scaleTo(oPlate, engine::Vec3(1), {.time = 0.08f, .delay = 0.08f, .curve = engine::Ease::InQuint});
}

void CInterface::setHintNum(int iValue) {
    _oTextCouples->text = std::to_string(iValue);
}

void CInterface::showBonusScore(int iBonus, engine::Vec2 pBonusScorePos) {
    engine::Node& oPopup = engine::stage().pool.spawn(*bonusScorePrefab, node());
    oPopup.require<CBonusScore>().add(iBonus, pBonusScorePos, _pScorePos);
}

void CInterface::discardPopups() {
    for (CBonusScore* oPopup : node().collect<CBonusScore>())
        oPopup->_unload();
}

void CInterface::refreshBonusTime(float iBonusTime) {
    _oTextBonusTime->text = vrk_utils::formatTime2(std::ceil(iBonusTime));
}

void CInterface::refreshTime(float iTime) {
    _oTime->text = vrk_utils::formatTime(std::floor(iTime * 1000));
}

void CInterface::onHint() {
    // The call comes first because it lowers the score, and the label is read afterwards: 15
    // becomes 5 and the popup appears, while 10 or less becomes 0 and none does.
    if (!CGame::s_oGame->onHintReleased() || std::stoi(_oTextScore->text) < 1)
        return;
    engine::Node& oPopup = engine::stage().instantiate(*bonusScorePrefab, node());
    oPopup.require<CBonusScore>().remove(settings::HINT_PENALTY, _pScorePos);
}

void CInterface::onExit() {
    confirmPanel->node().setActive(true);
    confirmPanel->yesClick().add({this, &CInterface::onConfirmExit});
}

void CInterface::onConfirmExit() {
    confirmPanel->yesClick().remove(this, &CInterface::onConfirmExit);
    CGame::s_oGame->onExit();
}

void CInterface::onConfig() {
    configPanel->setActive(true);
}
