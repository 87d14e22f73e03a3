// The one pointer, be it a mouse or a finger.
#pragma once

#include "engine/Stage.h"

#include <span>

namespace engine {

struct PointerEvent {
    enum class Kind {
        Move,
        Down,
        Up,
        Leave, ///< The mouse left the window, or the finger was lifted.
    };

    Kind kind = Kind::Move;
    Vec2 position{}; ///< Screen pixels.
};

/// Makes a node take the pointer, and keep it from all that lies behind.
class HitArea : public Component {
public:
    enum class Reach { Node, Screen };

    explicit HitArea(Reach area = Reach::Node) : reach(area) {}

    Reach reach;
    bool enabled = true;
};

/// The pixels that a node takes up: its `AnchoredRect`, else the body of its sprite, else a point.
Rect screenRectOf(const Placed& placed);

/// Turns pointer events into notices. Each event goes to one node only, the frontmost under the pointer
/// at that moment, so a click that closes a panel cannot reach what the panel covered.
class Pointer {
public:
    void dispatch(std::span<const PointerEvent> events);

private:
    void refreshHover();
    static void notify(Node* node, void (Component::*notice)());

    std::optional<Vec2> position_;
    Handle<Node> hovered_;
    Handle<Node> pressed_;
};

} // namespace engine
