// The floating numbers over the board.
#pragma once

#include "engine/Label.h"

/// A score popup: either the points of a match on their way to the score, or a hint's penalty.
class CBonusScore : public engine::Component {
public:
    /// Rises from `pStartPos` and flies to `pFinalPos`. The points count only when it lands.
    void add(int iScore, engine::Vec2 pStartPos, engine::Vec2 pFinalPos);

    /// Sinks from `pStartPos` and fades. It only shows the penalty; the board has taken it.
    void remove(int iRemovedScore, engine::Vec2 pStartPos);

    /// The points on board this popup.
    int getScore() const { return _iScore; }

    /// Ends the popup where it is.
    void _unload();

private:
    void awake() override;

    void _endBonusScoreAnim();
    void _fadeUpdate(float iValue);

    int _iScore = 0;
    engine::Label* _oTextScore = nullptr;
};
