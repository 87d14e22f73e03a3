// The options, the shop and the tutorial at the edges of what they do.
#include "engine/Graphic.h"
#include "screens/CConfigPanel.h"
#include "tests/support/Player.h"

#include <gtest/gtest.h>

namespace {

using test::MENU_READY;
using test::Player;
using test::veteran;

TEST(Options, GamePanelEasesInAndDrawsBackBeforeItSlidesOut) {
    Player player;
    player.startGame("classic");
    player.press("but_options");
    auto& panel = player.object("ConfigPanel").require<CConfigPanel>();
    const auto height = [&] { return player.rectOf("slider/panel").centre().y; };

    // From a whole screen below the middle, where the slide starts, to the middle.
    panel.startScene();
    player.wait(0.25);
    EXPECT_NEAR(height(), 540 + 1080 * (1 - 1 / 16.), 1) << "half the time, a sixteenth of the way";
    player.wait(0.25);
    EXPECT_EQ(height(), 540);

    panel.exitScene();
    player.wait(0.25);
    EXPECT_LT(height(), 540 - 80);
    player.wait(0.25);
    EXPECT_FALSE(player.sees("ConfigPanel"));
}

TEST(Shop, ShowsTheBalanceOfEachOpeningAndDropsAPulseThatItsClosingCutShort) {
    Player player(veteran(1500));
    player.wait(MENU_READY);
    player.press({"but_play", "but_shop"});
    EXPECT_EQ(player.text("text_balance"), "1500");
    player.press({"but_close", "but_right", "lock_1", "but_yes", "but_shop"});
    EXPECT_EQ(player.text("text_balance"), "500");

    const engine::Node& coin = player.object("ShopPanel/panel/coin");
    player.press("but_video");
    player.wait(8.2);
    ASSERT_GT(coin.local.scale.x, 1.05f) << "the pulse is on its way up";
    player.press({"but_close", "but_shop"});
    EXPECT_EQ(coin.local.scale, engine::Vec3(1));
    EXPECT_EQ(player.text("text_balance"), "505");
    EXPECT_EQ(player.saved()["coins"], 505);
    player.wait(3);
    EXPECT_EQ(coin.local.scale, engine::Vec3(1));
}

/// Clicks a button as someone who, once what the last press started has settled, keeps still for ten
/// seconds while the loop sleeps, and then moves to it and clicks it so quickly that all comes in one frame.
void clickAfterAStillSpell(Player& player, std::string_view name) {
    player.wait(3);
    const engine::Vec2 point = player.rectOf(name).centre();
    using enum engine::PointerEvent::Kind;
    player.engine().runFrame(
        10, std::to_array<engine::PointerEvent>({{Move, point}, {Down, point}, {Up, point}}));
}

TEST(StillSpell, IsNoTimeForTheVideoOrTheTutorialThatAClickAfterItEnds) {
    {
        Player player;
        player.wait(MENU_READY);
        player.press("but_shop");
        clickAfterAStillSpell(player, "but_video");
        player.wait(0.15);
        EXPECT_EQ(player.text("text_countdown"), "8");
        EXPECT_EQ(player.saved()["coins"], 0);
    }
    Player beginner(nullptr);
    beginner.startGame("classic");
    clickAfterAStillSpell(beginner, "but_skip");
    beginner.wait(0.8);
    EXPECT_TRUE(beginner.sees("Tutorial")) << "it slides out for 0.9 s";
    beginner.wait(0.2);
    EXPECT_FALSE(beginner.sees("Tutorial"));
}

TEST(Tutorial, SlidesOutWithItsBackdropAndASecondSkipDoesNotPutOffTheEnd) {
    Player player(nullptr);
    player.startGame("classic");
    const float left = player.rectOf("notification").x;
    const engine::Color& backdrop = player.object("mask/backdrop").require<engine::Graphic>().color;
    const float dimming = backdrop.a;
    ASSERT_GT(dimming, 0);

    player.press("but_skip");
    player.wait(0.1);
    const float gone = (left - player.rectOf("notification").x) / (3 * 1920.f);
    EXPECT_NEAR(gone, 0.1 / 0.9, 0.005) << "three screen widths in 0.9 s";
    EXPECT_NEAR(backdrop.a, dimming * (1 - gone), 1e-3) << "the backdrop fades in step";

    player.press("but_skip");
    player.wait(0.85 - 0.1 - 2. / 60); // To just before the first slide-out ends.
    EXPECT_TRUE(player.sees("Tutorial"));
    EXPECT_FALSE(player.saved().contains("tutorialDisabled"));
    player.wait(0.1);
    EXPECT_FALSE(player.sees("Tutorial"));
    EXPECT_EQ(player.saved()["tutorialDisabled"], 1);
}

} // namespace
