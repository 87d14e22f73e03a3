// The game's fixed numbers, and the values that a build is configured with.
#pragma once

#include <array>
#include <string_view>

/// Constants only; nothing makes one.
struct settings {
    static constexpr float PIXELS_TO_UNITS = 100;

    // The design view, in world units.
    static constexpr float CANVAS_WIDTH = 8;
    static constexpr float CANVAS_HEIGHT = 6;
    static constexpr float EDGEBOARD_X = 2.4f;
    static constexpr float EDGEBOARD_y = 0.8f;

    static constexpr int MODE_EASY = 0;
    static constexpr int MODE_MEDIUM = 1;
    static constexpr int MODE_HARD = 2;

    // The event slots of a layout button.
    static constexpr int ON_MOUSE_DOWN = 0;
    static constexpr int ON_MOUSE_UP = 1;
    static constexpr int ON_MOUSE_OVER = 2;
    static constexpr int ON_MOUSE_OUT = 3;

    // A pack's index is its page in the chooser.
    static constexpr std::size_t PACK_COUNT = 5;
    static constexpr int START_COINS = 0;
    static constexpr std::array<bool, PACK_COUNT> START_LAYOUT_PACK_ENABLED{true, false, false, false, false};
    static constexpr std::array<int, PACK_COUNT> LAYOUT_PACK_COST{0, 1000, 1000, 1000, 1000};

    static constexpr float BONUS_TIME = 12;
    static constexpr int HINT_PENALTY = 10;
    static constexpr int SCORE_BONUS_LAYOUT_EASY = 1;
    static constexpr int SCORE_BONUS_LAYOUT_MEDIUM = 2;
    static constexpr int SCORE_BONUS_LAYOUT_HARD = 3;
    static constexpr int COINS_FOR_WIN_LAYOUT_EASY = 10;
    static constexpr int COINS_FOR_WIN_LAYOUT_MEDIUM = 30;
    static constexpr int COINS_FOR_WIN_LAYOUT_HARD = 50;
    static constexpr int VIDEO_COINS_EARNED = 5;

    static constexpr std::string_view ZAVIN_VIDEO_ID = "rewardedVideo";

    // Set by the CMake variables of the same names, after "BRIMLOW_". An empty link hides its button.
    static const std::string_view MORE_GAMES_LINK;
    static const std::string_view SHARE_LINK;
    static const std::string_view ADMOB_BANNER_ID;
    static const std::string_view ADMOB_INTERSTITIAL_ID;
    static const std::string_view ADMOB_TEST_DEVICES; ///< Separated by commas.
    static const std::string_view ADCOLONY_APP_ID;
    static const std::string_view ADCOLONY_ZONE_ID;
    static const std::string_view ZAVIN_GAME_ID;
};
