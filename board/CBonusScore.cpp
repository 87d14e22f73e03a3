/*
 * Moves a pooled popup by tweens whose completion callbacks give its node back to the pool. Only
 * the path through _endBonusScoreAnim credits CGame; _unload alone adds nothing.
 */
#include "board/CBonusScore.h"

#include "board/CGame.h"
#include "engine/Engine.h"

using engine::Ease;

namespace {

constexpr float IN_FRONT = -5;

} // namespace

void CBonusScore::awake() {
    _oTextScore = &node().child(0).require<engine::Label>();
}

void CBonusScore::add(int iScore, engine::Vec2 pStartPos, engine::Vec2 pFinalPos) {
    _iScore = iScore;
    _oTextScore->text = std::to_string(iScore);
    node().setWorldPosition({pStartPos, IN_FRONT});
    // The rise ends at 0.5 s and the flight starts at 0.8 s, so the number hangs briefly and lands
    // at 1.8 s.
    engine::moveYTo(node(), pStartPos.y + 0.5f, {.time = 0.5f, .curve = Ease::OutCubic});
    engine::moveTo(node(), {pFinalPos, IN_FRONT},
                   {.time = 1,
                    .delay = 0.8f,
                    .curve = Ease::InCubic,
                    .onComplete = {this, &CBonusScore::_endBonusScoreAnim}});
}

void CBonusScore::_endBonusScoreAnim() {
    CGame::s_oGame->setScore(_iScore);
    _unload();
}

void CBonusScore::remove(int iRemovedScore, engine::Vec2 pStartPos) {
    _oTextScore->text = std::to_string(-iRemovedScore);
    // The ramp waits 0.5 s, so the text must be red and opaque before it starts.
    _fadeUpdate(1);
    node().at("sparks").setActive(false);
    node().setWorldPosition({pStartPos, IN_FRONT});
    engine::moveYTo(node(), pStartPos.y - 0.3f, {.time = 0.5f, .curve = Ease::OutCubic});
    engine::ramp(node(), 1, 0, {this, &CBonusScore::_fadeUpdate},
                 {.time = 1, .delay = 0.5f, .onComplete = {this, &CBonusScore::_unload}});
}

void CBonusScore::_fadeUpdate(float iValue) {
    _oTextScore->color = {1, 0, 0, iValue};
}

void CBonusScore::_unload() {
    // The pool may hand this node out again, so it goes back at full scale.
    node().local.scale = engine::Vec3(1);
    engine::stage().pool.release(node());
}
