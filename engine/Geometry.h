// The vectors, colours and boxes that every layer shares.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// Red, green, blue and alpha from 0 to 1, not premultiplied.
using Color = glm::vec4;

/// The colour written 0xRRGGBB.
constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xff) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}

constexpr Color withAlpha(Color color, float alpha) {
    return {color.x, color.y, color.z, alpha};
}

inline constexpr Color WHITE{1, 1, 1, 1};

/// A rectangle given by its corner of least x and y.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect between(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }
    static Rect around(Vec2 centre, Vec2 size) { return between(centre - size / 2.f, centre + size / 2.f); }

    Vec2 low() const { return {x, y}; }
    Vec2 high() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 centre() const { return low() + size() / 2.f; }

    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    bool operator==(const Rect&) const = default;
};

/// A box in world space.
struct Bounds {
    Vec3 centre{};
    Vec3 extents{}; ///< Half the size.

    Vec3 size() const { return extents * 2.f; }

    /// Grows to the smallest box that also holds `other`.
    void encapsulate(const Bounds& other) {
        const Vec3 low = glm::min(centre - extents, other.centre - other.extents);
        const Vec3 high = glm::max(centre + extents, other.centre + other.extents);
        centre = (low + high) / 2.f;
        extents = (high - low) / 2.f;
    }
};

/// A distance for each side of a rectangle, in pixels.
struct Edges {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const Edges&) const = default;
};

} // namespace engine
