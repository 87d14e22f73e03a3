// Named, endless animations.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <map>

namespace engine {

/// Poses its node every frame by the state that is playing, if any.
class Animator : public Component {
public:
    /// Sets the node's pose for a time in seconds since the state began.
    using Pose = std::function<void(Node&, float)>;

    void addState(std::string name, Pose pose) { states_.emplace(std::move(name), std::move(pose)); }

    /// Plays a state from its beginning.
    void play(const std::string& state);

    /// Leaves the node in its pose of the moment, and asks for no more frames.
    void stop() { playing_ = nullptr; }

    /// Goes on while the game is paused.
    bool ignoresPause = false;

private:
    void update() override;

    std::map<std::string, Pose> states_;
    const Pose* playing_ = nullptr;
    float seconds_ = 0;
};

} // namespace engine
