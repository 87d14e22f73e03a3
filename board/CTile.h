// One of the 144 tiles on the board.
#pragma once

#include "board/CLayoutSettings.h"
#include "engine/Pointer.h"
#include "engine/SpriteRenderer.h"

/// A tile knows what still holds it and so whether it is free. It takes the player's taps, shows that it
/// is selected or hinted, and plays its own removal. What a selection means is for `CGame` to decide.
class CTile : public engine::Component {
public:
    using Slots = std::vector<int>;
    using BlockingList = std::vector<BlockingCell>;

    /// Sets up a new tile. `pPos` is in design pixels, y downward.
    void init(int iIndex, engine::Vec2 pPos, const std::string& szLabel, const Slots& aLeftBlocks,
              const Slots& aRightBlocks, const Slots& aUpBlocks, const BlockingList& aBlockingList,
              int iHeight);

    /// Brings the tile back into play, with a new face unless `szNewValue` is empty.
    void activate(const BlockingList& aBlockingList, const Slots& aLeftBlocks, const Slots& aRightBlocks,
                  const Slots& aUpBlocks, const std::string& szNewValue);

    /// Ends the selection and the hint's blinking.
    void deselect();

    /// Shrinks the tile away, and then disables it. Nothing but `activate` can stop that. Meanwhile the
    /// pointer passes through it.
    void remove();

    /// Takes the tile off the board at once and reports it to the game.
    void disable();

    void showHint();

    /// Tells the tile that the one in slot `iIndexToRemove` no longer holds it.
    void removeBlock(int iIndexToRemove);

    void assignLabel();

    /// Two tiles match when their values are equal.
    const std::string& getValue() const { return _szValue; }
    int getIndex() const { return _iIndex; }
    engine::Vec2 getPos() const { return _pPos; }
    engine::Vec2 getGlobalPos() const { return node().world().position; }
    const BlockingList& getBlockList() const { return _aBlockingList; }
    int getHeight() const { return _iBoardHeight; }
    bool isSelectable() const { return _bFree && _bActive; }
    bool isVanishing() const { return _bVanishing; }

private:
    void awake() override;
    void onPointerUp() override { _onTileSelected(); }

    void _initBlocksArray(const Slots& aLeftBlocks, const Slots& aRightBlocks, const Slots& aUpBlocks,
                          const BlockingList& aBlockingList);
    void _checkIfTileIsFree();
    void _onTileSelected();
    void _setFace(const std::string& szLabel);
    void _setSelected(bool bSelected);
    void _stackParts();
    void _endBlinking();

    bool _bActive = false;
    bool _bFree = false;
    bool _bSelected = false;
    bool _bHint = false;
    bool _bVanishing = false;
    int _iIndex = 0;
    int _iBoardHeight = 0;
    std::string _szLabel;
    std::string _szValue;
    engine::Vec2 _pPos{};
    Slots _aLeftBlocks;
    Slots _aRightBlocks;
    Slots _aUpBlocks;
    BlockingList _aBlockingList;
    engine::SpriteRenderer* _oSprite = nullptr;
    engine::Node* _oSelection = nullptr;
    engine::HitArea* _oHitArea = nullptr;
};
