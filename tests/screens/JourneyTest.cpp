// The screens and panels as a player goes through them.
#include "board/CGame.h"
#include "engine/Debug.h"
#include "screens/CConfigPanel.h"
#include "screens/CLayoutButton.h"
#include "screens/CMain.h"
#include "screens/LayoutPacks.h"
#include "screens/NotificationController.h"
#include "tests/support/Player.h"

#include <gmock/gmock.h>

namespace {

using test::MENU_READY;
using test::Player;
using test::veteran;
using testing::ElementsAre;

// The seconds to wait after but_video until the video has ended and its coins are saved.
constexpr double WHOLE_VIDEO = 8.05;

// Starts from the main menu only. The wait is needed because the buttons are not there to press
// until they fade in.
void openChooser(Player& player) {
    player.wait(MENU_READY);
    player.press("but_play");
}

// Runs in a child process and ends it, so all that reaches the second half of the test is the exit
// code and the files in the folder.
void firstEvening(const std::filesystem::path& folder) {
    // No save is handed over, so what the game knows comes from the data folder, which is still
    // empty.
    Player player(nullptr, {.game = {.dataFolder = folder}});
    EXPECT_THAT(player.host.lines, testing::Contains("INIT FINISH:0"));
    openChooser(player);
    player.press("layout_pyramids");
    EXPECT_EQ(player.heard("press_button"), 1);
    player.press("but_skip");
    player.wait(1);

    // Twelve wins at 86 make 1032 coins, enough for one pack at 1000 with 32 left. The last game
    // leaves for the chooser instead of dealing again.
    for (int game = 0; game < 12; ++game) { // At 86 coins each.
        player.play(player.stackTheDeal());
        player.press(game < 11 ? "but_shuffle" : "but_exit");
    }
    // The advertisement covers the chooser and has to be closed before a page can be turned.
    player.press({"Interstitial/panel/but_close", "but_right", "lock_1", "but_yes"});
    EXPECT_EQ(player.text("text_coins"), "32");
    // One start in the whole evening: neither the change of scene nor a new deal may begin the
    // music again.
    EXPECT_EQ(player.heard("soundtrack"), 1);
    EXPECT_THAT(player.audio.looping, ElementsAre("sounds/soundtrack"));

    // No destructor gets to save anything.
    std::fflush(nullptr);
    // Ends the process at once with 1 if a check failed here and 0 otherwise, which is how the
    // parent learns of it. Buffered output would be lost without the flush before it.
    std::_Exit(testing::Test::HasFailure());
}

TEST(Journey, NewcomerEarnsAPackAndFindsItAgainInANewProcess) {
    const driver::TemporaryFolder folder;
    // The child skips its destructors, so whatever it leaves in the temporary directory should
    // land inside this test's own folder. The child inherits the variable, so it must be set
    // before it starts.
    setenv("TMPDIR", folder.path().c_str(), 1);
    EXPECT_EXIT(firstEvening(folder.path()), testing::ExitedWithCode(0), "");

    Player player(nullptr, {.game = {.dataFolder = folder.path()}});
    unsetenv("TMPDIR");
    // Skipping the tutorial counted as having seen it, and pack 1 is open; both were written while
    // the game ran, not at its end.
    EXPECT_EQ(player.saved(),
              R"({"MahjongBrimlow": 1, "tutorialDisabled": 1, "coins": 32, "enabledlayout_0": 1,
        "enabledlayout_1": 1, "enabledlayout_2": 0, "enabledlayout_3": 0, "enabledlayout_4": 0})"_json);
    openChooser(player);
    EXPECT_EQ(player.text("text_coins"), "32");
    player.press({"but_right", "layout_heart"});
    EXPECT_EQ(CMain::s_szLayoutSelected, "heart");
    EXPECT_EQ(CMain::s_iDifficultyMode, settings::MODE_HARD);
    EXPECT_FALSE(player.sees("Tutorial"));
}

// Three looks 0.7 s apart: no buttons at 0.7 s, half faded in at 1.4 s and fully opaque at 2.1 s.
TEST(MainMenu, ShowsTheLogoAndThenFadesInItsButtons) {
    Player player(veteran(42));
    EXPECT_TRUE(player.sees("logo"));
    EXPECT_FALSE(player.sees("preloader"));
    EXPECT_EQ(player.text("text_version"), "v. 1.05");
    player.wait(0.7);
    EXPECT_FALSE(player.sees("but_play") || player.sees("but_shop"));

    const auto alpha = [&] { return player.object("but_play").require<engine::Graphic>().color.a; };
    player.wait(0.7);
    EXPECT_NEAR(alpha(), 0.5, 0.02);
    player.wait(0.7);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(player.text("text_coins"), "42");
}

