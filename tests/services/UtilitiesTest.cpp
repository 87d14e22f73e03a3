// The toolbox, the persisted state and the sound table.
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "screens/CMain.h"
#include "services/CSoundManager.h"
#include "services/gameStateManager.h"
#include "services/vrk_utils.h"
#include "tests/support/Bench.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using engine::Vec3;
using testing::ElementsAre;

struct Services : testing::Test, test::Bench {};

TEST_F(Services, ClockTexts) {
    // Milliseconds are cut off, not rounded, and the minutes start again at the full hour, so
    // 3.6e6 gives "00:00".
    for (const auto& [ms, text] :
         {std::pair(0.f, "00:00"), {61'999.f, "01:01"}, {3'599'000.f, "59:59"}, {3.6e6f, "00:00"}})
        EXPECT_EQ(vrk_utils::formatTime(ms), text);
    // This one takes seconds and keeps only what is left over from whole minutes: 75 gives "15".
    for (const auto& [seconds, text] :
         {std::pair(12.f, "12"), {9.9f, "09"}, {0.f, "00"}, {60.f, "00"}, {75.f, "15"}})
        EXPECT_EQ(vrk_utils::formatTime2(seconds), text);
}

TEST_F(Services, DensityConversions) {
    using enum vrk_utils::ResolutionType;
    // Pixels are dp * dpi / 160, rounded to the nearest, with a density of 0 taken as 160. The way
    // back gives one dp less than went in, but not below 0: 33 dp at 240 dpi are 49.5, so 50
    // pixels, and these come back as 32.
    for (const auto& [dpi, dp, pixels, back, type] : {std::tuple(160.f, 100, 100, 99, mdpi),
                                                      {160.f, 1, 1, 0, mdpi},
                                                      {0.f, 50, 50, 49, mdpi},
                                                      {120.f, 0, 0, 0, ldpi},
                                                      {240.f, 33, 50, 32, hdpi},
                                                      {320.f, 50, 100, 49, xhdpi},
                                                      {420.f, 90, 236, 89, xhdpi}}) {
        screen.density = dpi;
        EXPECT_EQ(vrk_utils::DpToPixel(dp), pixels) << dpi;
        EXPECT_EQ(vrk_utils::PixelToDp(pixels), back) << dpi;
        EXPECT_EQ(vrk_utils::GetResolutionType(), type) << dpi;
    }
    screen.density = 480;
    EXPECT_NEAR(vrk_utils::DeviceDiagonalSizeInInches(), 4.59, 0.005);
    screen.density = 0;
    EXPECT_TRUE(std::isinf(vrk_utils::DeviceDiagonalSizeInInches()));

    screen.density = 320;
    // Each component is rounded by itself: at a scale of 2, 1.2 becomes 2.4 and then 2, while 3.3
    // becomes 6.6 and then 7.
    EXPECT_EQ(vrk_utils::DpToPixel(Vec3(1.2f, 2, 3.3f)), Vec3(2, 4, 7));
    EXPECT_EQ(vrk_utils::DpToPixel(engine::Rect{1, 2, 3, 4}), (engine::Rect{2, 4, 6, 8}));
    const auto style =
        vrk_utils::DpToPixel(engine::TextStyle{.fontSize = 9, .margin = {1, 2, 3, 4}, .fixedWidth = 5});
    EXPECT_EQ(std::tie(style.fontSize, style.margin, style.fixedWidth),
              std::tuple(18, engine::Edges{2, 4, 6, 8}, 10));

    // 1920 and 1080 pixels are 960 and 540 dp at this density, less the one that PixelToDp takes
    // off.
    EXPECT_EQ(vrk_utils::ScreenSizeDpUnit(), (engine::Rect{0, 0, 959, 539}));
    screen.density = 160;
    // Worked out anew at 160 dpi, the width would be 1919. It stays 959 because the first result
    // is kept, so a later change of density has no effect on it.
    EXPECT_EQ(vrk_utils::ScreenSizeDpUnit().width, 959);
}

TEST_F(Services, ColoursFromHex) {
    // Only the first six characters count, in either case, and whatever follows is ignored; 33 is
    // 51 of 255, or 0.2. The sign in the last bad text matters because the usual number parsers
    // would accept "-f".
    EXPECT_EQ(vrk_utils::HexToColor("Ff0033rest"), engine::Color(1, 0, 0.2f, 1));
    for (const char* bad : {"", "fff", "#ff0033", "ff00g3", "-f0033"})
        EXPECT_THROW(vrk_utils::HexToColor(bad), std::invalid_argument) << bad;
}

TEST_F(Services, LongsAreStoredAsLittleEndianBase64) {
    using Limits = std::numeric_limits<std::int64_t>;
    using Case = std::pair<std::int64_t, const char*>;
    // Eight bytes, lowest first, make eleven characters and one "=". The value 0x0807060504030201
    // is thus stored as the bytes 1 to 8 in order, and the two limits check that the sign bit in
    // the last byte survives.
    for (const auto& [value, text] : {Case(1, "AQAAAAAAAAA="),
                                      {-1, "//////////8="},
                                      {0x0807060504030201, "AQIDBAUGBwg="},
                                      {Limits::min(), "AAAAAAAAAIA="},
                                      {Limits::max(), "/////////38="}}) {
        vrk_utils::PrefsSetLong("key", value);
        EXPECT_EQ(preferences.getString("key"), text);
        EXPECT_EQ(vrk_utils::PrefsGetLong("key"), value);
    }
    // "AQAA" is sound Base64 but holds three bytes instead of eight, so the length is checked as
    // well as the alphabet.
    for (const char* bad : {"", "AQAA", "AQAAAAAAAA!=", "AQAAAAAAAAA=="}) {
        preferences.setString("key", bad);
        EXPECT_THROW(vrk_utils::PrefsGetLong("key"), std::invalid_argument) << bad;
    }
}

TEST_F(Services, BoundsCountTheFirstSpriteByHalfAndInactiveOnesNot) {
    const auto sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"", nullptr, {}, {0, 0, 400, 200}, {}, 1});
    engine::Node& root = node();
    root.local.position = {10, 0, 0};
    EXPECT_EQ(vrk_utils::_getMaxBounds(root).size(), Vec3(0));

    root.addChild("first").add<engine::SpriteRenderer>(sprite);
    root.addChild("hidden", false).add<engine::SpriteRenderer>(sprite);
    // The first sprite is 4 by 2 units, but enters as a box of 2 by 1 about the origin, although
    // its node stands at x = 10.
    EXPECT_EQ(vrk_utils::_getMaxBounds(root).centre, Vec3(0));
    EXPECT_EQ(vrk_utils::_getMaxBounds(root).size(), Vec3(2, 1, 0));

    root.addChild("second").add<engine::SpriteRenderer>(sprite);
    // The second sprite counts in full and where it stands, from x = 8 to 12. Joined with the
    // first box, which reaches from -1 to 1, that makes a width of 13.
    EXPECT_EQ(vrk_utils::_getMaxBounds(root).size(), Vec3(13, 2, 0));
}

TEST_F(Services, ComponentCopyNeedsTheSameTypeAndKeepsTheNodeAndWhatIsInherited) {
    auto& source = node("source").add<engine::Image>();
    source.material = engine::Material::Cutout;
    source.color = engine::withAlpha(engine::WHITE, 0.2f);
    auto& image = node("image").add<engine::Image>();
    auto& backdrop = node().add<engine::Backdrop>();
    // A backdrop has a material too, but the difference in type alone rules out the copy: the
    // result is null and the target keeps its values.
    EXPECT_EQ(vrk_utils::GetCopyOf(backdrop, source), nullptr);
    EXPECT_EQ(backdrop.material, engine::Material::Plain);
    EXPECT_EQ(vrk_utils::GetCopyOf(image, source), &image);
    EXPECT_EQ(image.material, engine::Material::Cutout);
    EXPECT_EQ(image.color, engine::WHITE) << "the colour belongs to every graphic, not to the image";
    EXPECT_EQ(image.node().name, "image");
}

TEST_F(Services, ShufflesReachEveryOrder) {
    std::set<std::vector<int>> ofArrays;
    std::set<std::vector<int>> ofLists;
    // Three numbers have six orders. If these are about equally likely, the chance that 200 rounds
    // miss one is around 1 in 10^15. The comparison of the two sets then carries the result over
    // to the lists.
    for (int round = 0; round < 200; ++round) {
        std::vector<int> array{1, 2, 3};
        std::vector<int> list = array;
        vrk_utils::shuffle(std::span(array));
        vrk_utils::shuffleList(list);
        ofArrays.insert(array);
        ofLists.insert(list);
    }
    EXPECT_EQ(ofArrays.size(), 6);
    EXPECT_EQ(ofLists, ofArrays);
}

TEST_F(Services, FirstRunWritesTheDefaultsWhateverElseIsStored) {
    // Only a 1 under this key marks a save as set up, so a 2 still counts as a first run and the
    // 500 coins are overwritten.
    preferences.setInt("MahjongBrimlow", 2);
    preferences.setInt("coins", 500);
    int calls = 0;
    // The callback adds 1 only when its parameters are empty, so a sum of 1 means one call, with
    // none.
    gameStateManager::initData([&](const auto& parameters) { calls += parameters.empty(); });
    EXPECT_EQ(calls, 1);
    frame();
    const auto stored = R"({
        "MahjongBrimlow": 1, "coins": 0, "enabledlayout_0": 1, "enabledlayout_1": 0,
        "enabledlayout_2": 0, "enabledlayout_3": 0, "enabledlayout_4": 0})"_json;
    EXPECT_EQ(nlohmann::json::parse(test::readFile(folder.path() / "preferences.json")), stored);

    // A later start of the main menu only reads.
    CMain::s_iCoins = 77;
    // These values exist in memory alone. The key now holds 1, so initData must replace them with
    // the stored ones, and it takes a null callback.
    CMain::s_aEnabledLayoutPack[2] = true;
    gameStateManager::initData(nullptr);
    EXPECT_EQ(CMain::s_iCoins, 0);
    EXPECT_THAT(CMain::s_aEnabledLayoutPack, ElementsAre(true, false, false, false, false));
    frame();
    EXPECT_EQ(nlohmann::json::parse(test::readFile(folder.path() / "preferences.json")), stored);
}

