/*
 * Keeps one application object across scenes and changes the state that the screens share. Scene
 * changes go through the stage, and gotoGame stores its choice before loading so that the new
 * scene can read it. Pausing leaves the sound setting alone, which lets startUpdate restore it.
 */
#include "screens/CMain.h"

#include "engine/Text.h"
#include "screens/CLang.h"
#include "screens/CLoadingScreen.h"
#include "services/CSoundManager.h"
#include "services/gameStateManager.h"
#include "services/vrk_utils.h"

#include <limits>

namespace {

void mute(bool bMuted) {
    if (CSoundManager::s_oSoundManager)
        CSoundManager::s_oSoundManager->muteAllSounds(bMuted);
}

} // namespace

void CMain::awake() {
    if (s_oMain) {
        node().destroy();
    } else {
        s_oMain = this;
        engine::stage().keepAcrossScenes(node());
    }

    if (s_bFirstTimePlay) {
        CLang::setLanguage(engine::toLower(engine::host().language()));
        if (!vrk_utils::PrefsGetBool(gameStateManager::TUTORIAL_DISABLED_KEY))
            gameStateManager::tutorialEnabled = true;
    }
}

void CMain::onEnable() {
    engine::stage().sceneLoaded.add({this, &CMain::_onSceneLoaded});
}

void CMain::onDisable() {
    engine::stage().sceneLoaded.remove(this, &CMain::_onSceneLoaded);
}

void CMain::_onSceneLoaded() {
    if (auto* oScreen = _oLoadingScreen ? _oLoadingScreen->get<CLoadingScreen>() : nullptr)
        oScreen->completeAnimation();
}

void CMain::showLoadingScreen() {
    if (_oLoadingScreen)
        _oLoadingScreen->setActive(true);
}

void CMain::addCoins(int iCoins) {
    // The amount is cut before the addition, because signed overflow is undefined: at 2147483640,
    // adding 10 adds only the 7 that fit. The balance must not be negative, or the subtraction
    // would overflow.
    s_iCoins += std::min(iCoins, std::numeric_limits<int>::max() - s_iCoins);
}

void CMain::switchSound(bool bOn) {
    if (bOn == s_bAudioActive)
        return;
    // The old setting is the right argument: it is the opposite of bOn here, so sound that was on
    // gets muted.
    mute(s_bAudioActive);
    s_bAudioActive = bOn;
}

void CMain::gotoMenu() {
    engine::stage().loadScene(MAIN_MENU);
}

void CMain::gotoModeMenu() {
    engine::stage().loadScene(LAYOUT_CHOOSER);
}

void CMain::gotoGame(const std::string& szLayout, int iDifficulty) {
    s_iDifficultyMode = iDifficulty;
    s_szLayoutSelected = szLayout;
    engine::stage().loadScene(GAME);
}

void CMain::stopUpdate() {
    engine::clock().timeScale = 0;
    mute(true);
}

void CMain::startUpdate() {
    engine::clock().timeScale = 1;
    mute(!s_bAudioActive);
}
