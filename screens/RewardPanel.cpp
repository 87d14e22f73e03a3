/*
 * Chains a reward through callbacks: the finished video pays the coins and starts the icon's
 * growth, and the end of that growth updates the panel and shrinks the icon.
 */
#include "screens/RewardPanel.h"

#include "engine/Tween.h"
#include "screens/CMain.h"
#include "services/CAdVideoManager.h"
#include "services/gameStateManager.h"

namespace {

constexpr float HALF_PULSE = 0.4f;

} // namespace

void RewardPanel::onButVideo() {
    if (CAdVideoManager::s_oAdVideoManager)
        CAdVideoManager::s_oAdVideoManager->playVideo({this, &RewardPanel::_onVideoFinished});
}

void RewardPanel::_onVideoFinished() {
    engine::scaleTo(*_oCoin, engine::Vec3(1.2f),
                    {.time = HALF_PULSE,
                     .curve = engine::Ease::OutQuint,
                     .onComplete = {this, &RewardPanel::_changeCoinValue}});
    // Paid while the icon is still growing, so _showReward later reads the new balance, as
    // CShopPanel does from CMain.
    CMain::addCoins(settings::VIDEO_COINS_EARNED);
    gameStateManager::setData(nullptr);
}

void RewardPanel::_changeCoinValue() {
    _showReward();
    engine::scaleTo(*_oCoin, engine::Vec3(1), {.time = HALF_PULSE, .curve = engine::Ease::InQuint});
}

// Closing the panel ends a pulse wherever it has got to.
void RewardPanel::onDisable() {
    _oCoin->local.scale = engine::Vec3(1);
}
