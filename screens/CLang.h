// The texts of the screens, in seven languages.
#pragma once

#include <array>
#include <string_view>

/// The texts of the current language, empty until the first `setLanguage`. A label takes its text when it
/// is built and does not follow a later change.
class CLang {
public:
    static constexpr std::string_view LANGUAGE_0 = "english";
    static constexpr std::string_view LANGUAGE_1 = "italian";
    static constexpr std::string_view LANGUAGE_2 = "french";
    static constexpr std::string_view LANGUAGE_3 = "spanish";
    static constexpr std::string_view LANGUAGE_4 = "portuguese";
    static constexpr std::string_view LANGUAGE_5 = "german";
    static constexpr std::string_view LANGUAGE_6 = "dutch";
    static constexpr std::array s_aLanguages{LANGUAGE_0, LANGUAGE_1, LANGUAGE_2, LANGUAGE_3,
                                             LANGUAGE_4, LANGUAGE_5, LANGUAGE_6};

    /// Fills the texts and sets `CMain::s_szLang`. A name that is not exactly one of ours means english.
    static void setLanguage(std::string_view szLang);

    static inline std::string_view TEXT_LOGIN;
    static inline std::string_view TEXT_SOCIAL;
    static inline std::string_view TEXT_STORE;
    static inline std::string_view TEXT_OPTIONS;
    static inline std::string_view TEXT_PACK_BASE1;
    static inline std::string_view TEXT_PACK_BASE2;
    static inline std::string_view TEXT_PACK_PACK1;
    static inline std::string_view TEXT_PACK_WONDER;
    static inline std::string_view TEXT_PACK_WINTER;
    static inline std::string_view TEXT_SURE_BUY;
    static inline std::string_view TEXT_VIDEO;
    static inline std::string_view TEXT_OOPS;
    static inline std::string_view TEXT_GOOGLE;
    static inline std::string_view TEXT_FACEBOOK;
    static inline std::string_view TEXT_ACHIEVEMENTS;
    static inline std::string_view TEXT_LEADERBOARD;
    static inline std::string_view TEXT_PLAY;
    static inline std::string_view TEXT_CREDITS;
    static inline std::string_view TEXT_EXIT;
    static inline std::string_view TEXT_HINT;
    static inline std::string_view TEXT_SCORE;
    static inline std::string_view TEXT_TIME;
    static inline std::string_view TEXT_BONUS_TIME;
    static inline std::string_view TEXT_BONUS;
    static inline std::string_view TEXT_BONUS_SCORE;
    static inline std::string_view TEXT_SKIP;
    static inline std::string_view TEXT_RETRY;
    static inline std::string_view TEXT_HELP;
    static inline std::string_view TEXT_AVAILABLE_COUPLES;
    static inline std::string_view TEXT_SHUFFLE;
    static inline std::string_view TEXT_RESTART;
    static inline std::string_view TEXT_FINAL_SCORE;
    static inline std::string_view TEXT_HELP_1;
    static inline std::string_view TEXT_HELP_2;
    static inline std::string_view TEXT_YES;
    static inline std::string_view TEXT_NO;
    static inline std::string_view TEXT_TITLE_EXIT_FROM_GAME;
    static inline std::string_view TEXT_MSG_EXIT_FROM_GAME;
    static inline std::string_view TEXT_LOADING;
    static inline std::string_view TEXT_CHOOSE_LAYOUT;
    static inline std::string_view TEXT_DIFF_0;
    static inline std::string_view TEXT_DIFF_1;
    static inline std::string_view TEXT_DIFF_2;
    static inline std::string_view TEXT_CONGRATULATIONS;
    static inline std::string_view TEXT_NO_MORE_TILES;
    static inline std::string_view TEXT_COINS_EARNED;
    static inline std::string_view TEXT_ERR_CALL_TITLE;
    static inline std::string_view TEXT_ERR_CALL_MSG;
    static inline std::string_view TEXT_LAYOUT_CLASSIC;
    static inline std::string_view TEXT_LAYOUT_MONUMENT;
    static inline std::string_view TEXT_LAYOUT_PYRAMIDS;
    static inline std::string_view TEXT_LAYOUT_ARENA;
    static inline std::string_view TEXT_LAYOUT_ARROW;
    static inline std::string_view TEXT_LAYOUT_CIRCLE;
    static inline std::string_view TEXT_LAYOUT_COLOSSUS;
    static inline std::string_view TEXT_LAYOUT_FIGHTER;
    static inline std::string_view TEXT_LAYOUT_FIR_TREE;
    static inline std::string_view TEXT_LAYOUT_FORTRESS;
    static inline std::string_view TEXT_LAYOUT_FOUR;
    static inline std::string_view TEXT_LAYOUT_RUINS;
    static inline std::string_view TEXT_LAYOUT_HEART;
    static inline std::string_view TEXT_LAYOUT_HANGING_GARDENS;
    static inline std::string_view TEXT_LAYOUT_HOT_CHOCOLATE;
    static inline std::string_view TEXT_LAYOUT_HOURGLASS;
    static inline std::string_view TEXT_LAYOUT_ICE_SKATE;
    static inline std::string_view TEXT_LAYOUT_LETTERS;
    static inline std::string_view TEXT_LAYOUT_LIGHTHOUSE;
    static inline std::string_view TEXT_LAYOUT_MAC;
    static inline std::string_view TEXT_LAYOUT_MAUSOLEUM;
    static inline std::string_view TEXT_LAYOUT_TEMPLE;
    static inline std::string_view TEXT_LAYOUT_ARTEMIS_TEMPLE;
    static inline std::string_view TEXT_LAYOUT_GREAT_PYRAMID;
    static inline std::string_view TEXT_LAYOUT_SHIP;
    static inline std::string_view TEXT_LAYOUT_SNOWFLAKE;
    static inline std::string_view TEXT_LAYOUT_SNOWMAN;
    static inline std::string_view TEXT_LAYOUT_SPIDER;
    static inline std::string_view TEXT_LAYOUT_UMBRELLA;
    static inline std::string_view TEXT_LAYOUT_THE_WALL;
    static inline std::string_view TEXT_LAYOUT_WEST;
    static inline std::string_view TEXT_LAYOUT_ZEUS;

private:
    static void _setLang(std::size_t iLanguage);
    static void _setLang0() { _setLang(0); }
    static void _setLang1() { _setLang(1); }
    static void _setLang2() { _setLang(2); }
    static void _setLang3() { _setLang(3); }
    static void _setLang4() { _setLang(4); }
    static void _setLang5() { _setLang(5); }
    static void _setLang6() { _setLang(6); }
};
