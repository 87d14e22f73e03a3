// The place and size of a widget.
#pragma once

#include "engine/Node.h"

namespace engine {

/// A rectangle centred on its node, which it places relative to a point of the parent's rectangle.
class AnchoredRect : public Component {
public:
    /// `anchor` runs from (-1, -1) at the parent's bottom left to (1, 1) at its top right.
    static AnchoredRect& place(Node& node, Vec2 size, Vec2 position = {}, Vec2 anchor = {});

    /// Takes the other's size, anchor and position, and moves the node there.
    AnchoredRect& operator=(const AnchoredRect& other);

    Vec2 size{};

    /// The centre, from the anchor.
    Vec2 anchoredPosition() const { return Vec2(node().local.position) - anchorPoint(); }
    void setAnchoredPosition(Vec2 position);

private:
    Vec2 anchorPoint() const;

    Vec2 anchor_{};
};

} // namespace engine
