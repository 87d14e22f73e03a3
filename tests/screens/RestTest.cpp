// Every screen and panel that can rest comes to rest: once what opening it started has run its course, the
// desktop's loop sleeps, and runs a frame only when something is due, as the board's clocks are once a
// second. What never rests by design is left out: the video, which plays, a hint, which blinks until the
// player acts, and the tutorial's slides on which the hand bobs.
#include "engine/Engine.h"
#include "scenes/HouseAds.h"
#include "tests/support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using engine::Clock;
using test::MENU_READY;
using test::Player;
using test::veteran;

/// Simulated seconds in which what opens a screen runs its course: the menu's buttons take 2.1 s to appear.
constexpr float SETTLE = 3;

/// Simulated seconds for which a settled screen is watched, in which it may run two frames a second, as the
/// board does with both its clocks going.
constexpr float WATCH = 5;
constexpr int MOST_FRAMES = 2 * static_cast<int>(WATCH);

/// A screen at rest waits longer than this for most of its frames. What it waits for when it waits less is
/// named.
constexpr float SOON = 0.5f;

struct Screen {
    const char* id;
    nlohmann::json save;
    std::function<void(Player&)> open;
    const char* shows; ///< What the player sees once it has come to rest.
};

/// For gtest, which would else show the bytes of one that fails.
[[maybe_unused]] void PrintTo(const Screen& screen, std::ostream* stream) {
    *stream << screen.id;
}

void menu(Player& player) {
    player.wait(MENU_READY);
}

void chooser(Player& player) {
    menu(player);
    player.press("but_play");
}

void board(Player& player) {
    player.startGame("classic");
}

/// A screen with a panel that a button opens.
std::function<void(Player&)> then(void (*screen)(Player&), std::vector<std::string_view> presses) {
    return [=](Player& player) {
        screen(player);
        for (const std::string_view name : presses)
            player.press(name);
    };
}

const std::vector<Screen> SCREENS{
    {"Menu", veteran(), menu, "but_play"},
    {"MenuOptions", veteran(), then(menu, {"but_options"}), "ConfigPanel/panel"},
    {"MenuShop", veteran(), then(menu, {"but_shop"}), "ShopPanel/panel"},
    {"MenuShopAfterAVideo", veteran(),
     [](Player& player) {
         then(menu, {"but_shop", "but_video"})(player);
         player.wait(scenes::HouseAds::VIDEO_SECONDS + 0.1);
     },
     "ShopPanel/panel"},
    {"Chooser", veteran(), chooser, "layout_classic"},
    {"ChooserOptions", veteran(), then(chooser, {"but_options"}), "ConfigPanel/panel"},
    {"ChooserShop", veteran(), then(chooser, {"but_shop"}), "ShopPanel/panel"},
    {"ChooserOfferOfAPack", veteran(1500), then(chooser, {"but_right", "lock_1"}), "ConfirmPanel/panel"},
    {"ChooserQuestion", veteran(), then(chooser, {"but_exit"}), "ConfirmPanel/panel"},
    {"ChooserAfterAGame", veteran(), then(board, {"but_exit", "but_yes"}), "Interstitial/panel"},
    {"Board", veteran(), board, "but_hint"},
    {"BoardOptions", veteran(), then(board, {"but_options"}), "slider/panel"},
    {"BoardQuestion", veteran(), then(board, {"but_exit"}), "ConfirmPanel/panel"},
    {"BoardWon", veteran(),
     [](Player& player) {
         board(player);
         player.play(player.stackTheDeal());
     },
     "EndPanel/panel"},
    {"BoardWonAndAVideo", veteran(),
     [](Player& player) {
         board(player);
         player.play(player.stackTheDeal());
         player.press("but_video");
         player.wait(scenes::HouseAds::VIDEO_SECONDS + 0.1);
     },
     "EndPanel/panel"},
    {"BoardLost", veteran(),
     [](Player& player) {
         board(player);
         player.playToTheEnd();
     },
     "EndPanel/panel"},
    {"Tutorial", nullptr, board, "Tutorial/notification"},
    {"TutorialLastSlide", nullptr, then(board, std::vector<std::string_view>(10, "but_next")),
     "Tutorial/notification"},
};

/// A sleep ends a little after the time it was given, so a clock that is due at a whole second has passed it.
constexpr float OVERSLEEP = 1e-3f;

/// Runs frames as the desktop's loop does, each when the engine's next change is due and none sooner than
/// the display's next, for `seconds` of simulated time. Returns how many were run, and adds to `soon` what
/// was due soon.
int runAsTheDesktop(engine::Engine& engine, float seconds, std::set<std::string>& soon) {
    int frames = 0;
    for (float now = 0; now < seconds; ++frames) {
        const float due = engine.secondsToNextChange();
        if (due < SOON)
            soon.insert(engine.whatIsDue());
        const float wait = std::clamp(due + OVERSLEEP, Clock::FRAME, seconds);
        engine.runFrame(wait, {});
        now += wait;
    }
    return frames;
}

class Rest : public testing::TestWithParam<Screen> {};

TEST_P(Rest, ComesOnEveryScreenOnceWhatItsOpeningStartedHasRunItsCourse) {
    const Screen& screen = GetParam();
    Player player(screen.save);
    screen.open(player);

    std::set<std::string> busy;
    runAsTheDesktop(player.engine(), SETTLE, busy);
    busy.clear();
    const int frames = runAsTheDesktop(player.engine(), WATCH, busy);
    std::string names;
    for (const std::string& name : busy)
        names += (names.empty() ? "" : ", ") + name;
    EXPECT_LE(frames, MOST_FRAMES) << screen.id << " ran " << frames << " frames in " << WATCH << " s after "
                                   << SETTLE << " s to settle, kept busy by " << names;
    EXPECT_TRUE(player.sees(screen.shows)) << screen.id << " shows no " << screen.shows;
}

INSTANTIATE_TEST_SUITE_P(Screens, Rest, testing::ValuesIn(SCREENS),
                         [](const testing::TestParamInfo<Screen>& each) { return each.param.id; });

} // namespace
