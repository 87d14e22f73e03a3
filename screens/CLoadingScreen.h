// A curtain for scene changes.
#pragma once

#include "engine/Component.h"
#include "engine/Notice.h"

/// Fades a picture in, runs a callback, and fades it out again when told that the next scene has loaded.
/// Scenes load within a frame, so at present nothing calls for it.
class CLoadingScreen : public engine::Component {
public:
    using ActionWithParam = engine::Notice<const std::vector<std::any>&>;

    /// What the callback is given. An empty list does not replace it.
    std::vector<std::any> _aParam;

    /// Without a callback the fade-in ends in nothing; without parameters the last ones are kept.
    void playAnimation(const ActionWithParam& cbCompleted = {}, const std::vector<std::any>& aParam = {});

    /// Does nothing unless `playAnimation` came first.
    void completeAnimation();

    void _onFinishAnimation();

private:
    /// Forgets a fade that was begun before the curtain was first shown, since it never ran.
    void awake() override { _bStartUpdate = false; }

    void _fade(float iFrom, float iTo, void (CLoadingScreen::*cbEnd)());
    void _changeColor(float i);
    void _onFinishFade() { _aCbCompleted(_aParam); }

    bool _bStartUpdate = false;
    ActionWithParam _aCbCompleted;
};
