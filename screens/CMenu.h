// The main menu.
#pragma once

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Routine.h"

/// Starts the music, loads the player's progress, and fades in the ways onward.
class CMenu : public engine::Component {
public:
    // Set by the scene.
    engine::Toggle* _oAudioToggle = nullptr;
    engine::Label* currentCoins = nullptr;
    // Must carry a CMenuConfigPanel, which open requires after it has activated this node.
    engine::Node* _oConfigPanel = nullptr;
    engine::Node* _oPreloaderAnim = nullptr;
    engine::Node* goLogo = nullptr;
    engine::Label* appVersion = nullptr;
    // Its node needs a first child with an Image, because the fade includes that child.
    engine::Image* goPlay = nullptr;
    engine::Image* goSettings = nullptr;
    engine::Image* goCoins = nullptr;
    engine::Image* goCoinCoin = nullptr;
    engine::Image* goStoreBtn = nullptr;

    void onButPlayRelease();
    void onButConfigRelease();
    void onButCartRelease();
    void onMoreGames();
    void onAudioToggle(bool change);

private:
    void start() override;
    void update() override;

    void init();
    // Ignores its list; the balance is read from CMain.
    void _onFinishInitState(const std::vector<std::any>& aParam);
    void _onStartFade();
    void _onEndFade() {}
    void _enableButton(bool bVar);
    // A coroutine that suspends between frames. _enableButton hands it to the stage's routines
    // together with this node.
    engine::Routine waitAndDisplayBtns(bool bVar);
    void _rotatePreloaderAnim();
};
