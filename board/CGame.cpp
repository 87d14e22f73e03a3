// The board before the first move: the deal, the fitting, and the two ways of starting again.
#include "board/CGame.h"

#include "board/CInterface.h"
#include "board/settings.h"
#include "engine/Engine.h"
#include "screens/CMain.h"
#include "screens/NotificationController.h"
#include "screens/View.h"
#include "services/CAdMobManager.h"
#include "services/gameStateManager.h"
#include "services/vrk_utils.h"

#include <algorithm>

namespace {

using Record = CLayoutSettings;

/// From layout units to design pixels: a pitch of 29 by 39.5 becomes one of 43 by 57.
constexpr engine::Vec2 LAYOUT_TO_PIXELS{1.4827586f, 1.443038f};

// The shares of the view that the board may fill. The rest of the height is the heads-up display's.
constexpr float HEIGHT_SHARE = 0.8875f;
constexpr float WIDTH_SHARE = 0.9625f;
constexpr float WIDE_BOARD_SHIFT = 0.11250007f;

/// The 144 faces of a set, drawn at random one by one.
class FaceBag {
public:
    FaceBag() {
        for (const char* szSuit : {"circle", "bamboo", "characters"})
            _add(szSuit, 9, 4);
        _add("wind", 4, 4);
        _add("dragon", 3, 4);
        _add("flower", 4, 1);
        _add("season", 4, 1);
    }

    std::string draw() {
        const auto oFace = _aFaces.begin() + vrk_utils::randomIndex(static_cast<int>(_aFaces.size()));
        std::string szFace = std::move(*oFace);
        _aFaces.erase(oFace);
        return szFace;
    }

private:
    void _add(const char* szFamily, int iFaces, std::size_t iCopies) {
        for (int i = 1; i <= iFaces; ++i)
            _aFaces.insert(_aFaces.end(), iCopies, szFamily + std::to_string(i));
    }

    std::vector<std::string> _aFaces;
};

} // namespace

void CGame::start() {
    if (!dictCreated) {
        for (const engine::SpriteRef& oSprite : engine::assets().atlas("sprites/tileAtlas"))
            Record::s_aSpriteDictionary[oSprite->name] = oSprite;
        dictCreated = true;
    }

    s_oGame = this;
    _oInterface = &node().at("Interface").require<CInterface>();
    _oBg = &node().at("BG_Canvas/BG").require<engine::Image>();
    _pickBackground();

    _setLayout();
    if (Record::s_aUpBlocks.empty()) {
        engine::host().logError("There is no layout named \"" + CMain::s_szLayoutSelected + "\".");
        CMain::s_oMain->gotoModeMenu();
        return;
    }

    topHeight = Record::s_aHeightTile.back();
    _oContainerRest = _oBoardContainer->local;
    do {
        _initTilesOnBoard();
        _reset();
    } while (_aHintCouples.empty());

    if (gameStateManager::tutorialEnabled) {
        _bStartGame = false;
        engine::Stage& oStage = engine::stage();
        engine::Node& oTutorial = oStage.instantiate(oStage.findTemplate("prefab/TutorialPrefab"), node());
        oTutorial.require<NotificationController>().Initialize(0);
    }
}

void CGame::_setLayout() {
    Record::build(CMain::s_szLayoutSelected);
}

void CGame::_pickBackground() {
    _oBg->sprite = engine::assets().sprite("sprites/bg" + std::to_string(vrk_utils::randomIndex(numOfBGs)));
}

void CGame::_initTilesOnBoard() {
    engine::Node& oBoard = node().at("BoardContainer/Board");
    const engine::Template& oTemplate = engine::stage().findTemplate("prefab/Tile");

    FaceBag oBag;
    for (std::size_t i = 0; i < _aTilesMc.size(); ++i) {
        CTile*& oTile = _aTilesMc[i];
        if (oTile) // Left by a deal without an open pair.
            oTile->node().destroy();

        engine::Node& oObject = engine::stage().instantiate(oTemplate, oBoard);
        oObject.name = "tile_" + std::to_string(i);
        oTile = &oObject.require<CTile>();

        const int iSlot = static_cast<int>(i);
        oTile->init(iSlot, Record::s_aTilesPosition[i] * LAYOUT_TO_PIXELS, oBag.draw(),
                    Record::s_aLeftBlocks.at(iSlot), Record::s_aRightBlocks.at(iSlot),
                    Record::s_aUpBlocks.at(iSlot), Record::s_aBlockingList.at(iSlot),
                    Record::s_aHeightTile[i]);
    }
    fitBoard();
}

void CGame::fitBoard() {
    constexpr float iViewHeight = settings::CANVAS_HEIGHT;

    // The bounds are only right for a container at rest, and an earlier deal may have fitted it already.
    engine::Transform& oContainer = _oBoardContainer->local;
    oContainer = _oContainerRest;
    boardBounds = vrk_utils::_getMaxBounds(*_oBoardContainer);

    const CAdMobManager* oAds = CAdMobManager::s_oAdMobManager.get();
    const float iBannerBand = oAds && oAds->isBannerVisible() ? view::bannerBand() : 0;
    const float iHeightShare = HEIGHT_SHARE - iBannerBand / iViewHeight;

    const float iViewWidth = engine::Camera::main()->aspect() * iViewHeight;
    const float iScaleH = iHeightShare * iViewHeight / boardBounds.size().y;
    const float iScaleW = iViewWidth * WIDTH_SHARE / boardBounds.size().x;
    const float iScale = std::min(iScaleH, iScaleW);

    // A board that fills the width moves a little to the left, unless the margin is narrower than that
    // shift, as on an upright screen: there it stays in the middle.
    const float iMargin = iViewWidth * (1 - WIDTH_SHARE) / 2;
    const float iOffX = iScaleH < iScaleW || iMargin < WIDE_BOARD_SHIFT ? 0 : WIDE_BOARD_SHIFT;
    const float iOffY = (1 - iHeightShare) * iViewHeight / 2 - iBannerBand;

    oContainer.position -= boardBounds.centre * iScale + engine::Vec3(iOffX, iOffY, 0);
    oContainer.scale *= iScale;
}

void CGame::_reset() {
    _iScore = 0;
    _iCurHintIndex = 0;
    _iContTileDisappearing = 2;
    _iBonusTimeElaps = settings::BONUS_TIME;
    _iTilesOnBoard = Record::SLOT_COUNT;
    _iTimeElaps = 0;
    _oFirstTileSelected = _oSecondTileSelected = _oFirstHintShowing = _oSecondHintShowing = nullptr;
    _oInterface->discardPopups();
    _storeSelectableTiles();
    _bStartGame = true;
}

void CGame::onRestartBoard() {
    for (int iSlot = 0; iSlot < Record::SLOT_COUNT; ++iSlot)
        _reactivateTile(iSlot, "");
    _reset();
    _oInterface->setScore(_iScore);
}

void CGame::onShuffleBoard() {
    do {
        FaceBag oBag;
        for (int iSlot = 0; iSlot < Record::SLOT_COUNT; ++iSlot)
            _reactivateTile(iSlot, oBag.draw());
        _pickBackground();
        _reset();
    } while (_aHintCouples.empty());
    _oInterface->setScore(_iScore);
}

void CGame::_reactivateTile(int iSlot, const std::string& szFace) {
    CTile& oTile = _tileAt(iSlot);
    oTile.node().setActive(true);
    oTile.activate(Record::s_aBlockingList.at(iSlot), Record::s_aLeftBlocks.at(iSlot),
                   Record::s_aRightBlocks.at(iSlot), Record::s_aUpBlocks.at(iSlot), szFace);
}