TEST(MainMenu, ReturningLeavesOneApplicationObjectAndNothingElseBehind) {
    Player player;
    // A handle becomes empty when its object is destroyed, so the comparison below fails both if a
    // second application object took over and if the first is gone.
    const engine::Handle<CMain> first = CMain::s_oMain;
    // Taken on the first menu. Anything a round leaves behind would raise the number by the end.
    const int components = engine::countObjects().components;
    for (int round = 0; round < 3; ++round) {
        openChooser(player);
        player.press({"but_exit", "but_yes"});
    }
    EXPECT_EQ(CMain::s_oMain, first.get());
    EXPECT_EQ(engine::countObjects().components, components);
    // One start at launch and one for each of the three returns.
    EXPECT_EQ(player.heard("soundtrack"), 4);
}

// Sound is switched off in the menu. The panels of the chooser and of the game must show it off
// too, and switching it on in the game must bring the volume back.
TEST(Options, SoundSettingFollowsThePlayerThroughEveryScreen) {
    Player player;
    player.wait(MENU_READY);
    player.press({"but_options", "but_sound"});
    // A build without a page of more games has no button for it.
    if (!settings::MORE_GAMES_LINK.empty()) {
        player.press("but_more_games");
        EXPECT_THAT(player.host.links, ElementsAre(settings::MORE_GAMES_LINK));
    }
    player.press({"but_close", "but_play", "but_options"});
    EXPECT_TRUE(player.sees("but_sound/face/off"));
    player.press({"but_close", "layout_four", "but_options"});
    EXPECT_TRUE(player.sees("but_sound/face/off"));
    EXPECT_EQ(player.audio.listenerVolume, 0);
    player.press("but_sound");
    EXPECT_EQ(player.audio.listenerVolume, 1);
}

TEST(Options, GamePanelSlidesOutOfViewAndBack) {
    Player player;
    player.startGame("classic");
    player.press("but_options");
    auto& panel = player.object("ConfigPanel").require<CConfigPanel>();
    // The slides are started directly, so that the panel's position can be read at a known moment.
    panel.exitScene();
    player.wait(0.5);
    EXPECT_FALSE(player.sees("ConfigPanel"));

    player.press("but_options");
    panel.startScene();
    // The slide begins with the panel wholly past the edge of the screen and ends with its centre
    // at 540, half of 1080.
    EXPECT_GT(player.rectOf("panel").y, 1080);
    player.wait(0.5);
    EXPECT_NEAR(player.rectOf("panel").centre().y, 540, 0.1);
}

TEST(Chooser, PagesShowTheirPacksAndCardsPayWhatTheirLayoutsPay) {
    Player player;
    openChooser(player);
    // The arrows are missing at either end, so the last page must not press but_right. The first
    // page has no lock because its pack is already owned.
    for (std::size_t page = 0; page < LAYOUT_PACKS.size(); ++page) {
        EXPECT_EQ(player.text("text_page"), std::to_string(page + 1) + "/5");
        EXPECT_EQ(player.text("text_pack"), *LAYOUT_PACKS[page].szTitle);
        EXPECT_EQ(player.sees("but_left"), page > 0);
        EXPECT_EQ(player.sees("but_right"), page < 4);
        EXPECT_EQ(player.sees("lock_" + std::to_string(page)), page > 0);
        for (const PackedLayout& layout : LAYOUT_PACKS[page].aLayouts) {
            const std::string card = "layout_" + std::string(layout.szKey) + "/";
            // Building a layout fills static settings, and the next line reads the bonus from
            // them. Were a failure not to stop the test, the card would be compared with the
            // layout before it.
            ASSERT_TRUE(CLayoutSettings::build(layout.szKey));
            EXPECT_EQ(player.number(card + "points"), CLayoutSettings::s_iCoinsBonusForWin) << card;
            EXPECT_EQ(player.picture(card + "preview"), layout.szKey) << card;
        }
        if (page < 4)
            player.press("but_right");
    }
}

