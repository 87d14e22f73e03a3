// UTF-8 text, and where its characters go.
#pragma once

#include "engine/DrawList.h"

#include <string>

namespace engine {

/// Bytes that are not UTF-8 become replacement characters.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

enum class Align { Left, Centre };

struct TextFormat {
    Font font = {};
    float size = 16;
    float tracking = 0; ///< Extra space between characters, in units of the size.
    Align align = Align::Centre;
    bool wraps = false;
};

/// A text set into a box, with the pens measured from the box's centre, y downward.
struct TextLayout {
    struct Character {
        char32_t code;
        Vec2 pen;
    };

    /// Centres the lines vertically, and shrinks the text as far as it must to fit the box.
    static TextLayout fit(std::string_view text, const TextFormat& format, Vec2 box);

    float size = 0;
    std::vector<Character> characters;
};

} // namespace engine
