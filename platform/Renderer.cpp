/*
 * Turns each quad or glyph of a draw list into four corners, a part of a texture and two colours,
 * and gathers them as triangles in one batch. The batch goes to SDL when the texture changes and
 * when the list ends. Every shape is scaled by the zoom that draw works out for the window, so
 * that is set before the first is added.
 */
#include "platform/Renderer.h"

#include "platform/SoftwareQuads.h"

#include <SDL_image.h>
#include <glm/mat2x2.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {
namespace {

using engine::Rect;
using engine::Vec2;

/// The upper two first, each pair from left to right.
std::array<Vec2, 4> cornersOf(Rect rect) {
    return {rect.low(), Vec2(rect.high().x, rect.y), Vec2(rect.x, rect.high().y), rect.high()};
}

SDL_Renderer* createRenderer(SDL_Window& window) {
    // Naming a render driver in the environment would otherwise turn batching off.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return checked(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC), "cannot draw to the display");
}

} // namespace

// The renderer is declared before the caches that are given it, so it is made first and destroyed
// last.
Renderer::Renderer(SDL_Window& window, Fonts& fonts)
    : renderer_(createRenderer(window)), textures_(*renderer_), glyphs_(*renderer_, fonts) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
}

glm::ivec2 Renderer::outputSize() const {
    glm::ivec2 size{};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
}

Rect Renderer::placement(Vec2 screenSize) const {
    const Vec2 output = outputSize();
    // The smaller ratio lets both sides fit: 1280 by 720 in a window of 1920 by 1200 gives 1.5, so
    // 1920 by 1080 at (0, 60).
    const Vec2 size = glm::round(screenSize * glm::min(output.x / screenSize.x, output.y / screenSize.y));
    const Vec2 corner = glm::floor((output - size) / 2.f);
    return Rect::between(corner, corner + size);
}

void Renderer::draw(const engine::DrawList& list, Vec2 screenSize) {
    textures_.tidy();
    glyphs_.tidy();

    const Rect place = placement(screenSize);
    const glm::ivec4 pixels{place.x, place.y, place.width, place.height};
    const SDL_Rect viewport{pixels[0], pixels[1], pixels[2], pixels[3]};
    // Rounding can make the two ratios differ a little; the larger leaves no gap at an edge, and
    // the viewport cuts off what goes over.
    zoom_ = glm::max(place.width / screenSize.x, place.height / screenSize.y);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    // This clears the whole window, not only the viewport, so the bars beside the picture turn
    // black too.
    SDL_RenderClear(renderer_.get());

    for (const auto& item : list)
        std::visit([this](const auto& shape) { add(shape); }, item);
    flush();

    // SDL would take a viewport that is left in place for an offset of the pointer.
    SDL_RenderSetViewport(renderer_.get(), nullptr);
}

void Renderer::savePng(const std::string& file) const {
    const glm::ivec2 size = outputSize();
    const std::string failure = "cannot write " + file;
    const Surface image(
        checked(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24), failure));
    checked(SDL_RenderReadPixels(renderer_.get(), nullptr, image->format->format, image->pixels,
                                 image->pitch) == 0,
            failure);
    SDL_RWops* out = openFile(file, "wb", failure);
    // The 0 leaves the stream open for the close below, which comes first in its condition and so
    // runs even when the PNG failed.
    const bool written = IMG_SavePNG_RW(image.get(), out, 0) == 0;
    // A full disk may show only when the last of the file goes out.
    checked(SDL_RWclose(out) == 0 && written, failure);
}

void Renderer::forgetTextures() {
    textures_.clear();
    glyphs_.clear();
}

void Renderer::add(const engine::Quad& quad) {
    Corners corners = cornersOf(quad.target);
    if (quad.angle != 0) {
        // With y pointing down, a positive angle turns counter-clockwise: at 90 degrees a corner
        // right of the pivot moves above it.
        const float sine = std::sin(glm::radians(quad.angle));
        const float cosine = std::cos(glm::radians(quad.angle));
        for (Vec2& corner : corners)
            corner = quad.pivot + glm::mat2(cosine, -sine, sine, cosine) * (corner - quad.pivot);
    }
    if (!quad.picture) {
        add(nullptr, corners, {}, quad.top, quad.bottom);
        return;
    }
    const Vec2 size = quad.picture->size;
    const Rect source = Rect::between(quad.source.low() / size, quad.source.high() / size);
    add(textures_.find(quad.picture, quad.shrink / zoom_), corners, source, quad.top, quad.bottom);
}

void Renderer::add(const engine::Glyph& glyph) {
    const GlyphCache::Entry& cached = glyphs_.find(glyph, glyph.size * zoom_);
    if (!cached.texture)
        return;

    // A baseline between two rows of pixels would blur every letter's foot.
    const Vec2 pen{glyph.pen.x, std::round(glyph.pen.y * zoom_) / zoom_};
    const Rect box = cached.fromPen;
    // Heights are in units of the glyph's size, negative above the baseline: with a capHeight of
    // 0.7, -0.7 takes the top colour, -0.35 an even mix, and anything below the baseline the
    // bottom one.
    const auto colorAt = [&](float y) {
        return glm::mix(glyph.bottom, glyph.top, glm::clamp(-y / cached.capHeight, 0.f, 1.f));
    };
    add(cached.texture, cornersOf(Rect::between(pen + box.low() * glyph.size, pen + box.high() * glyph.size)),
        cached.source, colorAt(box.y), colorAt(box.high().y));
}

void Renderer::add(SDL_Texture* texture, const Corners& corners, Rect source, engine::Color top,
                   engine::Color bottom) {
    // What waits belongs to the old texture, so it goes out first, which also keeps later shapes
    // over earlier ones.
    if (texture != batchTexture_)
        flush();
    batchTexture_ = texture;

    if (software_) {
        Corners pixels = corners;
        for (Vec2& corner : pixels)
            corner *= zoom_;
        addSoftwareQuad(batch_, texture, pixels, source, top, bottom);
        return;
    }
    const Corners texels = cornersOf(source);
    // Corners 0 and 1 are the upper pair, 2 and 3 the lower, so i / 2 picks the colour.
    const std::array colors{toBytes(top), toBytes(bottom)};
    for (const std::size_t i : TRIANGLES)
        batch_.push_back(
            {{corners[i].x * zoom_, corners[i].y * zoom_}, colors[i / 2], {texels[i].x, texels[i].y}});
}

void Renderer::flush() {
    if (!batch_.empty())
        SDL_RenderGeometry(renderer_.get(), batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                           nullptr, 0);
    batch_.clear();
}

} // namespace platform
