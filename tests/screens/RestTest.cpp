// Every screen and panel that can rest comes to rest: once what opening it started has run its course, the
// desktop's loop sleeps, and runs a frame only when something is due, as the board's clocks are once a
// second. What never rests by design is left out: the video, which plays, a hint, which blinks until the
// player acts, and the tutorial's slides on which the hand bobs. Every screen, every panel that a scene or
// template builds, and each panel and question that a press on a screen opens, has a row here, or a test
// names it.
#include "engine/Button.h"
#include "engine/Engine.h"
#include "scenes/HouseAds.h"
#include "scenes/Scenes.h"
#include "screens/CMain.h"
#include "tests/support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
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

/// Enough for the first pack of layouts, so that its lock offers it rather than the shop.
constexpr int COINS_FOR_A_PACK = 1500;

struct Screen {
    const char* id;
    nlohmann::json save;
    std::function<void(Player&)> open;
    const char* shows; ///< What the player sees once it has come to rest.
    CMain::Scene scene;
    /// The frontmost of what takes the pointer anywhere on the screen, as a panel does, or empty for the
    /// screen itself.
    const char* layer = "";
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
std::function<void(Player&)> then(void (*screen)(Player&), const std::vector<std::string_view>& presses) {
    return [=](Player& player) {
        screen(player);
        for (const std::string_view name : presses)
            player.press(name);
    };
}

using enum CMain::Scene;

const std::vector<Screen> SCREENS{
    {"Menu", veteran(), menu, "but_play", MAIN_MENU},
    {"MenuOptions", veteran(), then(menu, {"but_options"}), "ConfigPanel/panel", MAIN_MENU, "ConfigPanel"},
    {"MenuShop", veteran(), then(menu, {"but_shop"}), "ShopPanel/panel", MAIN_MENU, "ShopPanel"},
    {"MenuShopAfterAVideo", veteran(),
     [](Player& player) {
         then(menu, {"but_shop", "but_video"})(player);
         player.wait(scenes::HouseAds::VIDEO_SECONDS + 0.1);
     },
     "ShopPanel/panel", MAIN_MENU, "ShopPanel"},
    {"Chooser", veteran(), chooser, "layout_classic", LAYOUT_CHOOSER},
    {"ChooserOptions", veteran(), then(chooser, {"but_options"}), "ConfigPanel/panel", LAYOUT_CHOOSER,
     "ConfigPanel"},
    {"ChooserShop", veteran(), then(chooser, {"but_shop"}), "ShopPanel/panel", LAYOUT_CHOOSER, "ShopPanel"},
    {"ChooserOfferOfAPack", veteran(COINS_FOR_A_PACK), then(chooser, {"but_right", "lock_1"}),
     "ConfirmPanel/panel", LAYOUT_CHOOSER, "ConfirmPanel"},
    {"ChooserQuestion", veteran(), then(chooser, {"but_exit"}), "ConfirmPanel/panel", LAYOUT_CHOOSER,
     "ConfirmPanel"},
    {"ChooserAfterAGame", veteran(), then(board, {"but_exit", "but_yes"}), "Interstitial/panel",
     LAYOUT_CHOOSER, "Interstitial"},
    {"Board", veteran(), board, "but_hint", GAME},
    {"BoardOptions", veteran(), then(board, {"but_options"}), "slider/panel", GAME, "ConfigPanel"},
    {"BoardQuestion", veteran(), then(board, {"but_exit"}), "ConfirmPanel/panel", GAME, "ConfirmPanel"},
    {"BoardWon", veteran(),
     [](Player& player) {
         board(player);
         player.play(player.stackTheDeal());
     },
     "EndPanel/panel", GAME, "EndPanel"},
    {"BoardWonAndAVideo", veteran(),
     [](Player& player) {
         board(player);
         player.play(player.stackTheDeal());
         player.press("but_video");
         player.wait(scenes::HouseAds::VIDEO_SECONDS + 0.1);
     },
     "EndPanel/panel", GAME, "EndPanel"},
    {"BoardLost", veteran(),
     [](Player& player) {
         board(player);
         player.playToTheEnd();
     },
     "EndPanel/panel", GAME, "EndPanel"},
    {"Tutorial", nullptr, board, "Tutorial/notification", GAME, "Tutorial"},
    {"TutorialLastSlide", nullptr, then(board, std::vector<std::string_view>(10, "but_next")),
     "Tutorial/notification", GAME, "Tutorial"},
};

bool coversTheScreen(const engine::Node& node) {
    const auto* area = node.get<engine::HitArea>();
    return area && area->reach == engine::HitArea::Reach::Screen;
}

/// As `Screen::layer`, of what is shown now.
std::string frontLayer(engine::Engine& engine) {
    std::string name;
    for (const engine::Placed& placed : engine.stage.backToFront())
        if (coversTheScreen(*placed.node))
            name = placed.node->name;
    return name;
}

/// A screen or a panel that the game builds: a scene as a whole, with an empty name, or what covers the
/// screen in a scene or, for any scene, a template.
struct Built {
    std::optional<int> scene; ///< None for a template.
    std::string name;
    std::string what; ///< Such as "Menu/ShopPanel, of scene 0".
};

void findPanels(const engine::Node& node, std::optional<int> scene, std::vector<Built>& found) {
    if (coversTheScreen(node))
        found.push_back({scene, node.name,
                         node.path() + (scene ? ", of scene " + std::to_string(*scene) : ", a template")});
    for (const auto& child : node.children())
        findPanels(*child, scene, found);
}

/// All that the scenes and templates build, shown at once or not, as the stage builds it: inactive, so that
/// nothing of it runs. They are built beside a game, for the tiles, which are built from what it has loaded.
/// The house advertisements are not built here: a row shows the interstitial, and the video plays.
std::vector<Built> whatTheGameBuilds() {
    Player player;
    board(player);
    engine::Node& beside = player.engine().stage.scene();
    const engine::Repertoire repertoire = scenes::repertoire(false);
    std::vector<Built> found;
    for (int scene = 0; scene < static_cast<int>(repertoire.scenes.size()); ++scene) {
        engine::Node& root = beside.addChild({}, false);
        repertoire.scenes[static_cast<std::size_t>(scene)](root);
        std::string objects;
        for (const auto& child : root.children())
            objects += (objects.empty() ? "" : ", ") + child->name;
        found.push_back({scene, "", "Scene " + std::to_string(scene) + " (" + objects + ") without a panel"});
        findPanels(root, scene, found);
    }
    for (const auto& [path, source] : repertoire.templates) {
        engine::Node& root = beside.addChild(source.name, false);
        source.build(root);
        findPanels(root, std::nullopt, found);
    }
    return found;
}

TEST(RestTable, HoldsEveryScreenAndEachPanelThatAScreenOrTemplateBuilds) {
    for (const Built& built : whatTheGameBuilds()) {
        const bool held = std::ranges::any_of(SCREENS, [&](const Screen& screen) {
            return screen.layer == built.name && (!built.scene || screen.scene == *built.scene);
        });
        EXPECT_TRUE(held) << built.what << ": no row here shows it, so nothing holds it to rest";
    }
}

/// What a screen shows, as the player tells one from another: its scene, what covers it, if anything, and
/// what that asks, if anything, as ConfirmPanel asks one question or another.
std::string shownTo(Player& player) {
    const std::string layer = frontLayer(player.engine());
    const std::string question = player.sees("text_question") ? player.text("text_question") : "";
    return (layer.empty() ? "nothing in front" : layer) + " on scene " + std::to_string(player.scene()) +
           (question.empty() ? "" : ", asking \"" + question + '"');
}

/// The paths of the buttons that the player sees.
std::vector<std::string> buttonsSeen(Player& player) {
    std::vector<std::string> paths;
    for (const engine::Placed& placed : player.engine().stage.backToFront())
        if (placed.node->get<engine::Button>())
            paths.push_back(placed.node->path());
    return paths;
}

/// Opens the screen of the row, and presses those buttons, named by their paths.
void pressOn(Player& player, const Screen& screen, const std::vector<std::string>& paths) {
    screen.open(player);
    for (const std::string& path : paths) {
        const auto nodes = player.engine().stage.backToFront();
        const auto found =
            std::ranges::find(nodes, path, [](const engine::Placed& placed) { return placed.node->path(); });
        ASSERT_NE(found, nodes.end()) << screen.id << " shows no " << path;
        player.tap(engine::screenRectOf(*found).centre());
        player.wait(0.5);
    }
}

/// Each thing that a press of a button on a screen brings in front, with the way to it. A press that turns
/// to another page of the screen, with buttons that it did not show, is followed by a press of each of
/// those, but no further.
std::map<std::string, std::string> whatAPressOnAScreenOpens() {
    std::map<std::string, std::string> opened;
    for (const Screen& screen : SCREENS) {
        if (*screen.layer != '\0')
            continue;
        std::set<std::vector<std::string>> pagesSeen;
        std::vector<std::vector<std::string>> pages{{}};
        while (!pages.empty()) {
            const std::vector<std::string> turns = pages.back();
            pages.pop_back();
            std::vector<std::string> buttons;
            {
                Player player(veteran(COINS_FOR_A_PACK));
                pressOn(player, screen, turns);
                buttons = buttonsSeen(player);
            }
            if (!pagesSeen.insert(buttons).second)
                continue;
            for (const std::string& button : buttons) {
                std::vector<std::string> presses = turns;
                presses.push_back(button);
                Player player(veteran(COINS_FOR_A_PACK));
                pressOn(player, screen, presses);
                std::string way = screen.id;
                for (const std::string& path : presses)
                    way += ", then " + path;
                if (!frontLayer(player.engine()).empty())
                    opened.emplace(shownTo(player), way);
                else if (player.scene() == screen.scene && turns.empty())
                    pages.push_back(presses);
            }
        }
    }
    return opened;
}

TEST(RestTable, HoldsWhatEachPressOnAScreenOpensAndEachQuestionThatItAsks) {
    std::set<std::string> held;
    for (const Screen& screen : SCREENS) {
        Player player(screen.save);
        screen.open(player);
        held.insert(shownTo(player));
    }
    for (const auto& [shown, way] : whatAPressOnAScreenOpens())
        EXPECT_TRUE(held.contains(shown))
            << way << " shows " << shown << ": no row here shows it, so nothing holds it to rest";
}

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
    EXPECT_EQ(player.scene(), screen.scene) << screen.id << " is on another scene";
    EXPECT_EQ(frontLayer(player.engine()), screen.layer) << screen.id << " shows another layer in front";
}

INSTANTIATE_TEST_SUITE_P(Screens, Rest, testing::ValuesIn(SCREENS),
                         [](const testing::TestParamInfo<Screen>& each) { return each.param.id; });

} // namespace
