/*
 * Draws pictures, the dimming behind a panel and a fading wash, sizing them from the
 * `AnchoredRect` of a node and the screen. A cutout image draws nothing itself; a backdrop beneath
 * it reads its size and builds the dimming from a frame and four strips round it.
 */
#include "engine/Image.h"

#include "engine/AnchoredRect.h"

namespace engine {

void Image::setNativeSize() {
    node().require<AnchoredRect>().size = sprite ? sprite->size() : Vec2(0);
}

void Image::draw(const Painter& painter) const {
    if (!sprite || material == Material::Cutout)
        return;

    Rect target = fit == Fit::Screen ? screenRect() : painter.box(node().require<AnchoredRect>().size);
    if (fit != Fit::Stretch) {
        // A 100 by 50 sprite in a 300 by 100 target has room 3 and 2: `Contain` takes 2 and gives
        // 200 by 100, `Screen` takes 3 and gives 300 by 150, which covers the target and overhangs
        // it.
        const Vec2 room = target.size() / sprite->size();
        const float scale = fit == Fit::Screen ? glm::max(room.x, room.y) : glm::min(room.x, room.y);
        target = Rect::around(target.centre(), sprite->size() * scale);
    }
    if (sprite->border == Edges{})
        painter.stretch(*sprite, target, color, color);
    else
        painter.frame(*sprite, target, color);
}

void Backdrop::draw(const Painter& painter) const {
    const Rect opaqueTexel{sprite->ink.x + 4, sprite->ink.y + 4, 0, 0};
    const auto dim = [&](Vec2 low, Vec2 high) {
        const Color tint = painter.faded(color);
        // A hole that reaches past the edge of the screen leaves no strip on that side.
        if (high.x > low.x && high.y > low.y)
            painter.list.emplace_back(
                Quad{sprite->picture, opaqueTexel, Rect::between(low, high), tint, tint});
    };
    const Vec2 corner = screenRect().high();

    const auto* mask = node().parent()->get<Image>();
    if (!mask || mask->material != Material::Cutout || !mask->sprite) {
        dim({0, 0}, corner);
        return;
    }

    constexpr float clearance = 9;
    // Each side gains 9 units, so a panel of 400 by 200 gets a hole of 418 by 218.
    const Rect hole = painter.box(mask->node().require<AnchoredRect>().size + 2 * clearance);
    painter.frame(*sprite, hole, color);

    // This is the scale that `Painter::frame` picks for a sprite without upper and lower borders,
    // so the strips meet the frame's ink exactly.
    const Rect ink = sprite->inkAround(hole, Vec2(hole.height / sprite->body.height));
    const Vec2 low = ink.low();
    const Vec2 high = ink.high();
    // The strips share edges but never overlap, since a translucent tint laid twice would show
    // darker.
    dim({0, 0}, {corner.x, low.y});
    dim({0, low.y}, {low.x, high.y});
    dim({high.x, low.y}, {corner.x, high.y});
    dim({0, high.y}, corner);
}

void Shade::draw(const Painter& painter) const {
    const Rect band = painter.box(node().require<AnchoredRect>().size);
    const Rect target = Rect::between({0, 0}, {screenRect().width, band.high().y});
    painter.list.emplace_back(Quad{nullptr, {}, target, painter.faded(color), withAlpha(color, 0)});
}

} // namespace engine
