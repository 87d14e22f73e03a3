// How the view is shared out: the canvas that the screens are laid out in, and the band at its bottom in
// which the banner is drawn and which the board leaves free for it.
#pragma once

#include "engine/Geometry.h"

namespace view {

/// What the menus leave free at the bottom for the banner, in canvas units.
inline constexpr float BANNER_ROOM = 54;

/// Whether the view is too narrow for the landscape design.
bool isUpright();

/// The view in canvas units: at least 1440 by 1080, or upright at least 1080 by 1700.
engine::Vec2 canvasSize();

/// The height in world units that the banner is drawn in and that the board leaves free for it: the
/// banner's nominal height and a fifth more, but no more than the room that the menus leave it, which on a
/// dense screen is far less. Nothing before the advertisements have started.
float bannerBand();

} // namespace view
