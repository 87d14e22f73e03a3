/*
 * Turns taps into calls on `CGame` and carries out what comes back: highlight, blinking or
 * removal. Three lists hold the slots that still block the tile, and its freedom is worked out
 * anew when they change. `remove` starts a shrinking animation that ends in `disable`, which
 * reports to the game. Blinking and shrinking run on the same node and are stopped together, which
 * is why `deselect` leaves a vanishing tile alone.
 */
#include "board/CTile.h"

#include "board/CGame.h"
#include "board/settings.h"
#include "engine/Tween.h"
#include "services/CSoundManager.h"

#include <algorithm>

namespace {

/// Each slot lies this much nearer the viewer than the one before it.
constexpr float SLOT_DEPTH = 0.01f;

} // namespace

void CTile::awake() {
    _oSprite = &node().require<engine::SpriteRenderer>();
    _oSelection = &node().at("selection");
    _oHitArea = &node().require<engine::HitArea>();
}

void CTile::init(int iIndex, engine::Vec2 pPos, const std::string& szLabel, const Slots& aLeftBlocks,
                 const Slots& aRightBlocks, const Slots& aUpBlocks, const BlockingList& aBlockingList,
                 int iHeight) {
    _iIndex = iIndex;
    _pPos = pPos;
    _iBoardHeight = iHeight;
    _bSelected = false;
    _bActive = true;
    _bHint = false;
    _oHitArea->enabled = true;
    _setFace(szLabel);

    // Runs from 0.94 on the bottom layer to 1 on the top one: layer 2 under a top height of 4
    // gives 0.97.
    const float iShade = static_cast<float>(iHeight) / static_cast<float>(CGame::topHeight) * 0.06f + 0.94f;
    _oSprite->color = {iShade, iShade, iShade, 1};

    // World y points up, so (250, 150) pixels become x 2.5 and y 6 - 1.5 = 4.5.
    const engine::Vec2 pUnits = pPos / settings::PIXELS_TO_UNITS;
    node().local.position = {pUnits.x, settings::CANVAS_HEIGHT - pUnits.y,
                             static_cast<float>(-iIndex) * SLOT_DEPTH};
    _stackParts();

    _initBlocksArray(aLeftBlocks, aRightBlocks, aUpBlocks, aBlockingList);
    _checkIfTileIsFree();
}

void CTile::activate(const BlockingList& aBlockingList, const Slots& aLeftBlocks, const Slots& aRightBlocks,
                     const Slots& aUpBlocks, const std::string& szNewValue) {
    _bActive = true;
    _bVanishing = false;
    _oHitArea->enabled = true;
    _initBlocksArray(aLeftBlocks, aRightBlocks, aUpBlocks, aBlockingList);
    _checkIfTileIsFree();
    if (!szNewValue.empty())
        _setFace(szNewValue);
    // `_bVanishing` had to be cleared above, or `deselect` would return early and leave a running
    // shrink to disable the tile after all.
    deselect();
    node().local.scale = engine::Vec3(1);
}

void CTile::deselect() {
    if (_bVanishing)
        return;
    _setSelected(false);
    _endBlinking();
}

void CTile::remove() {
    if (_bHint)
        _endBlinking();
    _bVanishing = true;
    // A quick tap on the spot is meant for what lies beneath, which the match may just have freed.
    _oHitArea->enabled = false;
    engine::scaleTo(node(), {0.1f, 0.1f, 1}, {.time = 0.3f, .onComplete = {this, &CTile::disable}});
}

// The tile must be inactive before it reports, because the report can make the game search for
// open tiles.
void CTile::disable() {
    _setSelected(false);
    node().setActive(false);
    _bActive = false;
    _bVanishing = false;
    if (CGame::s_oGame)
        CGame::s_oGame->onTileRemoved();
}

// Fades out and back in over one second, then calls itself, until `_endBlinking` stops the tweens.
void CTile::showHint() {
    _bHint = true;
    engine::fadeTo(node(), 0, {.time = 0.5f});
    engine::fadeTo(node(), 1, {.time = 0.5f, .delay = 0.5f, .onComplete = {this, &CTile::showHint}});
}

