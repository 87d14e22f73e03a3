/*
 * Raises a picture's alpha from 0 to 1, runs the stored callback, and on completeAnimation lowers
 * it again and switches the node off, with _bStartUpdate marking that a curtain is up.
 */
#include "screens/CLoadingScreen.h"

#include "engine/Graphic.h"
#include "engine/Tween.h"

void CLoadingScreen::playAnimation(const ActionWithParam& cbCompleted, const std::vector<std::any>& aParam) {
    _aCbCompleted = cbCompleted;
    if (!aParam.empty())
        _aParam = aParam;
    _bStartUpdate = true;
    _fade(0, 1, &CLoadingScreen::_onFinishFade);
}

void CLoadingScreen::completeAnimation() {
    if (_bStartUpdate)
        _fade(1, 0, &CLoadingScreen::_onFinishAnimation);
}

void CLoadingScreen::_onFinishAnimation() {
    _bStartUpdate = false;
    node().setActive(false);
}

void CLoadingScreen::_fade(float iFrom, float iTo, void (CLoadingScreen::*cbEnd)()) {
    engine::ramp(node(), iFrom, iTo, {this, &CLoadingScreen::_changeColor},
                 {.time = 1, .onComplete = {this, cbEnd}});
}

void CLoadingScreen::_changeColor(float i) {
    // A node without a picture still runs the ramp, so the callback at its end comes all the same.
    if (auto* oPicture = node().get<engine::Graphic>())
        oPicture->color.a = i;
}
