/*
 * Places a node by an offset from a point of its parent's rectangle; only the resulting local
 * position is stored.
 */
#include "engine/AnchoredRect.h"

namespace engine {

AnchoredRect& AnchoredRect::place(Node& node, Vec2 size, Vec2 position, Vec2 anchor) {
    auto& rect = node.add<AnchoredRect>();
    rect.size = size;
    rect.anchor_ = anchor;
    rect.setAnchoredPosition(position);
    return rect;
}

AnchoredRect& AnchoredRect::operator=(const AnchoredRect& other) {
    size = other.size;
    anchor_ = other.anchor_;
    // Copies the offset rather than the local position, so a differently sized parent gives
    // another place.
    setAnchoredPosition(other.anchoredPosition());
    return *this;
}

void AnchoredRect::setAnchoredPosition(Vec2 position) {
    Vec3& local = node().local.position;
    local = Vec3(anchorPoint() + position, local.z);
}

Vec2 AnchoredRect::anchorPoint() const {
    const auto* outer = node().parent()->get<AnchoredRect>();
    // Anchor (-1, 1) in a 200 by 100 parent gives (-100, 50).
    return outer ? anchor_ * outer->size / 2.f : Vec2(0);
}

} // namespace engine
