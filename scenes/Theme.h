// The look: calm, moonlit, ivory and jade. Sizes are in canvas units, which are pixels at 1080 lines.
#pragma once

#include "engine/Text.h"

#include <array>

namespace scenes::theme {

using engine::Color;
using engine::rgb;

inline constexpr Color CREAM = rgb(0xfbf1d8);
inline constexpr Color BRASS = rgb(0xdfbd78);
inline constexpr Color AMBER = rgb(0xffb63c);
inline constexpr Color JADE = rgb(0x5fa3a3);
inline constexpr Color MINT = rgb(0x9af0d0);
inline constexpr Color MIST = rgb(0xb9cfcf);
inline constexpr Color NIGHT = rgb(0x06111e);
inline constexpr Color UMBER = rgb(0x3d2a10); ///< Ink on amber.

/// Gilded letters go from the first colour at the top to its product with the second at the foot.
inline constexpr Color GILT = rgb(0xfffbe8);
inline constexpr Color GILT_FOOT = rgb(0xf0d08a);

/// What the face of a selected tile is multiplied with, from top to bottom.
inline constexpr Color SELECTED_TOP = rgb(0xffeeb0);
inline constexpr Color SELECTED_BOTTOM = rgb(0xffda78);

/// Easy, medium and hard.
inline constexpr std::array DIFFICULTY{rgb(0x7fdcb4), rgb(0xf3cb74), rgb(0xf59a82)};

/// How dark the screen is behind a panel.
inline constexpr float DIMMING = 0.74f;

inline constexpr engine::Font SANS{};
inline constexpr engine::Font SERIF{"Vollkorn-SemiBold.ttf"};

struct TextStyle {
    engine::TextFormat format;
    Color color = CREAM;
    Color footTint = engine::WHITE;
};

inline constexpr TextStyle TITLE{{SERIF, 54, 0.12f}, GILT, GILT_FOOT};
inline constexpr TextStyle HEADING{{SERIF, 56, 0.03f}, GILT, GILT_FOOT};
inline constexpr TextStyle SUBTITLE{{SANS, 32, 0.22f}};
inline constexpr TextStyle PROSE{{SANS, 33, 0.01f, engine::Align::Centre, true}};
inline constexpr TextStyle CAPTION{{SANS, 23, 0.14f}, BRASS};
inline constexpr TextStyle FOOTNOTE{{SANS, 22, 0.04f}, engine::withAlpha(MIST, 0.8f)};
inline constexpr TextStyle NUMBER{{SANS, 37}};
inline constexpr TextStyle SMALL_NUMBER{{SANS, 29}};
inline constexpr TextStyle BIG_NUMBER{{SANS, 56}, GILT, GILT_FOOT};
inline constexpr TextStyle PAGE_NUMBER{{SANS, 31, 0.12f}};
inline constexpr TextStyle RESULT{{SANS, 44, 0.08f}};
inline constexpr TextStyle BUTTON_TEXT{{SANS, 36, 0.04f}};
inline constexpr TextStyle CARD_NAME{{SERIF, 30, 0.08f, engine::Align::Left}};
inline constexpr TextStyle CARD_LEVEL{{SANS, 19, 0.12f, engine::Align::Left}};
inline constexpr TextStyle SHOWCASE_NAME{{SERIF, 26, 0.08f}};

/// The side of the square in which a round button takes the pointer: room for a finger.
inline constexpr float BUTTON = 96;
inline constexpr float PILL_HEIGHT = 68;
inline constexpr float BAR_HEIGHT = 88;

/// From the sides of the view to the first control, and from its top to the middle of the top row.
inline constexpr float MARGIN = 30;
inline constexpr float TOP_ROW = 61;

/// What is drawn over what.
enum Order {
    BACKGROUND = -1,
    BOARD,
    CONTROLS,
    PANEL,
    TUTORIAL,
    END_PANEL,
    BANNER,
    ADVERT,
    CURTAIN,
    DEBUG_TEXT
};

} // namespace scenes::theme
