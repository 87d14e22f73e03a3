/*
 * Lays text out only when it is needed, then emits one glyph per character, scaled from node units
 * to screen pixels about the node's projected position.
 */
#include "engine/Label.h"

#include "engine/AnchoredRect.h"

namespace engine {

const TextLayout& Label::layout() const {
    const Vec2 box = node().require<AnchoredRect>().size;
    // The format is fixed at construction, so text and box alone decide whether the kept layout
    // still holds.
    if (text != laidOutText_ || box != laidOutBox_) {
        layout_ = TextLayout::fit(text, format_, box);
        laidOutText_ = text;
        laidOutBox_ = box;
    }
    return layout_;
}

void Label::draw(const Painter& painter) const {
    const TextLayout& set = layout();
    const Vec2 centre = painter.projection.point(painter.world.position);
    const float scale = painter.pixelsPerUnit();

    const auto drawPass = [&](Color top, Color bottom, bool rim) {
        for (const auto& [code, pen] : set.characters)
            painter.list.emplace_back(Glyph{format_.font, code, centre + pen * scale, set.size * scale,
                                            painter.faded(top), painter.faded(bottom), rim});
    };
    // The rim goes into the list before the letters and takes its alpha from `color`, so both fade
    // together.
    if (outline)
        drawPass(withAlpha(*outline, color.a), withAlpha(*outline, color.a), true);
    drawPass(color, color * footTint, false);
}

} // namespace engine
