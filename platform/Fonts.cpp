/*
 * Measures and draws single glyphs through SDL_ttf. Both paths get their fonts from `open`, which
 * loads each combination of font, size and outline on first use and keeps it; measures are
 * fractions of the font size.
 */
#include "platform/Fonts.h"

#include "engine/Text.h"

#include <algorithm>

namespace platform {
namespace {

/// Large enough that measures in whole pixels are exact for our purposes.
constexpr int MEASURING_SIZE = 256;

int outlineWidth(int pixelSize) {
    // Whole division: 40 pixels give 3, and anything below 26 gives 1, never 0.
    return std::max(1, pixelSize / 13);
}

} // namespace

Fonts::Fonts(std::filesystem::path folder) : folder_(std::move(folder)) {
    checked(TTF_Init() == 0, "cannot draw text");
}

Fonts::~Fonts() {
    // The fonts must close before the library quits, and members outlive this body.
    open_.clear();
    TTF_Quit();
}

float Fonts::advance(engine::Font font, char32_t code, char32_t next) {
    const auto known = advances_.find({font, code, next});
    if (known != advances_.end())
        return known->second;

    // Only whole strings are kerned. The bars keep overhanging strokes out of the measure.
    const auto width = [&](const std::u32string& text) {
        int pixels = 0;
        TTF_SizeUTF8(open(font, MEASURING_SIZE), engine::encodeUtf8(U'|' + text + U'|').c_str(), &pixels,
                     nullptr);
        return pixels;
    };
    // The bars and `next` cancel out, leaving the advance of `code` with its kerning: 400 - 230
    // pixels is 170 / 256, about 0.66.
    const int pixels = width({code, next}) - width({next});
    return advances_[{font, code, next}] = static_cast<float>(pixels) / MEASURING_SIZE;
}

float Fonts::capHeight(engine::Font font) {
    int top = 0;
    TTF_GlyphMetrics32(open(font, MEASURING_SIZE), 'H', nullptr, nullptr, nullptr, &top, nullptr);
    return static_cast<float>(top) / MEASURING_SIZE;
}

Fonts::Bitmap Fonts::rasterise(engine::Font font, char32_t code, int pixelSize, bool outline) {
    TTF_Font* plain = open(font, pixelSize);
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(plain, code, &left, nullptr, nullptr, &top, nullptr);

    // The surface grows to hold whatever reaches left of the pen or above the font's ascent.
    const glm::ivec2 pen{std::max(0, -left), std::max(top, TTF_FontAscent(plain))};
    Surface pixels(TTF_RenderGlyph32_Blended(open(font, pixelSize, outline), code, {255, 255, 255, 255}));
    // An outline widens the bitmap on every side, so the pen moves right and down by its width.
    return {std::move(pixels), pen + (outline ? outlineWidth(pixelSize) : 0)};
}

TTF_Font* Fonts::open(engine::Font font, int pixelSize, bool outline) {
    auto& opened = open_[{font, pixelSize, outline}];
    if (!opened) {
        const std::string file = folder_ / font.file;
        const std::string failure = "cannot load the font " + file;
        // The 1 hands the file to SDL_ttf, which closes it with the font.
        opened.reset(checked(TTF_OpenFontRW(openFile(file, "rb", failure), 1, pixelSize), failure));
        // Hinting would bend advances to each size's pixel grid, away from the scaled measures.
        TTF_SetFontHinting(opened.get(), TTF_HINTING_NONE);
        TTF_SetFontOutline(opened.get(), outline ? outlineWidth(pixelSize) : 0);
    }
    return opened.get();
}

} // namespace platform