TEST(Chooser, CardFiresItsSlotsUnlessItIsDisabled) {
    Player player;
    openChooser(player);
    auto& card = player.object("layout_pyramids").require<CLayoutButton>();
    std::string fired;
    // Each of the six slots adds its own digit, so the string records which slots fired and in
    // what order.
    for (int slot = 0; slot < 6; ++slot)
        card.addEventListener(slot, {&card, [&, slot](const std::vector<std::any>& with) {
                                         EXPECT_EQ(std::any_cast<std::string>(with.at(0)), "pyramids");
                                         EXPECT_EQ(std::any_cast<int>(with.at(1)), settings::MODE_HARD);
                                         fired += std::to_string(slot);
                                     }});

    using enum engine::PointerEvent::Kind;
    const engine::Vec2 over = player.rectOf("layout_pyramids").centre();
    // Presses and releases on the card and away from it, then the pointer leaving. They fire slots
    // 0, 3, 1 and 3; slots 2, 4 and 5 stay silent, and the tap on the disabled card adds nothing.
    player.frame({{Down, over}, {Up, {}}, {Down, {}}, {Up, over}, {Leave}});
    card.enable(false);
    player.tap(over);
    EXPECT_EQ(fired, "0313");
    EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
}

// A pack costs 1000, so with 999 the press leads to the shop rather than to the question.
TEST(Chooser, LockOpensTheShopForAPlayerOneCoinShort) {
    Player player(veteran(999));
    openChooser(player);
    player.press({"but_right", "layout_fortress"});
    EXPECT_EQ(player.text("text_balance"), "999");
    EXPECT_EQ(player.text("amount"), "+ 5");
    // This button belongs to the chooser beneath the shop. Its press must be swallowed, or the
    // question about leaving would appear.
    player.press("but_exit");
    EXPECT_FALSE(player.sees("ConfirmPanel")) << "the shop is modal";
}

TEST(Confirmation, YesAnswersOnlyTheQuestionThatIsBeingAsked) {
    Player player(veteran(2000));
    openChooser(player);
    // Asks about leaving, then twice about buying, and refuses all but the last. If refused
    // questions stayed attached to but_yes, it would leave the chooser or pay twice; instead 2000
    // becomes 1000 and the scene stays.
    player.press({"but_right", "but_exit", "but_no", "lock_1", "but_no", "lock_1"});
    EXPECT_EQ(player.text("text_question"), "DO YOU REALLY WANT TO BUY THIS ITEM?");
    player.press("but_yes");
    EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
    EXPECT_EQ(player.saved()["coins"], 1000);
    EXPECT_FALSE(player.sees("lock_1"));

    // The other way round: a refused purchase followed by leaving. The balance must still be 1000
    // afterwards.
    player.press({"but_right", "lock_2", "but_no", "but_exit"});
    EXPECT_EQ(player.text("text_question"), "DO YOU REALLY WANT TO LEAVE THE GAME?");
    player.press("but_yes");
    EXPECT_EQ(player.scene(), CMain::MAIN_MENU);
    EXPECT_EQ(player.saved()["coins"], 1000);
}

TEST(Confirmation, DoubleClickOnYesBuysOnceAndLeavesTheCardBeneathAlone) {
    Player player(veteran(2000));
    openChooser(player);
    player.press({"but_right", "lock_1"});
    // Measured before the first tap, because the second has to land on the same spot while the
    // panel is closing.
    const engine::Vec2 yes = player.rectOf("but_yes").centre();
    // Reading the count also clears it, so the check at the end hears only what the two taps
    // caused.
    player.heard("press_button");
    player.tap(yes);
    player.tap(yes);
    // Gives a game wrongly started by the second tap time to show up as another scene.
    player.wait(1);
    EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
    EXPECT_EQ(player.saved()["coins"], 1000);
    EXPECT_EQ(player.heard("press_button"), 0) << "a card heard the second press";
}

// The second round shows that the advertisement returns after it was closed once.
TEST(HouseAds, InterstitialOutlivesTheGameAndBlocksTheChooserEachTime) {
    Player player;
    for (int game = 0; game < 2; ++game) {
        player.startGame("classic");
        // The press on the card falls on the advertisement, so the scene is still the chooser.
        // Leaving is refused once first, which must not bring the advertisement up.
        player.press({"but_exit", "but_no", "but_exit", "but_yes", "layout_classic"});
        EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
        player.press("but_close");
        EXPECT_FALSE(player.sees("Interstitial"));
    }
}

