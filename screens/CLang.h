// The texts of the screens, in seven languages.
#pragma once

#include "engine/ProcessState.h"

#include <array>
#include <string_view>

/// The texts of the current language, empty until the first `setLanguage`. A label takes its text when it
/// is built and does not follow a later change.
class CLang {
public:
    // The names are in lower case and have to match exactly. CMain::awake lowers the host's
    // language before it calls setLanguage, so "Italian" arrives as "italian"; passed on
    // unchanged, it would match no entry and give english.
    static constexpr std::string_view LANGUAGE_0 = "english";
    static constexpr std::string_view LANGUAGE_1 = "italian";
    static constexpr std::string_view LANGUAGE_2 = "french";
    static constexpr std::string_view LANGUAGE_3 = "spanish";
    static constexpr std::string_view LANGUAGE_4 = "portuguese";
    static constexpr std::string_view LANGUAGE_5 = "german";
    static constexpr std::string_view LANGUAGE_6 = "dutch";
    // The position in the array is the number in the constant's name: french is LANGUAGE_2 and
    // s_aLanguages[2]. The size, seven, is deduced from the initialisers, so a new constant counts
    // as a language only when it is listed here too.
    static constexpr std::array s_aLanguages{LANGUAGE_0, LANGUAGE_1, LANGUAGE_2, LANGUAGE_3,
                                             LANGUAGE_4, LANGUAGE_5, LANGUAGE_6};

    /// Fills the texts and sets `CMain::s_szLang`. A name that is not exactly one of ours means english.
    static void setLanguage(std::string_view szLang);

