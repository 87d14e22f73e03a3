/*
 * Converts between UTF-8 and code points, and sets text into a box. The layout decodes the text,
 * breaks it into lines and measures them, shrinking the size until all fits, and then places each
 * character. Measuring is done in units of the font size, so the box is divided by the size and
 * the pens are multiplied by it at the end.
 */
#include "engine/Text.h"

#include "engine/Engine.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr float LINE_HEIGHT = 1.38f;

using Line = std::u32string_view;

// Maps code by code, so the number of characters stays the same.
std::string mapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string codes = decodeUtf8(text);
    for (char32_t& code : codes)
        code = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(code)));
    return encodeUtf8(codes);
}

// Lengths from here on are in units of the font size.

float advanceAt(Line line, std::size_t i, const TextFormat& format) {
    // The last character is measured as if a blank followed and gets no tracking, so a line of
    // five characters has four gaps.
    const bool last = i + 1 == line.size();
    return fonts().advance(format.font, line[i], last ? U' ' : line[i + 1]) + (last ? 0 : format.tracking);
}

float widthOf(Line line, const TextFormat& format) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        width += advanceAt(line, i, format);
    return width;
}

/// Breaks at blanks, so a word that is too long stays whole and sticks out.
std::vector<Line> breakLines(Line text, const TextFormat& format, float maxWidth) {
    std::vector<Line> lines;
    while (true) {
        std::size_t end = text.size();
        // Cuts back one blank at a time until the rest fits. If five equal characters have room,
        // "a bb cc" is cut at index 4 into "a bb" and "cc".
        while (format.wraps && widthOf(text.substr(0, end), format) > maxWidth) {
            const std::size_t blank = text.substr(0, end).rfind(U' ');
            if (blank == Line::npos)
                break;
            end = blank;
        }
        // Even an empty text yields one line, which the height in fit relies on when it subtracts
        // one from the count.
        lines.push_back(text.substr(0, end));
        if (end == text.size())
            return lines;
        text.remove_prefix(end + 1);
    }
}

/// As `breakLines`, but as narrow as the same number of lines allows, so that no word is left alone.
std::vector<Line> balancedLines(Line text, const TextFormat& format, float maxWidth) {
    std::vector<Line> lines = breakLines(text, format, maxWidth);
    // The lower bound ends the loop when words are too long to break, since narrowing then adds no
    // lines.
    while (lines.size() > 1 && maxWidth > 1) {
        maxWidth -= 0.5f;
        std::vector<Line> narrower = breakLines(text, format, maxWidth);
        if (narrower.size() > lines.size())
            break;
        lines = std::move(narrower);
    }
    return lines;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        utf8proc_int32_t code = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        const auto length = utf8proc_iterate(bytes, std::ssize(text), &code);
        // An invalid sequence costs one byte and gives one replacement character, and decoding
        // tries again at the next byte.
        codes += length > 0 ? static_cast<char32_t>(code) : U'\uFFFD';
        text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    }
    return codes;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t code : text) {
        std::array<utf8proc_uint8_t, 4> bytes{};
        const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes.data());
        result.append(bytes.begin(), bytes.begin() + length);
    }
    return result;
}

std::string toUpper(std::string_view text) {
    return mapCase(text, utf8proc_toupper);
}

std::string toLower(std::string_view text) {
    return mapCase(text, utf8proc_tolower);
}

TextLayout TextLayout::fit(std::string_view text, const TextFormat& format, Vec2 box) {
    constexpr float shrinkStep = 0.97f;
    constexpr float smallestSize = 1;
    const std::u32string codes = decodeUtf8(text);
    const float capHeight = fonts().capHeight(format.font);

    TextLayout layout{format.size, {}};
    std::vector<Line> lines;
    const auto height = [&] { return capHeight + static_cast<float>(lines.size() - 1) * LINE_HEIGHT; };
    for (;; layout.size *= shrinkStep) {
        const Vec2 room = box / layout.size;
        lines = balancedLines(codes, format, room.x);
        const auto fits = [&](Line line) { return widthOf(line, format) <= room.x; };
        // Stops at the smallest size even if the text still sticks out, so the loop ends for a box
        // without room.
        if ((height() <= room.y && std::ranges::all_of(lines, fits)) || layout.size <= smallestSize)
            break;
    }

    // Centres by capital height, leaving descenders out. With a capital height of 0.7, a single
    // line has its baseline at 0.7 - 0.35 = 0.35 below the centre.
    float baseline = capHeight - height() / 2;
    for (const Line line : lines) {
        float x = format.align == Align::Left ? -box.x / layout.size / 2 : -widthOf(line, format) / 2;
        for (std::size_t i = 0; i < line.size(); x += advanceAt(line, i++, format))
            if (line[i] != U' ')
                layout.characters.push_back({line[i], Vec2(x, baseline) * layout.size});
        baseline += LINE_HEIGHT;
    }
    return layout;
}

} // namespace engine
