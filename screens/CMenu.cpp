/*
 * Brings up the main menu while the player's state is loaded. start shows the preloader before it
 * calls init, so that _onFinishInitState can hide it even if the answer comes at once. That
 * callback then starts the routine that fades the buttons in. update rewrites the balance on every
 * call, so coins gained elsewhere show without a notice.
 */
#include "screens/CMenu.h"

#include "screens/CMain.h"
#include "screens/CMenuConfigPanel.h"
#include "services/CSoundManager.h"
#include "services/gameStateManager.h"

void CMenu::start() {
    _oAudioToggle->setOn(CMain::s_bAudioActive);
    _oPreloaderAnim->setActive(true);
    _rotatePreloaderAnim();
    _onStartFade();
    init();
    appVersion->text = "v. " + engine::host().version();
}

void CMenu::update() {
    currentCoins->text = std::to_string(CMain::s_iCoins);
}

void CMenu::init() {
    gameStateManager::initData(
        engine::Notice<const std::vector<std::any>&>(this, &CMenu::_onFinishInitState));
}

void CMenu::_onFinishInitState(const std::vector<std::any>& /*aParam*/) {
    engine::host().log("INIT FINISH:" + std::to_string(CMain::s_iCoins));
    _oPreloaderAnim->setActive(false);
    _enableButton(true);
}

void CMenu::_onStartFade() {
    CSoundManager::play("soundtrack");
}

void CMenu::_enableButton(bool bVar) {
    goLogo->setActive(bVar);
    engine::stage().routines.start(node(), waitAndDisplayBtns(bVar));
}

engine::Routine CMenu::waitAndDisplayBtns(bool bVar) {
    constexpr float iAlphaPerSecond = 0.75f;
    co_await engine::Wait{0.75f};

    for (const engine::Image* oImage : {goPlay, goSettings, goCoins})
        oImage->node().setActive(bVar);

    const std::array<engine::Graphic*, 7> aFading{goPlay,
                                                  goSettings,
                                                  goCoins,
                                                  goCoinCoin,
                                                  goStoreBtn,
                                                  currentCoins,
                                                  &goPlay->node().child(0).require<engine::Image>()};
    for (float iAlpha = 0; iAlpha < 1;) {
        // The step follows the frame time, so the fade takes about 1.33 seconds (1 / 0.75) at any
        // frame rate; a frame of 0.02 seconds adds 0.015. The cap makes the last step exactly 1,
        // which also ends the loop.
        iAlpha = std::min(iAlpha + engine::clock().delta() * iAlphaPerSecond, 1.f);
        for (engine::Graphic* oGraphic : aFading)
            oGraphic->color = engine::withAlpha(engine::WHITE, iAlpha);
        co_await engine::NEXT_FRAME;
    }
}

void CMenu::_rotatePreloaderAnim() {
    // Each turn starts the next when it completes. The target is taken from the present angle, so
    // the turns add up: 0, -180, -360.
    engine::rotateTo(*_oPreloaderAnim, _oPreloaderAnim->local.angle - 180,
                     {.time = 1,
                      .delay = 1,
                      .curve = engine::Ease::OutCubic,
                      .onComplete = {this, &CMenu::_rotatePreloaderAnim}});
}

void CMenu::onButPlayRelease() {
    CMain::s_oMain->gotoModeMenu();
}

void CMenu::onButConfigRelease() {
    CMenuConfigPanel::open(*_oConfigPanel);
}

void CMenu::onButCartRelease() {
    node().at("ShopPanel").setActive(true);
}

void CMenu::onMoreGames() {
    engine::host().openLink(std::string(settings::MORE_GAMES_LINK));
}

void CMenu::onAudioToggle(bool /*change*/) {
    // The toggle is asked for its state and the argument is ignored. If the value is the one
    // already set, switchSound returns without doing anything.
    CMain::switchSound(_oAudioToggle->isOn());
}
