// The controls of the user interface. Each needs a `HitArea` on its node.
#pragma once

#include "engine/Node.h"
#include "engine/Notice.h"

namespace engine {

class Button : public Component {
public:
    Event<> onClick;

private:
    void onPointerClick() override { onClick.raise(); }
};

/// A switch that shows one of two nodes. It begins switched on.
class Toggle : public Component {
public:
    Toggle(Node& shownWhenOn, Node& shownWhenOff) : on_(shownWhenOn), off_(shownWhenOff) {
        off_.setActive(false);
    }

    /// Raised with the new state, whether the player or the program changed it.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }

    void setOn(bool on) {
        if (on == isOn_)
            return;
        isOn_ = on;
        on_.setActive(on);
        off_.setActive(!on);
        onValueChanged.raise(on);
    }

private:
    void onPointerClick() override { setOn(!isOn_); }

    Node& on_;
    Node& off_;
    bool isOn_ = true;
};

} // namespace engine
