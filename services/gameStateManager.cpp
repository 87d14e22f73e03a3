/*
 * Copies the coins and the pack flags between CMain and the preferences. initData() tells a first
 * run by a marker key, and then writes the starting state instead of loading one. A null callback
 * is replaced by nullFunc, so each can be called without a test.
 */
#include "services/gameStateManager.h"

#include "screens/CMain.h"
#include "services/vrk_utils.h"

namespace {

constexpr const char* COINS_KEY = "coins";

std::string packKey(std::size_t iPack) {
    return "enabledlayout_" + std::to_string(iPack);
}

} // namespace

void gameStateManager::initData(const ActionWithParam& cbCompleted) {
    _oCbInitCompleted = cbCompleted ? cbCompleted : nullFunc;
    if (_getBool(_szGameName)) {
        _loadFromCloud();
    } else {
        _setBool(_szGameName, true);
        CMain::s_iCoins = settings::START_COINS;
        CMain::s_aEnabledLayoutPack = settings::START_LAYOUT_PACK_ENABLED;
        _saveOnCloud();
    }
    _oCbInitCompleted({});
}

void gameStateManager::getData(const ActionWithParam& cbCompleted) {
    _oCbLoadCompleted = cbCompleted ? cbCompleted : nullFunc;
    _loadFromCloud();
    _oCbLoadCompleted({});
}

void gameStateManager::setData(const ActionWithParam& cbCompleted) {
    _oCbSaveCompleted = cbCompleted ? cbCompleted : nullFunc;
    _saveOnCloud();
    _oCbSaveCompleted({});
}

// Removes the marker too, so the next initData() sets up a new player; the values in CMain are
// left as they are.
void gameStateManager::DeleteGameData() {
    engine::preferences().deleteAll();
}

void gameStateManager::_loadFromCloud() {
    // A negative balance is loaded as 0, so a stored -5 gives no coins.
    CMain::s_iCoins = std::max(0, engine::preferences().getInt(COINS_KEY));
    for (std::size_t i = 0; i < settings::PACK_COUNT; ++i)
        CMain::s_aEnabledLayoutPack[i] = _getBool(packKey(i));
}

void gameStateManager::_saveOnCloud() {
    engine::preferences().setInt(COINS_KEY, CMain::s_iCoins);
    for (std::size_t i = 0; i < settings::PACK_COUNT; ++i)
        _setBool(packKey(i), CMain::s_aEnabledLayoutPack[i]);
}

void gameStateManager::_setBool(const std::string& szKey, bool bVal) {
    vrk_utils::PrefsSetBool(szKey, bVal);
}

bool gameStateManager::_getBool(const std::string& szKey) {
    return vrk_utils::PrefsGetBool(szKey);
}
