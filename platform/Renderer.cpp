#include "platform/Renderer.h"

#include <SDL_image.h>
#include <glm/geometric.hpp>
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

/// The two triangles of a quad, split from its first corner to its last. SDL's software renderer draws a pair
/// that is split from the upper left to the lower right of a rectangle as one scaled picture.
constexpr std::array<std::size_t, 6> TRIANGLES{0, 1, 3, 0, 3, 2};

/// SDL's software renderer overflows on a large textured triangle and reads outside its picture, so there a
/// quad that it draws as triangles is cut into pieces of at most this many window pixels a side.
constexpr float LARGEST_SOFTWARE_PIECE = 256;

/// From `a` at 0 to `b` at 1, exactly so at both ends.
template <class T>
T between(const T& a, const T& b, float t) {
    return t <= 0 ? a : t >= 1 ? b : glm::mix(a, b, t);
}

/// The upper two first, each pair from left to right.
std::array<Vec2, 4> cornersOf(Rect rect) {
    return {rect.low(), Vec2(rect.high().x, rect.y), Vec2(rect.x, rect.high().y), rect.high()};
}

SDL_Color toBytes(engine::Color color) {
    const glm::vec<4, Uint8> bytes = glm::clamp(color, 0.f, 1.f) * 255.f + 0.5f;
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

bool operator==(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The edge between whole pixels that a GPU takes for an edge at `place`: it fills the pixels whose middles
/// lie inside a shape.
float snapped(float place) {
    return std::ceil(place - 0.5f);
}

/// Float arithmetic leaves a whole texel a hair off it.
float whole(float texel) {
    const float nearest = std::round(texel);
    return std::abs(texel - nearest) < 1e-3f ? nearest : texel;
}

/// A place along a side of a quad where two of its pieces meet, or where the side begins or ends.
struct Cut {
    float along; ///< From 0 at the start of the side to 1 at its end.
    float texel; ///< The texel there, counted along the texture.
};

/// Where a side `pixels` long, which shows the texels from `first` to `last` of a texture `size` texels long,
/// is cut for SDL's triangles: at whole texels, so that the pieces keep to the quad's own mapping, at most
/// LARGEST_SOFTWARE_PIECE pixels apart (a texel larger than that is cut within itself). A triangle stops one
/// texel short of its greatest texture coordinate, which each piece makes up for by reaching one texel
/// further; the texture's last texel has none after it, and so it is a piece of its own.
std::vector<Cut> cutsAlong(float pixels, float first, float last, int size) {
    std::vector<Cut> cuts{{0, first}};
    const float span = last - first;
    const float reach = LARGEST_SOFTWARE_PIECE * span / pixels;
    const float end = last == static_cast<float>(size) && last - 1 > first ? last - 1 : last;
    while (end - cuts.back().texel > reach) {
        const float from = cuts.back().texel;
        const float next = std::floor(from + reach);
        const float texel = next > from ? next : from + reach;
        cuts.push_back({(texel - first) / span, texel});
    }
    if (end != last)
        cuts.push_back({(end - first) / span, end});
    cuts.push_back({1, last});
    return cuts;
}

/// The texture coordinate of the edge of a texel for SDL's software renderer, which truncates a coordinate
/// times the texture's size to a whole texel: half a texel inside the texel that begins there, or with
/// `before`, inside the one that ends there.
float coordinateOf(float texel, int size, bool before = false) {
    if (texel <= 0)
        return 0;
    if (texel >= static_cast<float>(size))
        return 1;
    return (texel + (before ? -0.5f : 0.5f)) / static_cast<float>(size);
}

/// The texture coordinates at the two ends of a piece along one axis, for the texels from the one that holds
/// `from` up to `to`, one at least. SDL reads a rectangle's from its upper left and lower right corners, and
/// where the axis runs against the window's, the lower right one ends a texel. A triangle's farther end
/// reaches one texel further, which SDL takes back.
std::array<float, 2> endsOf(const Cut& from, const Cut& to, int size, bool triangles, bool reversed) {
    const float high =
        std::min(std::max(std::ceil(to.texel), std::floor(from.texel) + 1), static_cast<float>(size));
    const float low = std::min(std::floor(from.texel), high - 1);
    if (triangles)
        return {coordinateOf(low, size), coordinateOf(std::min(high + 1, static_cast<float>(size)), size)};
    return {coordinateOf(low, size, reversed), coordinateOf(high, size)};
}

/// Adds the triangles of a quad whose corners are in window pixels, for SDL's software renderer, so that it
/// draws them where a GPU would and with the same texels, within a pixel: whole pixels and texels, given just
/// so, come through its truncations unchanged. A quad square to the window and of one colour becomes one
/// scaled picture, of any size, filtered as on a GPU; any other is drawn texel by texel as triangles, cut at
/// whole texels into pieces that meet exactly.
void addForSoftware(std::vector<SDL_Vertex>& batch, SDL_Texture* texture, std::array<Vec2, 4> corners,
                    Rect source, engine::Color top, engine::Color bottom) {
    glm::ivec2 size{};
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    const Vec2 texels(size);
    Vec2 first{whole(source.x * texels.x), whole(source.y * texels.y)};
    Vec2 last{whole(source.high().x * texels.x), whole(source.high().y * texels.y)};

    std::array<Vec2, 4> edges{};
    for (std::size_t i = 0; i < edges.size(); ++i)
        edges[i] = {snapped(corners[i].x), snapped(corners[i].y)};
    const bool upright = edges[0].y == edges[1].y && edges[2].y == edges[3].y && edges[0].x == edges[2].x &&
                         edges[1].x == edges[3].x;
    if (upright) {
        if (edges[0].x == edges[3].x || edges[0].y == edges[3].y)
            return; // It covers the middle of no pixel.
        // The texels where the quad's mapping has its edges' whole pixels, which keeps the texels within half
        // a texel of where a GPU samples them. One past the picture is in the atlas's gutter, which a GPU's
        // filtering reaches too.
        const auto texelAt = [&, span = corners[3] - corners[0]](Vec2 edge) {
            return glm::clamp(glm::round(glm::mix(first, last, (edge - corners[0]) / span)), Vec2(0), texels);
        };
        const Vec2 from = texelAt(edges[0]);
        last = texelAt(edges[3]);
        first = from;
        corners = edges;
    }
    const bool reversedX = corners[1].x < corners[0].x;
    const bool reversedY = corners[2].y < corners[0].y;
    // SDL takes a piece so placed, if it is of one colour, for a rectangle; in a quad turned aside or
    // mirrored, none.
    const bool square = upright && reversedX == reversedY;

    const auto cuts = [&](std::size_t end, int axis) {
        if (!texture || (square && toBytes(top) == toBytes(bottom)))
            return std::vector<Cut>{{0, first[axis]}, {1, last[axis]}};
        return cutsAlong(glm::distance(corners[0], corners[end]), first[axis], last[axis], size[axis]);
    };
    const std::vector<Cut> columns = cuts(1, 0);
    const std::vector<Cut> rows = cuts(2, 1);

    const auto place = [&](const Cut& column, const Cut& row) {
        const Vec2 point = between(between(corners[0], corners[1], column.along),
                                   between(corners[2], corners[3], column.along), row.along);
        return SDL_FPoint{snapped(point.x), snapped(point.y)};
    };
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        const SDL_Color upper = toBytes(between(top, bottom, rows[row].along));
        const SDL_Color lower = toBytes(between(top, bottom, rows[row + 1].along));
        const bool triangles = !square || upper != lower;
        const auto [v0, v1] = endsOf(rows[row], rows[row + 1], size.y, triangles, reversedY);
        for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
            const auto [u0, u1] = endsOf(columns[column], columns[column + 1], size.x, triangles, reversedX);
            const std::array<SDL_Vertex, 4> piece{
                {{place(columns[column], rows[row]), upper, {u0, v0}},
                 {place(columns[column + 1], rows[row]), upper, {u1, v0}},
                 {place(columns[column], rows[row + 1]), lower, {u0, v1}},
                 {place(columns[column + 1], rows[row + 1]), lower, {u1, v1}}}};
            for (const std::size_t i : TRIANGLES)
                batch.push_back(piece[i]);
        }
    }
}

SDL_Renderer* createRenderer(SDL_Window& window) {
    // Naming a render driver in the environment would otherwise turn batching off.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return checked(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC), "cannot draw to the display");
}

} // namespace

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
    zoom_ = glm::max(place.width / screenSize.x, place.height / screenSize.y);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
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
    SDL_RWops* out = checked(SDL_RWFromFile(file.c_str(), "wb"), failure);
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
    const auto colorAt = [&](float y) {
        return glm::mix(glyph.bottom, glyph.top, glm::clamp(-y / cached.capHeight, 0.f, 1.f));
    };
    add(cached.texture, cornersOf(Rect::between(pen + box.low() * glyph.size, pen + box.high() * glyph.size)),
        cached.source, colorAt(box.y), colorAt(box.high().y));
}

void Renderer::add(SDL_Texture* texture, const Corners& corners, Rect source, engine::Color top,
                   engine::Color bottom) {
    if (texture != batchTexture_)
        flush();
    batchTexture_ = texture;

    if (software_) {
        Corners pixels = corners;
        for (Vec2& corner : pixels)
            corner *= zoom_;
        addForSoftware(batch_, texture, pixels, source, top, bottom);
        return;
    }
    const Corners texels = cornersOf(source);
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