TEST(HouseAds, BannerNamesOnlyThePacksStillToBuy) {
    {
        Player player(veteran(1000));
        openChooser(player);
        EXPECT_EQ(player.text("text_packs"), "BASE 2  ·  PACK 1  ·  SEVEN WONDERS  ·  WINTER");
        // The bought pack must drop off the banner at once, without a change of scene.
        player.press({"but_right", "lock_1", "but_yes"});
        EXPECT_EQ(player.text("text_packs"), "PACK 1  ·  SEVEN WONDERS  ·  WINTER");
        EXPECT_TRUE(player.sees("Banner/lock") && player.sees("text_price"));
    }

    nlohmann::json everything = veteran();
    // Starts at 1, as a veteran owns pack 0 already. With nothing left to buy, the banner names
    // all the packs again but shows neither lock nor price.
    for (std::size_t pack = 1; pack < settings::PACK_COUNT; ++pack)
        everything["enabledlayout_" + std::to_string(pack)] = 1;
    Player owner(everything);
    owner.wait(MENU_READY);
    EXPECT_EQ(owner.text("text_packs"), "BASE 2  ·  PACK 1  ·  SEVEN WONDERS  ·  WINTER");
    EXPECT_FALSE(owner.sees("Banner/lock") || owner.sees("text_price"));
}

TEST(HouseAds, NoneMeansNoBannerNoInterstitialAndNoVideo) {
    Player player(veteran(), {.game = {.houseAds = false}});
    player.startGame("classic");
    player.press({"but_exit", "but_yes", "but_shop", "but_video"});
    EXPECT_FALSE(player.sees("Banner") || player.sees("Interstitial") || player.sees("Video"));
    // Pressing but_video with no video to show must not leave the clock paused.
    EXPECT_EQ(engine::clock().timeScale, 1);
}

TEST(Shop, PaysForAVideoWatchedToTheEndAndNeverWrapsRound) {
    constexpr int most = std::numeric_limits<int>::max();
    // Seven below the largest int: the first video pays 5 and leaves 2 to go, and the second can
    // add only those 2. Plain addition would overflow.
    Player player(veteran(most - 7));
    player.wait(MENU_READY);
    player.press({"but_shop", "but_video"});
    player.wait(4.5);
    // With 4.5 s gone the countdown reads 4, and skipping here pays nothing.
    EXPECT_EQ(player.text("text_countdown"), "4");
    player.press("but_skip");
    EXPECT_EQ(player.saved()["coins"], most - 7);

    for (const int balance : {most - 2, most}) {
        player.press("but_video");
        player.wait(WHOLE_VIDEO);
        // The coins are saved as soon as the video ends, while the figure on screen follows a
        // little later. Both moments are checked, so the wait must not be longer.
        EXPECT_EQ(player.saved()["coins"], balance);
        EXPECT_NE(player.number("text_balance"), balance) << "it changes at the height of the pulse";
        player.wait(0.4);
        EXPECT_EQ(player.number("text_balance"), balance);
    }
}

TEST(EndPanel, VideoAddsToTheFigureButAPulseCutShortDoesNotGoOn) {
    Player player;
    player.startGame("monument");
    player.play(player.stackTheDeal());
    // A build without a share page has no button for it.
    if (!settings::SHARE_LINK.empty()) {
        player.press("but_share");
        EXPECT_THAT(player.host.links, ElementsAre(settings::SHARE_LINK));
    }
    // The first video is skipped and pays nothing, so only the second adds its 5 to the 46 of the
    // win.
    player.press({"but_video", "but_skip", "but_video"});
    player.wait(WHOLE_VIDEO + 1);
    EXPECT_EQ(player.number("text_earned"), 46 + 5);

    player.press("but_video");
    // Stops 0.1 s after the video, in the middle of the pulse, so that the restart cuts it short.
    player.wait(WHOLE_VIDEO + 0.1);
    player.press("but_restart");
    // 46 for the win and 5 for each of two watched videos. The interrupted pulse has no effect on
    // what was paid.
    EXPECT_EQ(player.saved()["coins"], 56);
    player.play(player.stackTheDeal());
    player.wait(1);
    // The new win starts again from 46. A pulse that went on would have changed the figure or left
    // the coin enlarged.
    EXPECT_EQ(player.number("text_earned"), 46);
    EXPECT_EQ(player.object("summary/coin").local.scale.x, 1);
}

TEST(EndPanel, LiesAboveAPanelThatWasOpenedDuringTheLastMove) {
    Player player;
    player.startGame("classic");
    const auto moves = player.stackTheDeal();
    // All but the last of 72 moves are played out. The last is only begun, so that the exit panel
    // can open before the game is won.
    player.play(std::span(moves).first(71));
    player.match(moves.back());
    player.press("but_exit");
    player.wait(0.3);
    // The end panel now lies over the question, so this press must not reach the but_yes beneath
    // it and leave the game.
    player.press("but_yes");
    EXPECT_EQ(player.scene(), CMain::GAME);
    EXPECT_TRUE(player.sees("EndPanel"));
}