void CTile::removeBlock(int iIndexToRemove) {
    CSoundManager::play("matching");
    for (Slots* aBlocks : {&_aRightBlocks, &_aLeftBlocks, &_aUpBlocks}) {
        if (const auto oFound = std::ranges::find(*aBlocks, iIndexToRemove); oFound != aBlocks->end()) {
            aBlocks->erase(oFound);
            _checkIfTileIsFree();
            return;
        }
    }
}

// Seasons share one value, and so do flowers, so two different faces can match.
void CTile::assignLabel() {
    for (const char* szFamily : {"season", "flower"}) {
        if (_szLabel.find(szFamily) != std::string::npos) {
            _szValue = szFamily;
            return;
        }
    }
    _szValue = _szLabel;
}

void CTile::_initBlocksArray(const Slots& aLeftBlocks, const Slots& aRightBlocks, const Slots& aUpBlocks,
                             const BlockingList& aBlockingList) {
    _aLeftBlocks = aLeftBlocks;
    _aRightBlocks = aRightBlocks;
    _aUpBlocks = aUpBlocks;
    _aBlockingList = aBlockingList;
}

// Nothing may lie on top, and one side must be clear: left {12} with right {} is free, left {12}
// with right {14} is not.
void CTile::_checkIfTileIsFree() {
    _bFree = _aUpBlocks.empty() && (_aLeftBlocks.empty() || _aRightBlocks.empty());
}

void CTile::_onTileSelected() {
    CGame* oGame = CGame::s_oGame.get();
    if (_bHint) {
        if (oGame)
            oGame->removeHint();
        return;
    }
    if (!isSelectable())
        return;

    CSoundManager::play("rollover_tile");
    if (_bSelected) {
        deselect();
        if (oGame)
            oGame->onTileDeselected();
    } else {
        // The highlight comes first: on a mismatch the game deselects the tile within the call
        // below, and a later highlight would stay on.
        _setSelected(true);
        if (oGame)
            oGame->onTileSelected(_iIndex);
    }
}

void CTile::_setFace(const std::string& szLabel) {
    _szLabel = szLabel;
    _oSprite->sprite = CLayoutSettings::s_aSpriteDictionary.at(szLabel);
    assignLabel();
}

void CTile::_setSelected(bool bSelected) {
    _bSelected = bSelected;
    _oSelection->setActive(bSelected);
}

// A layer is drawn as all its shadows, then all its sides, then its faces, then the highlight. That way it
// reads as one slab, and no face lies under its neighbour's side, in whatever order the slots come.
void CTile::_stackParts() {
    // Layers need not come in slot order, so the layer's first and last slots are searched for.
    const auto& aLayers = CLayoutSettings::s_aHeightTile;
    const auto iFirst = static_cast<float>(std::ranges::find(aLayers, _iBoardHeight) - aLayers.begin());
    const auto iLast =
        static_cast<float>(aLayers.rend() - std::find(aLayers.rbegin(), aLayers.rend(), _iBoardHeight) - 1);
    // A part's depth is relative to its tile, so slot 10 drawn as slot 7 gets 0.03, and -0.10 +
    // 0.03 is the depth of slot 7.
    const auto drawAsSlot = [this](engine::Node& oPart, float iSlot) {
        oPart.local.position.z = (static_cast<float>(_iIndex) - iSlot) * SLOT_DEPTH;
    };

    engine::Node& oShadow = node().at("shadow");
    oShadow.setActive(_iBoardHeight > 0);
    drawAsSlot(oShadow, iFirst - 0.5f);
    // The index adds at most 0.143 of a slot, which keeps the sides in slot order between the
    // layer's shadows and its first face.
    drawAsSlot(node().at("side"), iFirst - 0.3f + static_cast<float>(_iIndex) / 1000);
    drawAsSlot(*_oSelection, iLast + 0.25f);
}

// The tweens may stop in mid-fade, so a short fade brings the tile back to full opacity.
void CTile::_endBlinking() {
    _bHint = false;
    engine::stopTweens(node());
    engine::fadeTo(node(), 1, {.time = 0.1f});
}