TEST_F(Services, OnlyAStoredOneUnlocksAPack) {
    // The first key keeps initData from writing the defaults over the rest. Pack 2 stays locked
    // because its value is 2 and not 1, and pack 0 because nothing is stored for it.
    for (const auto& [key, value] :
         {std::pair("MahjongBrimlow", 1), {"coins", 2350}, {"enabledlayout_2", 2}, {"enabledlayout_3", 1}})
        preferences.setInt(key, value);
    gameStateManager::initData(nullptr);
    EXPECT_EQ(CMain::s_iCoins, 2350);
    EXPECT_THAT(CMain::s_aEnabledLayoutPack, ElementsAre(false, false, false, true, false));

    // A negative number of coins is read as none.
    preferences.setInt("coins", -5);
    gameStateManager::getData(nullptr);
    EXPECT_EQ(CMain::s_iCoins, 0);
    preferences.setInt("tutorialDisabled", 1);
    gameStateManager::DeleteGameData();
    EXPECT_EQ(preferences.getInt("MahjongBrimlow"), 0);
    EXPECT_EQ(preferences.getInt("tutorialDisabled"), 0);
}

TEST_F(Services, OneSoundManagerIsLiveAtATime) {
    // This must be set before the manager is added, which applies it to the volume at once,
    // without a frame.
    CMain::s_bAudioActive = false;
    engine::Node& first = node().add<CSoundManager>().node();
    EXPECT_EQ(audio.listenerVolume, 0);
    EXPECT_EQ(CSoundManager::s_aSounds.size(), 6);
    EXPECT_TRUE(std::ranges::all_of(CSoundManager::s_aSounds,
                                    [](const auto& entry) { return static_cast<bool>(entry.second); }));
    const engine::Node& second = node().add<CSoundManager>().node();
    // The second manager finds one already live and does not build the "SoundManager" child, so
    // the lookup throws.
    EXPECT_THROW(second.at("SoundManager"), std::logic_error);
    CSoundManager::play("soundtrack");
    CSoundManager::play("win");
    EXPECT_THAT(audio.looping, ElementsAre("sounds/soundtrack"));

    first.destroy();
    // With the live manager gone, its loop has ended and play does nothing, which is why
    // "matching" is missing from the sounds played below. A new manager can then take over, and
    // the table still has six entries, not twelve.
    CSoundManager::play("matching");
    EXPECT_THAT(audio.looping, testing::IsEmpty());
    node().add<CSoundManager>();
    CSoundManager::play("game_over");
    EXPECT_EQ(CSoundManager::s_aSounds.size(), 6);
    EXPECT_THAT(audio.played, ElementsAre("soundtrack", "win", "game_over"));
}

} // namespace