    /// The texts, one field each, which the screens read by the names below. Nothing but texts stands here,
    /// so that `CLang.cpp` counts them by their size and does not build unless each has one row there.
    struct Texts {
        // A field is a view: a pointer and a length that do not own the characters. Whatever is
        // assigned must outlive every use of it, as a string literal does; a view of a temporary
        // std::string would be left dangling.
        std::string_view TEXT_LOGIN;
        std::string_view TEXT_SOCIAL;
        std::string_view TEXT_STORE;
        std::string_view TEXT_OPTIONS;
        // CModeMenu::start writes this into the pack heading first, and _setLayoutActive then
        // replaces it with the title of the page in view.
        std::string_view TEXT_PACK_BASE1;
        std::string_view TEXT_PACK_BASE2;
        std::string_view TEXT_PACK_PACK1;
        std::string_view TEXT_PACK_WONDER;
        std::string_view TEXT_PACK_WINTER;
        // Asked by CModeMenu::onLockPanel, and only when the balance covers the price of the pack.
        // With too few coins the shop opens instead and this text is not shown.
        std::string_view TEXT_SURE_BUY;
        std::string_view TEXT_VIDEO;
        std::string_view TEXT_OOPS;
        std::string_view TEXT_GOOGLE;
        std::string_view TEXT_FACEBOOK;
        std::string_view TEXT_ACHIEVEMENTS;
        std::string_view TEXT_LEADERBOARD;
        std::string_view TEXT_PLAY;
        std::string_view TEXT_CREDITS;
        std::string_view TEXT_EXIT;
        std::string_view TEXT_HINT;
        std::string_view TEXT_SCORE;
        std::string_view TEXT_TIME;
        std::string_view TEXT_BONUS_TIME;
        std::string_view TEXT_BONUS;
        std::string_view TEXT_BONUS_SCORE;
        std::string_view TEXT_SKIP;
        std::string_view TEXT_RETRY;
        std::string_view TEXT_HELP;
        std::string_view TEXT_AVAILABLE_COUPLES;
        std::string_view TEXT_SHUFFLE;
        std::string_view TEXT_RESTART;
        std::string_view TEXT_FINAL_SCORE;
        std::string_view TEXT_HELP_1;
        std::string_view TEXT_HELP_2;
        std::string_view TEXT_YES;
        std::string_view TEXT_NO;
        std::string_view TEXT_TITLE_EXIT_FROM_GAME;
        // CModeMenu::onExit asks this before it returns to the main menu, so a yes there leaves
        // the layout chooser and not the application.
        std::string_view TEXT_MSG_EXIT_FROM_GAME;
        std::string_view TEXT_LOADING;
        std::string_view TEXT_CHOOSE_LAYOUT;
        // The order of these three carries meaning. CLayoutButton pairs TEXT_DIFF_0 with the easy
        // prize, TEXT_DIFF_1 with the medium one and TEXT_DIFF_2 with the hard one, so a
        // translation that swapped two of them would show a word beside the wrong number of coins.
        std::string_view TEXT_DIFF_0;
        std::string_view TEXT_DIFF_1;
        std::string_view TEXT_DIFF_2;
        std::string_view TEXT_CONGRATULATIONS;
        std::string_view TEXT_NO_MORE_TILES;
        std::string_view TEXT_COINS_EARNED;
        std::string_view TEXT_ERR_CALL_TITLE;
        std::string_view TEXT_ERR_CALL_MSG;
        // A card is given the name of its layout apart from the key. Only the key selects the
        // preview and the game, so a name can be translated or reworded without touching either.
        // The card passes the name through engine::toUpper, so it does not show the case used in
        // the text.
        std::string_view TEXT_LAYOUT_CLASSIC;
        std::string_view TEXT_LAYOUT_MONUMENT;
        std::string_view TEXT_LAYOUT_PYRAMIDS;
        std::string_view TEXT_LAYOUT_ARENA;
        std::string_view TEXT_LAYOUT_ARROW;
        std::string_view TEXT_LAYOUT_CIRCLE;
        std::string_view TEXT_LAYOUT_COLOSSUS;
        std::string_view TEXT_LAYOUT_FIGHTER;
        std::string_view TEXT_LAYOUT_FIR_TREE;
        std::string_view TEXT_LAYOUT_FORTRESS;
        std::string_view TEXT_LAYOUT_FOUR;
        std::string_view TEXT_LAYOUT_RUINS;
        std::string_view TEXT_LAYOUT_HEART;
        std::string_view TEXT_LAYOUT_HANGING_GARDENS;
        std::string_view TEXT_LAYOUT_HOT_CHOCOLATE;
        std::string_view TEXT_LAYOUT_HOURGLASS;
        std::string_view TEXT_LAYOUT_ICE_SKATE;
        std::string_view TEXT_LAYOUT_LETTERS;
        std::string_view TEXT_LAYOUT_LIGHTHOUSE;
        std::string_view TEXT_LAYOUT_MAC;
        std::string_view TEXT_LAYOUT_MAUSOLEUM;
        std::string_view TEXT_LAYOUT_TEMPLE;
        std::string_view TEXT_LAYOUT_ARTEMIS_TEMPLE;
        std::string_view TEXT_LAYOUT_GREAT_PYRAMID;
        std::string_view TEXT_LAYOUT_SHIP;
        std::string_view TEXT_LAYOUT_SNOWFLAKE;
        std::string_view TEXT_LAYOUT_SNOWMAN;
        std::string_view TEXT_LAYOUT_SPIDER;
        std::string_view TEXT_LAYOUT_UMBRELLA;
        std::string_view TEXT_LAYOUT_THE_WALL;
        std::string_view TEXT_LAYOUT_WEST;
        // This is field number 80. All share one type, so nothing pads the struct: its size is 80
        // times that of a view, which makes 1280 bytes where a view takes 16. A field of another
        // type would upset the count that is derived from the size.
        std::string_view TEXT_LAYOUT_ZEUS;
    };
    // The one object that holds the current texts. It has to stand after the struct, which must be
    // complete here, and before the references, whose initialisers name it. Static members defined
    // in the class are set up in the order of their declaration, so the object exists when the
    // first reference is bound.
    static inline engine::ProcessState<Texts> s_oTexts;
    // Each reference is bound once, to the field of the same name, and cannot be bound again. It
    // is a second name and no copy: after an assignment to s_oTexts.TEXT_PLAY, CLang::TEXT_PLAY
    // reads the new text. A new text therefore needs a field above and a reference here.
    static inline std::string_view& TEXT_LOGIN = s_oTexts.TEXT_LOGIN;
    static inline std::string_view& TEXT_SOCIAL = s_oTexts.TEXT_SOCIAL;
    static inline std::string_view& TEXT_STORE = s_oTexts.TEXT_STORE;
    static inline std::string_view& TEXT_OPTIONS = s_oTexts.TEXT_OPTIONS;
    static inline std::string_view& TEXT_PACK_BASE1 = s_oTexts.TEXT_PACK_BASE1;
    static inline std::string_view& TEXT_PACK_BASE2 = s_oTexts.TEXT_PACK_BASE2;
    static inline std::string_view& TEXT_PACK_PACK1 = s_oTexts.TEXT_PACK_PACK1;
    static inline std::string_view& TEXT_PACK_WONDER = s_oTexts.TEXT_PACK_WONDER;
    static inline std::string_view& TEXT_PACK_WINTER = s_oTexts.TEXT_PACK_WINTER;
    static inline std::string_view& TEXT_SURE_BUY = s_oTexts.TEXT_SURE_BUY;
    static inline std::string_view& TEXT_VIDEO = s_oTexts.TEXT_VIDEO;
    static inline std::string_view& TEXT_OOPS = s_oTexts.TEXT_OOPS;
    static inline std::string_view& TEXT_GOOGLE = s_oTexts.TEXT_GOOGLE;
    static inline std::string_view& TEXT_FACEBOOK = s_oTexts.TEXT_FACEBOOK;
    static inline std::string_view& TEXT_ACHIEVEMENTS = s_oTexts.TEXT_ACHIEVEMENTS;
    static inline std::string_view& TEXT_LEADERBOARD = s_oTexts.TEXT_LEADERBOARD;
    static inline std::string_view& TEXT_PLAY = s_oTexts.TEXT_PLAY;
    static inline std::string_view& TEXT_CREDITS = s_oTexts.TEXT_CREDITS;
    static inline std::string_view& TEXT_EXIT = s_oTexts.TEXT_EXIT;
    static inline std::string_view& TEXT_HINT = s_oTexts.TEXT_HINT;
    static inline std::string_view& TEXT_SCORE = s_oTexts.TEXT_SCORE;
    static inline std::string_view& TEXT_TIME = s_oTexts.TEXT_TIME;
    static inline std::string_view& TEXT_BONUS_TIME = s_oTexts.TEXT_BONUS_TIME;
    static inline std::string_view& TEXT_BONUS = s_oTexts.TEXT_BONUS;
    static inline std::string_view& TEXT_BONUS_SCORE = s_oTexts.TEXT_BONUS_SCORE;
    // All these lines have the same type, so the compiler accepts one that is bound to the wrong
    // field: TEXT_SKIP bound to s_oTexts.TEXT_RETRY would build and show the wrong word. The names
    // on both sides must agree.
    static inline std::string_view& TEXT_SKIP = s_oTexts.TEXT_SKIP;
    static inline std::string_view& TEXT_RETRY = s_oTexts.TEXT_RETRY;
    static inline std::string_view& TEXT_HELP = s_oTexts.TEXT_HELP;
    static inline std::string_view& TEXT_AVAILABLE_COUPLES = s_oTexts.TEXT_AVAILABLE_COUPLES;
    static inline std::string_view& TEXT_SHUFFLE = s_oTexts.TEXT_SHUFFLE;
    static inline std::string_view& TEXT_RESTART = s_oTexts.TEXT_RESTART;
    static inline std::string_view& TEXT_FINAL_SCORE = s_oTexts.TEXT_FINAL_SCORE;
    static inline std::string_view& TEXT_HELP_1 = s_oTexts.TEXT_HELP_1;
    static inline std::string_view& TEXT_HELP_2 = s_oTexts.TEXT_HELP_2;
    static inline std::string_view& TEXT_YES = s_oTexts.TEXT_YES;
    static inline std::string_view& TEXT_NO = s_oTexts.TEXT_NO;
    static inline std::string_view& TEXT_TITLE_EXIT_FROM_GAME = s_oTexts.TEXT_TITLE_EXIT_FROM_GAME;
    static inline std::string_view& TEXT_MSG_EXIT_FROM_GAME = s_oTexts.TEXT_MSG_EXIT_FROM_GAME;
    static inline std::string_view& TEXT_LOADING = s_oTexts.TEXT_LOADING;
    // Read once, in CModeMenu::start, so the language has to be set by then. CMain::awake does
    // that while s_bFirstTimePlay is true.
    static inline std::string_view& TEXT_CHOOSE_LAYOUT = s_oTexts.TEXT_CHOOSE_LAYOUT;
    // CLayoutButton::init copies these three views on every call and keeps the chosen one in
    // _szDifficulty. That copy goes on pointing at the old characters after a change of language,
    // so the characters of the former language have to stay valid as well.
    static inline std::string_view& TEXT_DIFF_0 = s_oTexts.TEXT_DIFF_0;
    static inline std::string_view& TEXT_DIFF_1 = s_oTexts.TEXT_DIFF_1;
    static inline std::string_view& TEXT_DIFF_2 = s_oTexts.TEXT_DIFF_2;
    static inline std::string_view& TEXT_CONGRATULATIONS = s_oTexts.TEXT_CONGRATULATIONS;
    static inline std::string_view& TEXT_NO_MORE_TILES = s_oTexts.TEXT_NO_MORE_TILES;
    static inline std::string_view& TEXT_COINS_EARNED = s_oTexts.TEXT_COINS_EARNED;
    static inline std::string_view& TEXT_ERR_CALL_TITLE = s_oTexts.TEXT_ERR_CALL_TITLE;
    static inline std::string_view& TEXT_ERR_CALL_MSG = s_oTexts.TEXT_ERR_CALL_MSG;
    // The address of such a name, as in &CLang::TEXT_LAYOUT_CLASSIC, is the address of the field
    // in s_oTexts and stays the same when the text changes. CModeMenu dereferences titles and
    // names while it fills a page, and so gets what they hold at that moment.
    static inline std::string_view& TEXT_LAYOUT_CLASSIC = s_oTexts.TEXT_LAYOUT_CLASSIC;
    static inline std::string_view& TEXT_LAYOUT_MONUMENT = s_oTexts.TEXT_LAYOUT_MONUMENT;
    static inline std::string_view& TEXT_LAYOUT_PYRAMIDS = s_oTexts.TEXT_LAYOUT_PYRAMIDS;
    static inline std::string_view& TEXT_LAYOUT_ARENA = s_oTexts.TEXT_LAYOUT_ARENA;
    static inline std::string_view& TEXT_LAYOUT_ARROW = s_oTexts.TEXT_LAYOUT_ARROW;
    static inline std::string_view& TEXT_LAYOUT_CIRCLE = s_oTexts.TEXT_LAYOUT_CIRCLE;
    static inline std::string_view& TEXT_LAYOUT_COLOSSUS = s_oTexts.TEXT_LAYOUT_COLOSSUS;
    static inline std::string_view& TEXT_LAYOUT_FIGHTER = s_oTexts.TEXT_LAYOUT_FIGHTER;
    static inline std::string_view& TEXT_LAYOUT_FIR_TREE = s_oTexts.TEXT_LAYOUT_FIR_TREE;
    static inline std::string_view& TEXT_LAYOUT_FORTRESS = s_oTexts.TEXT_LAYOUT_FORTRESS;
    static inline std::string_view& TEXT_LAYOUT_FOUR = s_oTexts.TEXT_LAYOUT_FOUR;
    static inline std::string_view& TEXT_LAYOUT_RUINS = s_oTexts.TEXT_LAYOUT_RUINS;
    static inline std::string_view& TEXT_LAYOUT_HEART = s_oTexts.TEXT_LAYOUT_HEART;
    static inline std::string_view& TEXT_LAYOUT_HANGING_GARDENS = s_oTexts.TEXT_LAYOUT_HANGING_GARDENS;
    static inline std::string_view& TEXT_LAYOUT_HOT_CHOCOLATE = s_oTexts.TEXT_LAYOUT_HOT_CHOCOLATE;
    static inline std::string_view& TEXT_LAYOUT_HOURGLASS = s_oTexts.TEXT_LAYOUT_HOURGLASS;
    static inline std::string_view& TEXT_LAYOUT_ICE_SKATE = s_oTexts.TEXT_LAYOUT_ICE_SKATE;
    static inline std::string_view& TEXT_LAYOUT_LETTERS = s_oTexts.TEXT_LAYOUT_LETTERS;
    static inline std::string_view& TEXT_LAYOUT_LIGHTHOUSE = s_oTexts.TEXT_LAYOUT_LIGHTHOUSE;
    static inline std::string_view& TEXT_LAYOUT_MAC = s_oTexts.TEXT_LAYOUT_MAC;
    static inline std::string_view& TEXT_LAYOUT_MAUSOLEUM = s_oTexts.TEXT_LAYOUT_MAUSOLEUM;
    static inline std::string_view& TEXT_LAYOUT_TEMPLE = s_oTexts.TEXT_LAYOUT_TEMPLE;
    static inline std::string_view& TEXT_LAYOUT_ARTEMIS_TEMPLE = s_oTexts.TEXT_LAYOUT_ARTEMIS_TEMPLE;
    static inline std::string_view& TEXT_LAYOUT_GREAT_PYRAMID = s_oTexts.TEXT_LAYOUT_GREAT_PYRAMID;
    static inline std::string_view& TEXT_LAYOUT_SHIP = s_oTexts.TEXT_LAYOUT_SHIP;
    static inline std::string_view& TEXT_LAYOUT_SNOWFLAKE = s_oTexts.TEXT_LAYOUT_SNOWFLAKE;
    static inline std::string_view& TEXT_LAYOUT_SNOWMAN = s_oTexts.TEXT_LAYOUT_SNOWMAN;
    static inline std::string_view& TEXT_LAYOUT_SPIDER = s_oTexts.TEXT_LAYOUT_SPIDER;
    static inline std::string_view& TEXT_LAYOUT_UMBRELLA = s_oTexts.TEXT_LAYOUT_UMBRELLA;
    static inline std::string_view& TEXT_LAYOUT_THE_WALL = s_oTexts.TEXT_LAYOUT_THE_WALL;
    static inline std::string_view& TEXT_LAYOUT_WEST = s_oTexts.TEXT_LAYOUT_WEST;
    // The references number 80, like the fields. The count in CLang.cpp covers the struct and not
    // this list, so a forgotten reference is noticed only where some code uses the name.
    static inline std::string_view& TEXT_LAYOUT_ZEUS = s_oTexts.TEXT_LAYOUT_ZEUS;

private:
    // Takes the language as a number. The functions below pass 0 to 6, which are also the valid
    // positions in s_aLanguages; 7 would be one past its end. It is private, so other classes
    // choose a language by name.
    static void _setLang(std::size_t iLanguage);
    // These seven fix the argument and add no check or state of their own: _setLang3() is
    // _setLang(3). Without a parameter they all have the type void (*)(), which _setLang itself
    // does not.
    static void _setLang0() { _setLang(0); }
    static void _setLang1() { _setLang(1); }
    static void _setLang2() { _setLang(2); }
    static void _setLang3() { _setLang(3); }
    static void _setLang4() { _setLang(4); }
    static void _setLang5() { _setLang(5); }
    static void _setLang6() { _setLang(6); }
};
