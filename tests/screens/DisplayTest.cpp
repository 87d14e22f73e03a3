// Texts, the display's set-up, the loading screen and the performance overlay.
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/CLang.h"
#include "screens/CLoadingScreen.h"
#include "screens/CMain.h"
#include "screens/CameraAspectResolver.h"
#include "screens/SetResolution.h"
#include "tests/support/Player.h"

#include <gmock/gmock.h>

namespace {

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
    for (const auto& [offered, chosen, logged] :
         {std::tuple(Sizes{{1280, 720}, {1920, 1080}, {2560, 1080}}, glm::ivec2(1920, 1080), 1U),
          {Sizes{{800, 600}, {1280, 1024}, {1366, 1024}, {1600, 900}, {2560, 1440}}, {1280, 1024}, 0U},
          {Sizes{{2560, 1440}}, {3840, 2160}, 0U}}) {
        test::Bench bench({3840, 2160});
        bench.screen.resolutions = offered;
        bench.node().add<SetResolution>();
        bench.screen.resolutions = {{640, 480}};
        bench.node().add<SetResolution>();
        EXPECT_EQ(bench.screen.requested, chosen);
        EXPECT_EQ(bench.host.lines.size(), logged);
    }

    test::Bench phone({2960, 1440});
    phone.host.device = engine::Host::Kind::Android;
    phone.node().add<engine::Camera>(6.f).node().add<SetResolution>();
    EXPECT_EQ(phone.screen.requested, glm::ivec2(2220, 1080));
}

TEST(Viewport, GetsBarsOnlyBeyond16To9) {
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
        EXPECT_NEAR(camera.viewport.width * camera.viewport.height, 1 - 2 * (x + y), 1e-3);
    }
}

TEST(LoadingScreen, FadesInCallsBackAndFadesOutAfterTheNextScene) {
    test::Player player;
    engine::Node& node = *CMain::s_oMain->_oLoadingScreen;
    const engine::Color& color = node.require<engine::Graphic>().color;
    node.setActive(true);
    std::vector<int> received;
    const CLoadingScreen::ActionWithParam callback(&node, [&](const std::vector<std::any>& with) {
        received.push_back(std::any_cast<int>(with.at(0)));
    });

    for (const auto& parameters : {std::vector<std::any>{7}, {}}) {
        node.require<CLoadingScreen>().playAnimation(callback, parameters);
        player.wait(1);
    }
    EXPECT_THAT(received, testing::ElementsAre(7, 7));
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
    for (const auto& item : player.engine().draw())
        if (const auto* glyph = std::get_if<engine::Glyph>(&item); glyph && !glyph->outline)
            written += glyph->code;
    EXPECT_THAT(engine::encodeUtf8(written),
                testing::ContainsRegex(
                    "Version 1.0560 fps Memory Usage: [0-9]+ kBAll [0-9]+Textures [1-9]AudioClips 6"));
}

} // namespace
