#include "platform/SoftwareQuads.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Rect;
using engine::Vec2;

/// SDL's software renderer overflows on a large textured triangle and reads outside its picture, so there a
/// quad that it draws as triangles is cut into pieces of at most this many window pixels a side.
constexpr float LARGEST_SOFTWARE_PIECE = 256;

/// From `a` at 0 to `b` at 1, exactly so at both ends.
template <class T>
T between(const T& a, const T& b, float t) {
    return t <= 0 ? a : t >= 1 ? b : glm::mix(a, b, t);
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

} // namespace

SDL_Color toBytes(engine::Color color) {
    const glm::vec<4, Uint8> bytes = glm::clamp(color, 0.f, 1.f) * 255.f + 0.5f;
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

void addSoftwareQuad(std::vector<SDL_Vertex>& batch, SDL_Texture* texture, std::array<Vec2, 4> corners,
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

} // namespace platform