TEST(Tutorial, HoldsTheBoardUntilItHasSlidOutAndOnlyThenCountsAsSeen) {
    Player player(nullptr);
    player.startGame("classic");
    // The tutorial is open, so the tile must not be selected. The first slide also has nothing
    // before it and shows no but_prev.
    player.tapTile(0);
    EXPECT_FALSE(player.isSelected(0) || player.sees("but_prev"));
    player.press("but_skip");
    // Too short for the tutorial to slide out. The next game must therefore show it again.
    player.wait(0.5);
    player.startGame("classic");

    // Ten presses lead from slide 0 to slide 10, the last. Only slides 2 and 3 have a picture.
    for (int slide = 1; slide <= 10; ++slide) {
        player.press("but_next");
        EXPECT_EQ(player.rectOf("notification/picture").width > 0, slide == 2 || slide == 3);
    }
    EXPECT_EQ(player.text("text_title"), "Conclusion");
    EXPECT_EQ(player.text("text_button"), "Play");
    EXPECT_FALSE(player.sees("but_next"));
    // Three seconds on the last slide must not count as playing time: the clock still reads 00:00
    // further down.
    player.wait(3);
    player.press("but_skip");
    // At 0.85 s it is still sliding out and nothing is saved. At 2.05 s it is gone and saved, and
    // the clock has run for about the last second only.
    player.wait(0.85);
    EXPECT_FALSE(player.saved().contains("tutorialDisabled"));
    EXPECT_EQ(player.text("text_time"), "00:00");
    player.wait(1.2);
    EXPECT_FALSE(player.sees("Tutorial"));
    EXPECT_EQ(player.saved()["tutorialDisabled"], 1);
    EXPECT_EQ(player.text("text_time"), "00:01");
}

TEST(Tutorial, SpotlightAndHandFindTheirElementOnEveryShapeOfScreen) {
    for (const glm::ivec2 size : {glm::ivec2(1920, 1080), {1024, 768}, {2560, 1080}, {1080, 2340}}) {
        Player player(nullptr, {.size = size});
        player.startGame("classic");
        // Stops at slide 4, so that each press in the loop opens the next of the four slides that
        // point at an element.
        player.press({"but_next", "but_next", "but_next", "but_next"});
        for (const char* element : {"Interface/couples", "Interface/score", "Interface/bonus", "but_hint"}) {
            player.press("but_next");
            const engine::Rect lit = player.rectOf(element);
            const engine::Rect hand = player.rectOf("bob/picture");
            // The lit area must match the element exactly. The hand has to stand within its width
            // and wholly past its edge, so as not to cover it.
            EXPECT_EQ(player.rectOf("mask"), lit) << element;
            EXPECT_TRUE(lit.contains({hand.centre().x, lit.centre().y})) << element;
            EXPECT_GT(hand.y, lit.high().y) << element;
        }

        const engine::Color& hand = player.object("bob/picture").require<engine::Graphic>().color;
        // Going forward starts the hand's fade and going back must cancel it. Only the second time
        // is the fade left to finish, and 0.6 s is enough for that.
        player.press({"but_next", "but_prev"});
        player.wait(0.6);
        EXPECT_EQ(hand.a, 1) << "going back stops the fade";
        player.press("but_next");
        player.wait(0.6);
        EXPECT_EQ(hand.a, 0);
    }
}

TEST(Tutorial, SecondOneRemovesItselfAndAStraySlideSaysSo) {
    Player player;
    player.startGame("classic");
    engine::Stage& stage = engine::stage();
    const auto open = [&](int slide) {
        // Held by a handle because Initialize may remove the node; the handle then turns false,
        // and that is the result.
        const engine::Handle<engine::Node> node =
            &stage.instantiate(stage.findTemplate("prefab/TutorialPrefab"), CGame::s_oGame->node());
        node->require<NotificationController>().Initialize(slide);
        return bool(node);
    };
    // Slide 17 lies beyond the last, 10. The tutorial stays open all the same and shows a
    // placeholder title.
    EXPECT_TRUE(open(17));
    // The first is still open, so this one goes. The title read below is therefore that of the
    // first.
    EXPECT_FALSE(open(0));
    EXPECT_EQ(player.text("text_title"), "Missing Title");
}

} // namespace
