// The application object, the loading screen, the main menu and the chooser at the edges of what they do.
#include "board/CGame.h"
#include "board/CLayoutSettings.h"
#include "engine/Graphic.h"
#include "engine/Pointer.h"
#include "screens/CLang.h"
#include "screens/CLayoutButton.h"
#include "screens/CLoadingScreen.h"
#include "screens/CMain.h"
#include "screens/SetResolution.h"
#include "services/CAdMobManager.h"
#include "services/CSoundManager.h"
#include "services/gameStateManager.h"
#include "tests/support/Player.h"

#include <gtest/gtest.h>

namespace {

using test::MENU_READY;
using test::Player;
using test::veteran;

// The first game must be gone before the fresh process starts, so it lives in a block of its own.
// It is set up to differ from the defaults wherever the second half looks: another language,
// layout and difficulty.
TEST(Application, NewProcessFindsNothingOfAnEarlierGame) {
    {
        Player player(veteran(), {.size = {1280, 800}, .language = "german"});
        player.wait(MENU_READY);
        CMain::s_oMain->gotoGame("letters", settings::MODE_EASY);
        player.wait(1);
        // These two prove that the game really moved the shared values, to 0.85 and above 0.
        // Without them the checks for 1 and 0 below could pass with nothing having been reset.
        ASSERT_EQ(CLayoutSettings::s_iStartScale, 0.85f);
        ASSERT_GT(CAdMobManager::s_iBannerHeight, 0);
    }
    const test::FreshProcess fresh;
    EXPECT_EQ(CMain::s_szLayoutSelected, "classic");
    EXPECT_EQ(CMain::s_iDifficultyMode, settings::MODE_MEDIUM);
    EXPECT_EQ(CMain::s_szLang, "english");
    EXPECT_TRUE(CLang::TEXT_PLAY.empty());
    EXPECT_EQ(CLayoutSettings::s_iStartScale, 1);
    EXPECT_TRUE(CLayoutSettings::s_aUpBlocks.empty() && CLayoutSettings::s_aSpriteDictionary.empty());
    EXPECT_EQ(CAdMobManager::s_iBannerHeight, 0);
    EXPECT_FALSE(CGame::dictCreated || SetResolution::resolutionSet);
}

TEST(Application, DetectsTheLanguageAndTheTutorialEachTimeOneWakes) {
    // Only a stored 1 turns the tutorial off: a missing value, 0 and 2 all leave it on. The
    // missing one is reported as -1 if it fails.
    for (const auto& [stored, enabled] :
         {std::pair(std::optional<int>(), true), {0, true}, {1, false}, {2, true}}) {
        test::Bench bench;
        if (stored)
            bench.preferences.setInt("tutorialDisabled", *stored);
        // The language and the preference have to be in place before the component is added, as it
        // reads them on waking.
        bench.host.spoken = "Italian";
        bench.node().add<CMain>();
        EXPECT_EQ(gameStateManager::tutorialEnabled, enabled) << stored.value_or(-1);
        EXPECT_EQ(CMain::s_szLang, "italian");
        EXPECT_EQ(CLang::TEXT_DIFF_2, "DIFFICILE");

        // A second one, as a return to the first scene brings, leaves the first in place but looks again.
        const engine::Handle<CMain> first = CMain::s_oMain;
        // Japanese falls back to English, so the texts must change from the Italian ones although
        // the first object stays the current one.
        bench.host.spoken = "Japanese";
        bench.node("again").add<CMain>();
        // After this frame the second object's node is gone from the scene, which is why looking
        // it up throws.
        bench.frame();
        EXPECT_EQ(CMain::s_oMain, first.get());
        EXPECT_THROW(bench.engine.stage.scene().at("again"), std::logic_error);
        EXPECT_EQ(CMain::s_szLang, "english");
        EXPECT_EQ(CLang::TEXT_DIFF_2, "HARD");
    }
}

// Pauses are not counted: two stops and one start bring the time scale back to 1. The volume
// returns to what the sound switch says, so with the sound off it stays 0 after the start.
TEST(Application, OneStartUpdateEndsAnyNumberOfPauses) {
    test::Bench bench;
    bench.node().add<CMain>();
    bench.node().add<CSoundManager>();
    for (const bool sound : {true, false}) {
        CMain::switchSound(sound);
        CMain::s_oMain->stopUpdate();
        CMain::s_oMain->stopUpdate();
        EXPECT_EQ(bench.engine.clock.timeScale, 0);
        EXPECT_EQ(bench.audio.listenerVolume, 0);
        CMain::s_oMain->startUpdate();
        EXPECT_EQ(bench.engine.clock.timeScale, 1);
        EXPECT_EQ(bench.audio.listenerVolume, sound ? 1 : 0);
    }
}

TEST(LoadingScreen, IgnoresSceneLoadsUntilAFadeInAndKeepsItsTint) {
    Player player;
    engine::Node& curtain = *CMain::s_oMain->_oLoadingScreen;
    // The reference is read across the scene changes below, which relies on the curtain's node
    // outliving them.
    engine::Color& color = curtain.require<engine::Graphic>().color;
    curtain.setActive(true);
    color = {0.2f, 0.4f, 0.6f, 0.5f};
    CMain::s_oMain->gotoModeMenu();
    // A fade is over within 1.1 s, so one started wrongly by this scene load would have changed
    // the alpha or hidden the curtain by now.
    player.wait(1.1);
    EXPECT_TRUE(curtain.isActive());
    EXPECT_EQ(color.a, 0.5f);

    curtain.require<CLoadingScreen>().playAnimation();
    player.wait(0.5);
    EXPECT_GT(color.a, 0.1f);
    EXPECT_LT(color.a, 0.9f);
    EXPECT_TRUE(glm::vec3(color) == glm::vec3(0.2f, 0.4f, 0.6f)) << "only the alpha is faded";
    player.wait(0.6);
    EXPECT_EQ(color.a, 1);
    // The same kind of scene load as before, but now after a completed fade-in, so this time the
    // curtain fades out and is switched off.
    CMain::s_oMain->gotoMenu();
    player.wait(1.1);
    EXPECT_FALSE(curtain.isActive());

    curtain.setActive(true);
    curtain.require<CLoadingScreen>().completeAnimation();
    player.wait(1.1);
    EXPECT_TRUE(curtain.isActive()) << "a finished fade-out is not run again";
}

TEST(MainMenu, ButtonsWaitAndFadeInScaledTimeAndAreLeftAloneOnceIn) {
    Player player(veteran(7));
    // The wait goes on for its second even while the time scale is 0, so a paused call lets frames
    // pass without moving scaled time.
    const auto pause = [&](bool paused) {
        engine::clock().timeScale = paused ? 0 : 1;
        player.wait(1);
    };
    pause(true);
    EXPECT_FALSE(player.sees("but_play"));
    pause(false);
    // A reference, to follow the button as it fades, while `risen` below is a copy to compare it
    // with.
    const engine::Color& play = player.object("but_play").require<engine::Graphic>().color;
    const float risen = play.a;
    EXPECT_GT(risen, 0.1f);
    pause(true);
    EXPECT_EQ(play.a, risen);

    pause(false);
    // Scaled time is now 1 + 1 + 0.2 = 2.2 s, the paused seconds not counting, which is enough for
    // the last button to be in.
    player.wait(0.2);
    engine::Color& coins = player.object("coins").require<engine::Graphic>().color;
    EXPECT_EQ(coins.a, 1);
    // A fade that still ran would write over this value in the next frames.
    coins.a = 0.3f;
    player.wait(0.1);
    EXPECT_EQ(coins.a, 0.3f);
}

TEST(MainMenu, EveryEntryReloadsTheSavedProgressAndTheOptionsHideTheSocialButton) {
    Player player(veteran(7));
    player.wait(MENU_READY);
    player.press("but_options");
    EXPECT_TRUE(player.sees("ConfigPanel/panel"));
    EXPECT_FALSE(player.sees("but_social"));
    player.press({"but_close", "but_play"});

    // Written straight to the preferences while the chooser is open, so the menu can show 1077
    // instead of 7 only by reading them again on entry.
    engine::preferences().setInt("coins", 1077);
    engine::preferences().setInt("enabledlayout_4", 1);
    player.press({"but_exit", "but_yes"});
    player.wait(MENU_READY);
    EXPECT_EQ(player.text("text_coins"), "1077");
    EXPECT_TRUE(CMain::s_aEnabledLayoutPack[4]);
}

TEST(MainMenu, DoubleClickOnPlayOpensTheChooserAndNoCardThatComesUnderIt) {
    Player player;
    player.wait(MENU_READY);
    // Taken before the first tap, as the button may be gone by the second, which must land on the
    // same spot whatever is there by then.
    const engine::Vec2 play = player.rectOf("but_play").centre();
    player.tap(play);
    player.tap(play);
    player.wait(1);
    EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
}

TEST(Chooser, LockLeavesTheNamesAndPrizesAboveItInSight) {
    const auto overlap = [](engine::Rect a, engine::Rect b) {
        // The size of the common area, which is zero or negative on an axis where the two don't
        // meet. Spans 0 to 10 and 10 to 20 give 10 - 10 = 0, so touching edges are no overlap.
        const engine::Vec2 shared = glm::min(a.high(), b.high()) - glm::max(a.low(), b.low());
        return shared.x > 0 && shared.y > 0;
    };
    for (const glm::ivec2 size : {glm::ivec2(1920, 1080), {1024, 768}, {2560, 1080}, {1080, 1920}}) {
        Player player(veteran(), {.size = size});
        player.wait(MENU_READY);
        player.press("but_play");
        // Pages 1 to 4, each one press further; the page that the chooser opens on is not looked
        // at.
        for (int page = 1; page < 5; ++page) {
            player.press("but_right");
            std::vector<engine::Rect> seal;
            std::vector<std::pair<std::string, engine::Rect>> writing;
            for (const engine::Placed& placed : player.engine().stage.backToFront()) {
                const engine::Node& node = *placed.node;
                const std::string path = node.path();
                // The shade is left out of the seal's parts, so it may lie over the writing.
                if (path.find("/seal/") != std::string::npos && node.name != "shade" &&
                    node.get<engine::Graphic>())
                    seal.push_back(engine::screenRectOf(placed));
                else if (node.parent()->name.starts_with("layout_") && node.name != "preview" &&
                         node.name != "pool" && node.name != "rule")
                    writing.emplace_back(path, engine::screenRectOf(placed));
            }
            // With no seal found, the loops below would compare nothing and pass.
            ASSERT_FALSE(seal.empty());
            for (const auto& [path, rect] : writing)
                for (const engine::Rect part : seal)
                    EXPECT_FALSE(overlap(part, rect)) << size.x << 'x' << size.y << ' ' << path;
        }
    }
}

TEST(Chooser, CardGivenAModeThatIsNoDifficultyKeepsItsLevel) {
    Player player;
    player.wait(MENU_READY);
    player.press("but_play");
    // Mode 3 changes the name and picture but leaves the level and the points that the card had
    // before.
    player.object("layout_classic").require<CLayoutButton>().init("pyramids", 3, "pirámide");
    // The accented letter has to be raised too, which a conversion of plain ASCII letters would
    // miss.
    EXPECT_EQ(player.text("layout_classic/name"), "PIRÁMIDE");
    EXPECT_EQ(player.text("layout_classic/difficulty"), "MEDIUM");
    EXPECT_EQ(player.text("layout_classic/points"), "30");
    EXPECT_EQ(player.picture("layout_classic/preview"), "pyramids");
}

} // namespace
