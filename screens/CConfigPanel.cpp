/*
 * Runs the options panel of a game: fills its title and toggle when it wakes, slides the body, and
 * passes clicks on to `CMain` and `CGame`.
 */
#include "screens/CConfigPanel.h"

#include "board/CGame.h"
#include "engine/Tween.h"
#include "screens/CLang.h"
#include "screens/CMain.h"

namespace {

constexpr float HIDDEN_Y = -2;
constexpr float SHOWN_Y = 3;
constexpr float SLIDE_TIME = 0.5f;
constexpr float FULL_FADE = 0.7f;

} // namespace

void CConfigPanel::awake() {
    _pGeneralPanelPos = _oGeneralPanel->local.position;
    // Only y is replaced, so the body keeps the x and z that the scene gave it.
    _pGeneralPanelPos.y = HIDDEN_Y;
    _oTitle->text = CLang::TEXT_OPTIONS;
    _oAudioToggle->setOn(CMain::s_bAudioActive);
}

void CConfigPanel::startScene() {
    // Puts the body back below first, since `onExit` hides the panel without sliding it out.
    _oGeneralPanel->local.position = _pGeneralPanelPos;
    engine::moveLocalYTo(*_oGeneralPanel, SHOWN_Y, {.time = SLIDE_TIME, .curve = engine::Ease::InQuart});
    engine::ramp(node(), 0, FULL_FADE, {this, &CConfigPanel::_fadeUpdate}, {.time = SLIDE_TIME});
}

void CConfigPanel::exitScene() {
    // The panel stays active until the slide is over, and `unload` then hides it.
    engine::moveLocalYTo(
        *_oGeneralPanel, _pGeneralPanelPos.y,
        {.time = SLIDE_TIME, .curve = engine::Ease::InBack, .onComplete = {this, &CConfigPanel::unload}});
    engine::ramp(node(), FULL_FADE, 0, {this, &CConfigPanel::_fadeUpdate}, {.time = SLIDE_TIME});
}

void CConfigPanel::onAudioToggle(bool /*change*/) {
    CMain::switchSound(_oAudioToggle->isOn());
}

void CConfigPanel::onRestart() {
    CGame::s_oGame->onRestartBoard();
}

void CConfigPanel::onShuffle() {
    CGame::s_oGame->onShuffleBoard();
}
