// One frame's picture as a plain value, in screen pixels with y downward.
#pragma once

#include "engine/Sprite.h"

#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A font, by the name of its file among the assets.
struct Font {
    std::string_view file = "Lato-Bold.ttf";

    bool operator==(const Font&) const = default;
    bool operator<(const Font& other) const { return file < other.file; }
};

/// A rectangle of a picture, or of plain colour if there is no picture.
struct Quad {
    PictureRef picture;
    Rect source;
    Rect target;
    Color top;
    Color bottom;

    /// Pixels of the picture per screen pixel. The slices of one frame share it, however they stretch.
    float shrink = 1;

    /// Degrees, anticlockwise about `pivot`.
    float angle = 0;
    Vec2 pivot{};

    bool operator==(const Quad&) const = default;
};

/// One character. The colours are those at the height of a capital and at the baseline.
struct Glyph {
    Font font;
    char32_t code = 0;
    Vec2 pen{};
    float size = 0;
    Color top;
    Color bottom;

    /// The character fattened, to lie behind the character itself.
    bool outline = false;

    bool operator==(const Glyph&) const = default;
};

/// From back to front.
using DrawList = std::vector<std::variant<Quad, Glyph>>;

} // namespace engine
