// The rules of play: selection and matching, hints, score, timers and the end of a game.
#include "board/CBonusScore.h"
#include "board/CGame.h"
#include "board/CInterface.h"
#include "board/settings.h"
#include "engine/Engine.h"
#include "screens/CEndPanel.h"
#include "screens/CMain.h"
#include "services/CAdMobManager.h"
#include "services/gameStateManager.h"

#include <algorithm>
#include <cmath>

namespace {

/// 59:59, the most that the clock can show.
constexpr float LONGEST_PLAY_TIME = 3599;
constexpr float POINTS_PER_BONUS_SECOND = 10;
constexpr int TILES_PER_COIN = 4;

} // namespace

void CGame::update() {
    if (!_bStartGame)
        return;
    const float iDelta = engine::clock().delta();
    _iBonusTimeElaps = std::max(0.f, _iBonusTimeElaps - iDelta);
    _oInterface->refreshBonusTime(_iBonusTimeElaps);
    _iTimeElaps = std::min(LONGEST_PLAY_TIME, _iTimeElaps + iDelta);
    _oInterface->refreshTime(_iTimeElaps);

    // Both clocks show whole seconds, so the picture changes only when one of them passes one.
    const engine::Clock& oClock = engine::clock();
    // The label shows a ceiling, so at 11.3 s the next change is 11.3 - 12 + 1 = 0.3 s away. The
    // play time shows a floor: at 7.25 s it has 0.75 s to go.
    if (_iBonusTimeElaps > 0)
        engine::changeDueIn(oClock.unscaled(_iBonusTimeElaps - std::ceil(_iBonusTimeElaps) + 1));
    if (_iTimeElaps < LONGEST_PLAY_TIME)
        engine::changeDueIn(oClock.unscaled(std::floor(_iTimeElaps) + 1 - _iTimeElaps));
}

// A vanishing pair still counts as open: while it shrinks, the game cannot be lost.
void CGame::_storeSelectableTiles() {
    _aSelectableTiles.clear();
    std::ranges::copy_if(_aTilesMc, std::back_inserter(_aSelectableTiles), &CTile::isSelectable);

    // Any two open tiles of equal value make a couple, so three of a kind count as three.
    _aHintCouples.clear();
    for (std::size_t i = 0; i < _aSelectableTiles.size(); ++i)
        for (std::size_t j = i + 1; j < _aSelectableTiles.size(); ++j)
            if (_aSelectableTiles[i]->getValue() == _aSelectableTiles[j]->getValue())
                _aHintCouples.push_back({_aSelectableTiles[i], _aSelectableTiles[j]});

    _oInterface->setHintNum(static_cast<int>(_aHintCouples.size()));
}

// The first tap is remembered, and a tap on a different tile completes the pair and has it judged
// at once.
void CGame::onTileSelected(int iIndex) {
    _stopHint();
    CTile* oTile = &_tileAt(iIndex);
    if (!_oFirstTileSelected || _oFirstTileSelected == oTile) {
        _oFirstTileSelected = oTile;
        return;
    }
    _oSecondTileSelected = oTile;
    _checkTileMatching();
}

void CGame::_checkTileMatching() {
    const std::array aPair{std::exchange(_oFirstTileSelected, nullptr),
                           std::exchange(_oSecondTileSelected, nullptr)};
    if (aPair[0]->getValue() != aPair[1]->getValue()) {
        std::ranges::for_each(aPair, &CTile::deselect);
        return;
    }
    // Neighbours are released before the shrinking begins, so they can be tapped while the pair is
    // still on its way out.
    for (CTile* oTile : aPair) {
        _checkForSimilarBlock(*oTile);
        oTile->remove();
    }
    _calculateScore(aPair[1]->getGlobalPos());
}

void CGame::_checkForSimilarBlock(const CTile& oTileRemoved) {
    for (const BlockingCell& oCell : oTileRemoved.getBlockList())
        _tileAt(oCell.index).removeBlock(oTileRemoved.getIndex());
}

// With 7.25 s left the bonus is 72, which a multiplier of 2 turns into a popup of 144. With less
// than a tenth of a second left, the match pays half the multiplier, rounded up: 1, 1 and 2 points
// for 1, 2 and 3.
void CGame::_calculateScore(engine::Vec2 pBonusScorePos) {
    const int iMultiplier = CLayoutSettings::s_iScoreMultByDifficulty;
    const auto iBonus = static_cast<int>(std::floor(_iBonusTimeElaps * POINTS_PER_BONUS_SECOND));
    if (iBonus >= 1)
        _oInterface->showBonusScore(iMultiplier * iBonus, pBonusScorePos);
    else
        setScore((iMultiplier + 1) / 2);
    _iBonusTimeElaps = settings::BONUS_TIME;
}

