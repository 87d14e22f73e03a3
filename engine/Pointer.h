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
/// at that moment, so a click that closes a panel cannot reach what the panel covered. Nor can the second
/// click of a double-click: a press soon after and near one that took away the node it landed on, as a
/// button does that closes its panel or leaves the scene, reaches nothing.
class Pointer {
public:
    /// Desktops commonly take half a second, and SDL cannot ask every desktop for its own.
    static constexpr float DOUBLE_CLICK_TIME = 0.5f;

    /// How far the second press of a double-click may land from the first, in pixels at 1080 lines.
    static constexpr float DOUBLE_CLICK_REACH = 32;

    /// `seconds` is the time since the last dispatch, as it passed.
    void dispatch(std::span<const PointerEvent> events, float seconds);

private:
    void refreshHover();
    bool isSecondClick(Vec2 point) const;

    /// Whether a press or release that `landed` on `target` took it away, which is then noted.
    bool tookAway(const Handle<Node>& target, bool landed, Vec2 point);
    static void notify(Node* node, void (Component::*notice)());

    /// Where and when a press took away what it landed on.
    struct Closing {
        Vec2 point;
        double time;
    };

    std::optional<Vec2> position_;
    Handle<Node> hovered_;
    Handle<Node> pressed_;
    double time_ = 0;
    std::optional<Closing> closing_;
    bool ignoringPress_ = false;
};

} // namespace engine
