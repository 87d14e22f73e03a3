#include "engine/Component.h"

#include "engine/Engine.h"

#include <utility>

namespace engine {

void Component::followNode() {
    if (node_->isActive() && !std::exchange(awake_, true))
        awake();

    // Waking may have deactivated or destroyed the node, so it is asked again.
    if (enabled_ == node_->isActive())
        return;
    enabled_ = !enabled_;
    if (!enabled_) {
        onDisable();
        return;
    }
    if (!started_)
        stage().queueStart(*this);
    onEnable();
}

} // namespace engine