// Adds `iScore` to the total and shows the sum; it does not replace the total.
void CGame::setScore(int iScore) {
    _iScore += iScore;
    _oInterface->setScore(_iScore);
}

int CGame::getOnScreenScore() const {
    int iPoints = 0;
    for (const CBonusScore* oPopup : _oInterface->node().collect<CBonusScore>())
        iPoints += oPopup->getScore();
    return iPoints;
}

// Tiles report one at a time, but the board is judged when the countdown from 2 runs out: after
// the first report the partner still counts as open.
void CGame::onTileRemoved() {
    --_iTilesOnBoard;
    if (--_iContTileDisappearing > 0)
        return;
    _iContTileDisappearing = 2;

    _storeSelectableTiles();
    // Whole division drops the remainder: with 144 slots and 100 tiles left, 44 / 4 pays 11 coins.
    // The empty board is tested first below, because it has no couples either.
    const int iCoins = (CLayoutSettings::SLOT_COUNT - _iTilesOnBoard) / TILES_PER_COIN;
    if (_iTilesOnBoard == 0)
        _gameOver(iCoins + CLayoutSettings::s_iCoinsBonusForWin, _iScore, true);
    else if (_aHintCouples.empty())
        _gameOver(iCoins, _iScore, false);
}

void CGame::_gameOver(int iCoinsEarned, int iScore, bool bWin) {
    // Launching a popup leaves `_iScore` alone, so points still in flight are added here: 500 with
    // a popup of 144 ends as 644.
    const int iFinalScore = iScore + getOnScreenScore();
    CMain::addCoins(iCoinsEarned);
    gameStateManager::setData(nullptr);

    _oEndPanel->setActive(true);
    auto& oPanel = _oEndPanel->require<CEndPanel>();
    oPanel.init(iCoinsEarned, iFinalScore, bWin, _iTimeElaps);
    oPanel.show();
}

// Repeated hints go round the couples. With 5 couples and the index at 4, a vanishing tile in
// couple 4 leads to (4 + 1) % 5 = 0, and the next hint starts at 1. Without couples the loop is
// not entered, so nothing is charged.
bool CGame::onHintReleased() {
    const std::size_t iCount = _aHintCouples.size();
    if (_iCurHintIndex >= iCount)
        _iCurHintIndex = 0;

    for (std::size_t iSkipped = 0; iSkipped < iCount; ++iSkipped) {
        const std::size_t iIndex = (_iCurHintIndex + iSkipped) % iCount;
        const auto [oFirst, oSecond] = _aHintCouples[iIndex];
        if (oFirst->isVanishing() || oSecond->isVanishing())
            continue;

        // This must come before `_stopHint`, which empties the hint pointers compared here.
        // Otherwise a tile of the old hint would lose its highlight and still count as the first
        // of a pair.
        _forgetSelectionInHint();
        _stopHint();
        _oFirstHintShowing = oFirst;
        _oSecondHintShowing = oSecond;
        oFirst->showHint();
        oSecond->showHint();
        _iCurHintIndex = (iIndex + 1) % iCount;

        _iBonusTimeElaps = 0;
        _iScore = std::max(0, _iScore - settings::HINT_PENALTY);
        _oInterface->setScore(_iScore);
        return true;
    }
    return false;
}

// Takes the hinted couple off without scoring it. Each tile releases its neighbours before it
// reports, so the second report judges an up-to-date board.
void CGame::removeHint() {
    if (!_oFirstHintShowing || !_oSecondHintShowing)
        return;
    _forgetSelectionInHint();
    _iCurHintIndex = 0;
    for (CTile* oTile :
         {std::exchange(_oFirstHintShowing, nullptr), std::exchange(_oSecondHintShowing, nullptr)}) {
        _checkForSimilarBlock(*oTile);
        oTile->disable();
    }
}

void CGame::_stopHint() {
    for (CTile* oTile :
         {std::exchange(_oFirstHintShowing, nullptr), std::exchange(_oSecondHintShowing, nullptr)})
        if (oTile)
            oTile->deselect();
}

void CGame::_forgetSelectionInHint() {
    if (_oFirstTileSelected == _oFirstHintShowing || _oFirstTileSelected == _oSecondHintShowing)
        _oFirstTileSelected = nullptr;
}

void CGame::onExit() {
    if (CAdMobManager::s_oAdMobManager)
        CAdMobManager::s_oAdMobManager->showInterstitial();
    CMain::s_oMain->gotoModeMenu();
}
