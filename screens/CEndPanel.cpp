/*
 * Fills the panel at the end of a game and passes the player's choice on to `CGame`. `init` has to
 * come before `show`, which prints the coins and the score that `init` stored. `_showReward` later
 * raises the coins and prints them again.
 */
#include "screens/CEndPanel.h"

#include "board/CGame.h"
#include "board/settings.h"
#include "screens/CLang.h"
#include "services/CSoundManager.h"

#include <fmt/core.h>

void CEndPanel::onEnable() {
    CGame::s_oGame->_bStartGame = false;
}

void CEndPanel::init(int iCoins, int iScore, bool bWin, float /*iTime*/) {
    _iCoins = iCoins;
    _iScore = iScore;
    _oGeneralPanel->at("title/text_congrats").require<engine::Label>().text =
        bWin ? CLang::TEXT_CONGRATULATIONS : CLang::TEXT_OOPS;
    // Both crests are set on each call, so a loss after a win also hides the winner's.
    _oGeneralPanel->at("title/emblem_win").setActive(bWin);
    _oGeneralPanel->at("title/emblem_loss").setActive(!bWin);
    _oGeneralPanel->at("summary/text_coins").require<engine::Label>().text = CLang::TEXT_COINS_EARNED;
}

void CEndPanel::show() {
    CSoundManager::play("game_over");
    // In English a score of 1200 reads "SCORE: 1200".
    _oScoreText->text = fmt::format("{}: {}", CLang::TEXT_SCORE, _iScore);
    _oCoinText->text = std::to_string(_iCoins);
    startScene();
}

void CEndPanel::_showReward() {
    _iCoins += settings::VIDEO_COINS_EARNED;
    _oCoinText->text = std::to_string(_iCoins);
}

void CEndPanel::onRestart() {
    exitScene();
    CGame::s_oGame->onRestartBoard();
}

void CEndPanel::onShuffle() {
    exitScene();
    CGame::s_oGame->onShuffleBoard();
}

void CEndPanel::onExit() {
    exitScene();
    CGame::s_oGame->onExit();
}

void CEndPanel::onShareBut() {
    engine::host().openLink(std::string(settings::SHARE_LINK));
}
