/*
 * Turns a glyph and a size into a piece of a shared texture. A lookup rounds the size to one of a
 * few raster sizes; on a miss the character is rasterised, cut down to its ink, padded and copied
 * to a place reserved on the newest page. Places run left to right in rows, and space comes back
 * only when all pages and entries are dropped together.
 */
#include "platform/GlyphCache.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int PAGE_SIZE = 1024;
constexpr std::size_t MOST_PAGES = 8;

/// Clear pixels round each character, so that filtering picks up nothing of its neighbours.
constexpr int GUTTER = 2;

/// Three sizes to the octave, each between 1.6 and 2 times the size shown.
int rasterSizeFor(float size) {
    // A size of 20 doubles to 40, whose log2 times 3 is 15.97; floored to 15, that gives 2^5 = 32.
    // Sizes below 4 get 8 and those above 128 get 256, outside the usual ratio.
    const float step = std::floor(std::log2(std::clamp(size * 2, 8.f, 256.f)) * 3);
    return static_cast<int>(std::exp2(step / 3));
}

/// The smallest rectangle that holds all the ink of a surface from SDL2_ttf.
SDL_Rect inkOf(const SDL_Surface& surface) {
    // Starts inside out, so a surface without ink gives a width and height of zero or less, which
    // SDL_RectEmpty takes as empty.
    glm::ivec2 low{surface.w, surface.h};
    glm::ivec2 high{0, 0};
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch / 4;
        for (int x = 0; x < surface.w; ++x) {
            if (row[x] & surface.format->Amask) {
                low = glm::min(low, {x, y});
                high = glm::max(high, {x + 1, y + 1});
            }
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace

const GlyphCache::Entry& GlyphCache::find(const engine::Glyph& glyph, float size) {
    const int rasterSize = rasterSizeFor(size);
    const std::tuple key{glyph.code, rasterSize, glyph.outline, glyph.font};
    const auto known = entries_.find(key);
    // A character without ink is stored too, so it is not rasterised again. The reference holds
    // until `clear`, as a map does not move its entries.
    return known != entries_.end() ? known->second : entries_[key] = add(glyph, rasterSize);
}

void GlyphCache::tidy() {
    if (pages_.size() > MOST_PAGES)
        clear();
}

void GlyphCache::clear() {
    entries_.clear();
    // `cursor_` may keep its old place, since `reserve` goes back to the corner when there is no
    // page.
    pages_.clear();
}

std::int64_t GlyphCache::bytes() const {
    std::int64_t total = 0;
    for (const Texture& page : pages_)
        total += textureBytes(*page);
    return total;
}

GlyphCache::Entry GlyphCache::add(const engine::Glyph& glyph, int rasterSize) {
    const Fonts::Bitmap bitmap = fonts_.rasterise(glyph.font, glyph.code, rasterSize, glyph.outline);
    const SDL_Rect ink = bitmap.pixels ? inkOf(*bitmap.pixels) : SDL_Rect{};
    if (SDL_RectEmpty(&ink))
        return {};

    const Surface padded = makeSurface(ink.w + 2 * GUTTER, ink.h + 2 * GUTTER);
    // White even where it is clear, so that filtering at the edges mixes in no darker colour.
    SDL_FillRect(padded.get(), nullptr, SDL_MapRGBA(padded->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(bitmap.pixels.get(), SDL_BLENDMODE_NONE);
    SDL_Rect inner{GUTTER, GUTTER, 0, 0};
    SDL_BlitSurface(bitmap.pixels.get(), &ink, padded.get(), &inner);

    const SDL_Rect place = reserve({padded->w, padded->h});
    SDL_UpdateTexture(pages_.back().get(), &place, padded->pixels, padded->pitch);

    // The quad takes in half of the gutter, where the edges fade out.
    const auto boxAt = [&](glm::ivec2 inkCorner, int unit) {
        // With ink 10 wide and a place at x = 100, the source runs from 101 to 113 of 1024.
        const engine::Vec2 low = inkCorner - GUTTER / 2;
        const engine::Vec2 high = inkCorner + glm::ivec2(ink.w, ink.h) + GUTTER / 2;
        return engine::Rect::between(low / static_cast<float>(unit), high / static_cast<float>(unit));
    };
    return {pages_.back().get(), boxAt({place.x + GUTTER, place.y + GUTTER}, PAGE_SIZE),
            boxAt(glm::ivec2(ink.x, ink.y) - bitmap.pen, rasterSize), fonts_.capHeight(glyph.font)};
}

SDL_Rect GlyphCache::reserve(glm::ivec2 size) {
    // A piece 30 wide at x = 1000 would end at 1030, so it opens a row below the tallest piece of
    // this one.
    if (cursor_.x + size.x > PAGE_SIZE) {
        cursor_ = {0, cursor_.y + rowHeight_};
        rowHeight_ = 0;
    }
    if (pages_.empty() || cursor_.y + size.y > PAGE_SIZE) {
        SDL_Texture* page = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              PAGE_SIZE, PAGE_SIZE);
        pages_.emplace_back(checked(page, "cannot make a texture for text"));
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        cursor_ = {0, 0};
        rowHeight_ = 0;
    }
    const SDL_Rect place{cursor_.x, cursor_.y, size.x, size.y};
    cursor_.x += size.x;
    rowHeight_ = std::max(rowHeight_, size.y);
    return place;
}

} // namespace platform
