// Texts, the display's set-up, the loading screen and the performance overlay.
#include "engine/AnchoredRect.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/CLang.h"
#include "screens/CLoadingScreen.h"
#include "screens/CMain.h"
#include "screens/CPerformanceMeter.h"
#include "screens/CameraAspectResolver.h"
#include "screens/ScaleOnEvent.h"
#include "screens/SetResolution.h"
#include "tests/support/Player.h"

#include <gmock/gmock.h>

namespace {

// The rows share static state, and their order matters: "Italian" follows French and the empty
// name follows German, so an unknown name must bring English back rather than keep the language
// set before.
TEST(Texts, OnlyAnExactNameChoosesALanguage) {
    for (const auto& [given, used, title] : {std::tuple("dutch", "dutch", "KIES EEN LAYOUT"),
                                             {"french", "french", "CHOISISSEZ UNE LAYOUT "},
                                             {"Italian", "english", "CHOOSE A LAYOUT"},
                                             {"german", "german", "WÄHLEN SIE EIN LAYOUT"},
                                             {"", "english", "CHOOSE A LAYOUT"}}) {
        CLang::setLanguage(given);
        EXPECT_EQ(CMain::s_szLang, used);
        EXPECT_EQ(CLang::TEXT_CHOOSE_LAYOUT, title);
    }
}

// The device gives its language with a capital letter, and the texts must still come out in
// Portuguese, both in the menu's panel and on cards built later.
TEST(Texts, DeviceLanguageReachesTheFirstSceneAndTheCards) {
    test::Player player(test::veteran(), {.language = "Portuguese"});
    player.wait(1);
    player.press("but_options");
    EXPECT_EQ(player.text("text_title"), "OPÇÕES");
    player.press({"but_close", "but_play", "but_right"});
    EXPECT_EQ(player.text("layout_heart/name"), "CORAÇÃO");
    EXPECT_EQ(player.text("layout_heart/difficulty"), "DIFÍCIL ");
}

TEST(Resolution, IsChosenOnceAndIsTheNearestNotAbove1080) {
    using Sizes = std::vector<glm::ivec2>;
    // In the first two rows two sizes share the best height, and the narrower is expected: 1920
    // before 2560, 1280 before 1366. In the third nothing is low enough, and the request is the
    // screen's own size.
    for (const auto& [offered, chosen, logged] :
         {std::tuple(Sizes{{1280, 720}, {1920, 1080}, {2560, 1080}}, glm::ivec2(1920, 1080), 1U),
          {Sizes{{800, 600}, {1280, 1024}, {1366, 1024}, {1600, 900}, {2560, 1440}}, {1280, 1024}, 0U},
          {Sizes{{2560, 1440}}, {3840, 2160}, 0U}}) {
        test::Bench bench({3840, 2160});
        bench.screen.resolutions = offered;
        bench.node().add<SetResolution>();
        // The second component sees only this small size. If it chose again, the request would
        // become 640 x 480.
        bench.screen.resolutions = {{640, 480}};
        bench.node().add<SetResolution>();
        EXPECT_EQ(bench.screen.requested, chosen);
        EXPECT_EQ(bench.host.lines.size(), logged);
        if (logged) { // What the screen says it has, not what was asked of it.
            EXPECT_EQ(bench.host.lines.back(), "Resolution set: 3840 x 2160");
        }
    }

    // A phone's own size is scaled down to a height of 1080 with its shape kept: 2960 * 1080 /
    // 1440 = 2220.
    test::Bench phone({2960, 1440});
    phone.host.device = engine::Host::Kind::Android;
    phone.node().add<engine::Camera>(6.f).node().add<SetResolution>();
    EXPECT_EQ(phone.screen.requested, glm::ivec2(2220, 1080));
}

TEST(Viewport, GetsBarsOnlyBeyond16To9) {
    // At 2340 x 1080 the picture may be 1080 * 16 / 9 = 1920 wide. The 420 left over make two bars
    // of 210, and 210 / 2340 = 0.0897. The upright screen gives the same figure for y, while 4:3
    // is narrower than the limit and is filled.
    for (const auto& [size, x, y] : {std::tuple(glm::ivec2(1920, 1080), 0., 0.),
                                     {{1024, 768}, 0., 0.},
                                     {{2340, 1080}, 0.0897, 0.},
                                     {{1080, 2340}, 0., 0.0897}}) {
        test::Bench bench(size);
        auto& camera = bench.node().add<engine::Camera>(6.f);
        camera.node().add<CameraAspectResolver>();
        bench.frame();
        EXPECT_NEAR(camera.viewport.x, x, 1e-4);
        EXPECT_NEAR(camera.viewport.y, y, 1e-4);
        // At most one of x and y is above zero, so the area left is one minus two bars: 1 - 2 *
        // 0.0897 = 0.8206.
        EXPECT_NEAR(camera.viewport.width * camera.viewport.height, 1 - 2 * (x + y), 1e-3);
    }
}

TEST(ScaleOnEvent, GrowsOrShrinksTheFirstChildWhileThePointerIsOver) {
    using enum engine::PointerEvent::Kind;
    for (const auto& [scaleUp, factor] : {std::pair(true, 1.1f), {false, 0.9f}}) {
        test::Bench bench;
        engine::Node& control = bench.node();
        engine::AnchoredRect::place(control, {100, 100});
        control.add<engine::HitArea>();
        engine::Node& face = control.addChild("face");
        // Uneven on purpose: the factor must multiply the scale the child already has, giving 2.2,
        // 3.3 and 1.1, and the same scale must return when the pointer leaves.
        face.local.scale = {2, 3, 1};
        control.add<ScaleOnEvent>().scaleUp = scaleUp;

        bench.frame({{Move, {960, 540}}});
        EXPECT_EQ(face.local.scale, engine::Vec3(2, 3, 1) * factor) << scaleUp;
        EXPECT_EQ(control.local.scale, engine::Vec3(1)) << "the control itself keeps its size";
        bench.frame({{Move, {5, 5}}});
        EXPECT_EQ(face.local.scale, engine::Vec3(2, 3, 1)) << scaleUp;
    }
}

// These references are used across the change of scene below, so the loading screen has to outlive
// the scene it was shown in.
TEST(LoadingScreen, FadesInCallsBackAndFadesOutAfterTheNextScene) {
    test::Player player;
    engine::Node& node = *CMain::s_oMain->_oLoadingScreen;
    const engine::Color& color = node.require<engine::Graphic>().color;
    node.setActive(true);
    std::vector<int> received;
    const CLoadingScreen::ActionWithParam callback(&node, [&](const std::vector<std::any>& with) {
        received.push_back(std::any_cast<int>(with.at(0)));
    });

    // The second round passes no parameters, and the callback still gets the 7 of the first: an
    // empty list leaves the earlier parameters in place.
    for (const auto& parameters : {std::vector<std::any>{7}, {}}) {
        node.require<CLoadingScreen>().playAnimation(callback, parameters);
        player.wait(1);
    }
    EXPECT_THAT(received, testing::ElementsAre(7, 7));
    // Once faded in it stays opaque; only the arrival of the next scene starts the fade out, after
    // which the node switches itself off.
    EXPECT_EQ(color.a, 1);
    CMain::s_oMain->gotoModeMenu();
    player.wait(1.05);
    EXPECT_EQ(color.a, 0);
    EXPECT_FALSE(node.isActive());
}

TEST(PerformanceOverlay, SettlesOnTheFrameRateAndCountsWhatIsLoaded) {
    test::Player player(test::veteran(), {.game = {.performanceOverlay = true}});
    player.wait(2);
    std::u32string written;
    // Outline glyphs are left out, or characters would appear twice.
    for (const auto& item : player.engine().draw())
        if (const auto* glyph = std::get_if<engine::Glyph>(&item); glyph && !glyph->outline)
            written += glyph->code;
    // The glyphs are joined without line breaks, so the version 1.05 runs straight into the rate
    // of 60.
    EXPECT_THAT(engine::encodeUtf8(written),
                testing::ContainsRegex(
                    "Version 1.0560 fps Memory Usage: [0-9]+ kBAll [0-9]+Textures [1-9]AudioClips 6"));
}

/// The frame rate that the overlay shows, and the size of its first line.
std::pair<std::string, float> shownRate(test::Bench& bench) {
    std::u32string written;
    float size = 0;
    for (const auto& item : bench.engine.draw()) {
        if (const auto* glyph = std::get_if<engine::Glyph>(&item); glyph && !glyph->outline) {
            // Only the first glyph gives the size and the left edge, which must be 120.
            if (written.empty()) {
                size = glyph->size;
                EXPECT_EQ(glyph->pen.x, 120);
            }
            written += glyph->code;
        }
    }
    const std::string text = engine::encodeUtf8(written);
    const std::string_view version = "Version 1.05";
    EXPECT_TRUE(text.starts_with(version)) << text;
    // The rate is what stands between the version and " fps ". It is returned as text because it
    // can be a dash.
    const std::size_t end = text.find(" fps ");
    EXPECT_NE(end, std::string::npos) << text;
    return {text.substr(version.size(), end - version.size()), size};
}

TEST(PerformanceOverlay, ShowsTheFramesDrawnInEachSecondFromTheFirst) {
    {
        test::Bench small({1280, 720});
        small.node().add<CPerformanceMeter>();
        // The size follows the height of the screen: 32 * 720 / 1080 = 21.3, drawn as 21.
        EXPECT_EQ(shownRate(small).second, 21);
    }
    test::Bench bench;
    bench.node().add<CPerformanceMeter>();
    EXPECT_EQ(shownRate(bench), std::pair(std::string("-"), 32.f)) << "before its first frame";

    const engine::PointerEvent move{engine::PointerEvent::Kind::Move, {1, 1}};
    // Runs equal frames and reads the rate after the last. At least one frame must have run before
    // the reading, since std::stoi throws on the dash.
    const auto run = [&](int frames, float seconds, std::span<const engine::PointerEvent> events = {}) {
        for (int i = 0; i < frames; ++i)
            bench.engine.runFrame(seconds, events);
        return std::stoi(shownRate(bench).first);
    };
    EXPECT_EQ(run(1, 1.f / 60), 60) << "its first reading";
    EXPECT_EQ(run(5, 1.f / 60), 60);
    // A new rate shows once a second has passed: 5 frames of 1/60 s and 28 of 1/30 s.
    EXPECT_EQ(run(27, 1.f / 30), 60);
    // This frame completes the second: 33 frames in 1.017 s make 32.5, shown as 32. One frame
    // earlier only 0.983 s had passed, so 60 was still shown.
    EXPECT_EQ(run(1, 1.f / 30), 32);
    EXPECT_EQ(run(30, 1.f / 30), 30);

    // Paused, the game is drawn as often as before.
    bench.engine.clock.timeScale = 0;
    // The overlay must measure real time; on the scaled clock no second would ever pass.
    EXPECT_EQ(run(30, 1.f / 30), 30);
    bench.engine.clock.timeScale = 1;

    // A renderer that takes a second and a half over each frame, which comes later than the frame that the
    // overlay asked for; and with input, a frame that catches up first and is not drawn.
    EXPECT_EQ(run(1, 1.5f), 1);
    // Three drawn frames in three seconds make 1. Counting the frames that only catch up would
    // give more.
    EXPECT_EQ(run(3, 1, std::span(&move, 1)), 1);
    EXPECT_EQ(run(60, 1.f / 60), 60);
}

/// Runs frames as the desktop's loop does, each when the engine's next change is due and none sooner than
/// the display's next, for `seconds` of real time; returns how many were drawn.
int framesWhenDue(engine::Engine& engine, float seconds) {
    int frames = 0;
    for (float now = 0;; ++frames) {
        // The longer of the two waits counts. An engine at rest asks for a wait beyond the time
        // left, which ends the loop before that frame is run or counted.
        const float wait = std::max(engine.secondsToNextChange(), engine::Clock::FRAME);
        now += wait;
        if (now > seconds)
            return frames;
        engine.runFrame(wait, {});
    }
}

// Else the overlay shows its own rate, every frame, and never the game at rest.
TEST(PerformanceOverlay, DrawsNoFrameOfItsOwnButTwoThatShowTheGameComingToRest) {
    {
        test::Bench bench;
        bench.node().add<CPerformanceMeter>();
        bench.wait(2);
        // After two seconds nothing moves on the bench. In the next minute the overlay may ask for
        // two frames, and the rate it ends on is 0.
        EXPECT_EQ(framesWhenDue(bench.engine, 60), 2);
        EXPECT_EQ(shownRate(bench).first, "0");
    }

    // The same 20 seconds are run without and with the overlay, on the menu and on the board. The
    // difference is what the overlay itself costs.
    for (const bool board : {false, true}) {
        std::array<int, 2> frames{};
        for (const bool overlay : {false, true}) {
            test::Player player(test::veteran(), {.game = {.performanceOverlay = overlay}});
            if (board)
                player.startGame("classic");
            // The flag serves as the index: 0 without the overlay, 1 with it.
            frames.at(overlay) = framesWhenDue(player.engine(), 20);
        }
        EXPECT_LE(frames[1], frames[0] + 2) << (board ? "the board" : "the menu");
    }
}

} // namespace
