/*
 * Poses the node as soon as a state begins, then again at each update.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"

namespace engine {

void Animator::play(const std::string& state) {
    playing_ = &states_.at(state);
    seconds_ = 0;
    (*playing_)(node(), seconds_);
}

void Animator::update() {
    if (!playing_)
        return;
    seconds_ += ignoresPause ? clock().unscaledDelta : clock().delta();
    (*playing_)(node(), seconds_);
    // On scaled time a pause makes this infinite, requesting no frame.
    changeDueIn(ignoresPause ? 0 : clock().unscaled(0));
}

} // namespace engine
