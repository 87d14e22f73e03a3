// The board controller. CGame.cpp deals and fits the board; CGameRules.cpp plays on it.
#pragma once

#include "board/CTile.h"
#include "engine/Image.h"
#include "engine/ProcessState.h"

class CInterface;

/// Two free tiles that match.
struct Couple {
    CTile* first = nullptr;
    CTile* second = nullptr;
};

/// Runs one layout from the deal to the end panel: selection and matching, hints, the two timers, score
/// and coins. It sits on the root of the game scene.
class CGame : public engine::Component {
public:
    static inline engine::Handle<CGame> s_oGame;

    struct Statics {
        /// The layer of the topmost tile.
        int topHeight = 0;
        /// Whether the tile sprite table has been filled in this process.
        bool dictCreated = false;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline int& topHeight = s_oStatics.topHeight;
    static inline bool& dictCreated = s_oStatics.dictCreated;

    // Set by the scene.
    engine::Node* _oBoardContainer = nullptr;
    engine::Node* _oEndPanel = nullptr;

    /// The timers run while this is true.
    bool _bStartGame = false;

    /// Scales and moves the board to fill what the heads-up display and the banner leave free.
    void fitBoard();

    /// The same deal again.
    void onRestartBoard();

    /// A new deal on the same layout.
    void onShuffleBoard();

    void onTileSelected(int iIndex);
    void onTileDeselected() { _oFirstTileSelected = nullptr; }

    /// A tile's report that it has left the board. The second of a pair ends the move.
    void onTileRemoved();

    /// Blinks the next open pair and takes the penalty. False if there was no pair to show.
    bool onHintReleased();

    /// Takes the blinking pair off the board, without points.
    void removeHint();

    /// Adds points.
    void setScore(int iScore);
    int getScore() const { return _iScore; }

    /// The points that are still flying towards the score.
    int getOnScreenScore() const;

    void startUpdate() { _bStartGame = true; }
    void stopUpdate() { _bStartGame = false; }

    /// Leaves for the layout chooser.
    void onExit();

private:
    void start() override;
    void update() override;

    void _setLayout();
    void _pickBackground();
    void _initTilesOnBoard();
    void _reactivateTile(int iSlot, const std::string& szFace);
    void _reset();

    void _storeSelectableTiles();
    void _checkTileMatching();
    void _checkForSimilarBlock(const CTile& oTileRemoved);
    void _calculateScore(engine::Vec2 pBonusScorePos);
    void _stopHint();
    void _forgetSelectionInHint();
    void _gameOver(int iCoinsEarned, int iScore, bool bWin);

    CTile& _tileAt(int iSlot) const { return *_aTilesMc.at(static_cast<std::size_t>(iSlot)); }

    float _iBonusTimeElaps = 0; ///< Bonus seconds left.
    float _iTimeElaps = 0;      ///< Seconds played.
    std::size_t _iCurHintIndex = 0;
    int _iTilesOnBoard = 0;
    int _iContTileDisappearing = 0; ///< Removal reports still due before the move ends.
    int _iScore = 0;
    CInterface* _oInterface = nullptr;
    CTile* _oFirstTileSelected = nullptr;
    CTile* _oSecondTileSelected = nullptr;
    CTile* _oFirstHintShowing = nullptr;
    CTile* _oSecondHintShowing = nullptr;
    engine::Image* _oBg = nullptr;
    std::array<CTile*, CLayoutSettings::SLOT_COUNT> _aTilesMc{};
    std::vector<CTile*> _aSelectableTiles;
    std::vector<Couple> _aHintCouples;
    int numOfBGs = 10;
    engine::Bounds boardBounds;
    engine::Transform _oContainerRest; ///< Where the scene put the board container, before any fitting.
};
