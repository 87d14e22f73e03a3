// Quads as triangles for SDL's software renderer, which truncates where a GPU rounds, so that it draws them
// where a GPU would, with the same texels, within a pixel.
#pragma once

#include "engine/Geometry.h"
#include "platform/Sdl.h"

#include <array>
#include <vector>

namespace platform {

/// The two triangles of a quad, split from its first corner to its last. SDL's software renderer draws a pair
/// that is split from the upper left to the lower right of a rectangle as one scaled picture.
constexpr std::array<std::size_t, 6> TRIANGLES{0, 1, 3, 0, 3, 2};

/// A colour as SDL takes it, a byte a channel.
SDL_Color toBytes(engine::Color color);

/// Adds the triangles of a quad whose corners, the upper two first and each pair from left to right, are in
/// window pixels, and which shows `source`, in fractions of `texture`, or a plain colour without one, from
/// the colour `top` at its upper side to `bottom` at its lower one. Whole pixels and texels, given just so,
/// come through SDL's truncations unchanged. A quad square to the window and of one colour becomes one scaled
/// picture, of any size, filtered as on a GPU; any other is drawn texel by texel as triangles, cut at whole
/// texels into pieces that meet exactly.
void addSoftwareQuad(std::vector<SDL_Vertex>& batch, SDL_Texture* texture,
                     std::array<engine::Vec2, 4> corners, engine::Rect source, engine::Color top,
                     engine::Color bottom);

} // namespace platform
