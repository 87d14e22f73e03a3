// Dealing, and fitting the board to the screen.
#include "board/CGame.h"
#include "screens/CMain.h"
#include "tests/support/Player.h"

#include <gmock/gmock.h>

namespace {

using engine::Rect;
using test::Player;

// The names come in the order of tilesInPlay(), so two results are equal only when the same faces
// lie in the same order.
std::vector<std::string> faces(Player& player) {
    std::vector<std::string> names;
    for (const int slot : player.tilesInPlay())
        names.push_back(player.tile(slot).node().require<engine::SpriteRenderer>().sprite->name);
    return names;
}

Rect boardRect(Player& player) {
    // The corners start far outside the screens used here and the wrong way round, so the first
    // tile replaces both. With no tile on the stage they stay so, and the result is no real
    // rectangle.
    engine::Vec2 low(1e6);
    engine::Vec2 high(-1e6);
    for (const engine::Placed& placed : player.engine().stage.backToFront()) {
        // Only nodes that carry a CTile themselves count, so the background and the interface do
        // not widen the board.
        if (placed.node->get<CTile>()) {
            low = glm::min(low, engine::screenRectOf(placed).low());
            high = glm::max(high, engine::screenRectOf(placed).high());
        }
    }
    return Rect::between(low, high);
}

TEST(Deal, EveryDealIsAFullSetInPlace) {
    Player player;
    player.startGame("tiger");
    const std::vector<std::string> first = faces(player);
    const Rect place = boardRect(player);
    // Gives the shuffle something to undo: a pair is gone, and the two seconds let its points
    // land, so a score of 0 afterwards is the shuffle's doing.
    player.match(player.openPairs().front());
    player.wait(2);
    player.press({"but_options", "but_shuffle"});

    EXPECT_NE(faces(player), first);
    EXPECT_EQ(boardRect(player), place);
    EXPECT_EQ(player.text("text_score"), "0");
    for (const auto& deal : {first, faces(player)}) {
        // 42 faces make up 144 tiles: 8 flowers and seasons lie once each and 34 others four
        // times, 8 + 34 * 4 = 144.
        EXPECT_EQ(std::set(deal.begin(), deal.end()).size(), 42);
        for (const std::string& face : deal)
            EXPECT_EQ(std::ranges::count(deal, face),
                      face.starts_with("flower") || face.starts_with("season") ? 1 : 4);
    }
}

TEST(Deal, TilesArePlacedAndShadedByTheirSlots) {
    Player player;
    player.startGame("classic");
    const engine::Vec3 position = player.tile(56).node().local.position;
    // Worked out, x is about 6.035 and y about 4.024.
    EXPECT_NEAR(position.x, 407 * 0.43 / 29, 1e-4);
    EXPECT_NEAR(position.y, 6 - 136.95 * 1.14 / 79, 1e-4);
    EXPECT_NEAR(position.z, -0.56, 1e-4);
    // The first pair is spelled out because the braced ones after it take their type from it.
    for (const auto& [slot, shade] : {std::pair(0, 0.94), {130, 0.97}, {143, 1.0}})
        EXPECT_NEAR(player.tile(slot).node().require<engine::Graphic>().color.g, shade, 1e-4);
}

TEST(Deal, RepeatedDealIsFittedLikeAFirstOne) {
    Player player;
    std::optional<Rect> place;
    int repeated = 0;
    for (int game = 0; game < 60; ++game) {
        // One draw for the background and 144 for the tiles, unless the deal is repeated.
        engine::Random once = engine::random();
        for (int draw = 0; draw < 145; ++draw)
            once.unit();
        player.startGame("lighthouse");
        // The copy stands where 145 draws leave it, so a different next number means that the game
        // drew more and the deal was repeated. This draw moves both generators on, which does not
        // matter, as the copy is made anew for each game.
        repeated += once.unit() != engine::random().unit();

        EXPECT_EQ(player.object("Board").children().size(), 144);
        EXPECT_GT(player.number("text_couples"), 0);
        EXPECT_EQ(player.number("text_couples"), std::ssize(player.openPairs()));
        // The first game has no earlier place and is compared with itself, each later one with the
        // game before it.
        EXPECT_EQ(boardRect(player), place.value_or(boardRect(player)));
        place = boardRect(player);
    }
    // Without a single repeated deal among the 60, the checks above would have shown nothing about
    // repeats.
    EXPECT_GT(repeated, 0);
}

TEST(Deal, UnknownKeyGoesBackToTheChooserOrPlaysTheLastLayout) {
    Player player;
    // Has to come before "zeus" is played, while there is no last layout to fall back on.
    player.startGame("nonsense");
    EXPECT_EQ(player.scene(), CMain::LAYOUT_CHOOSER);
    EXPECT_THAT(player.host.lines.back(), testing::HasSubstr("nonsense"));

    player.startGame("zeus");
    const Rect zeus = boardRect(player);
    player.startGame("nonsense");
    EXPECT_EQ(boardRect(player), zeus);
}

TEST(Fitting, BoardFillsTheHeightOrTheWidthThatItMay) {
    const auto fitted = [](glm::ivec2 size, bool banner, const char* key) {
        Player player(test::veteran(), {.game = {.houseAds = banner}, .size = size});
        player.startGame(key);
        return boardRect(player);
    };
    // The height limits this board: its top is at 1080 * 0.1125 = 121.5 and its foot at the bottom
    // of the view.
    const Rect tall = fitted({1920, 1080}, false, "classic");
    EXPECT_NEAR(tall.y, 121.5, 0.01);
    EXPECT_NEAR(tall.high().y, 1080, 0.01);
    EXPECT_NEAR(tall.centre().x, 960, 0.01);
    EXPECT_NEAR(fitted({1920, 1080}, true, "classic").high().y, 1080 - 48.6, 0.01);

    // Here the width is the limit: 1024 * 0.9625 = 985.6 wide, with its centre 18.75 left of the
    // middle at 493.25, so the board runs from about 0.45 to 986.05.
    const Rect wide = fitted({1024, 1000}, false, "classic");
    EXPECT_NEAR(wide.width, 1024 * 0.9625, 0.01);
    EXPECT_NEAR(wide.centre().x, 512 - 0.1125 * 1000 / 6, 0.01);
}

// On a dense screen a banner's nominal height is far more than the room that it is drawn in, on the densest
// more than the whole view: the board leaves the banner that room and no more.
TEST(Fitting, BoardLeavesTheBannerTheRoomThatItIsDrawnInAtAnyDensity) {
    // A board that fills the height ends where the room begins, 54 lines at 1080.
    for (const auto& [size, dpi, bottom] : {std::tuple(glm::ivec2(1920, 1080), 160.f, std::optional(1026.f)),
                                            {{1920, 1080}, 10'000.f, 1026.f}, // The driver's densest.
                                            {{120, 120}, 300.f, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << size.x << 'x' << size.y << " at " << dpi);
        Player player(test::veteran(), {.size = size, .dpi = dpi});
        player.startGame("classic");
        const Rect board = boardRect(player);
        // Keeps a board that has shrunk to almost nothing from passing the check of its foot
        // below.
        EXPECT_GT(board.height, static_cast<float>(size.y) / 4);
        EXPECT_LE(board.high().y, player.rectOf("Banner").y);
        // The view of 120 by 120 has no exact foot to compare; the two limits above are all that
        // is asked of it.
        if (bottom) {
            EXPECT_NEAR(board.high().y, *bottom, 0.01);
        }
    }
}

TEST(Fitting, EveryBoardIsWholeClearOfTheDisplayAndTheBannerAndCentredUpright) {
    for (const glm::ivec2 size : {glm::ivec2(1920, 1080),
                                  {1024, 768},
                                  {2340, 1080},
                                  {1080, 1920},
                                  {768, 1024},
                                  {720, 1280},
                                  {1200, 1920}}) {
        Player player(test::veteran(), {.size = size});
        for (const auto& layout : CLayoutSettings::keyMap()) {
            SCOPED_TRACE(testing::Message() << layout.key << " on " << size.x << 'x' << size.y);
            player.startGame(std::string(layout.key));
            const Rect board = boardRect(player);
            // The small allowance is for rounding, as a board may begin almost at the edge.
            EXPECT_GE(board.x, -0.01);
            EXPECT_LE(board.high().x, size.x);
            EXPECT_LE(board.high().y, player.rectOf("Banner").y);
            // A view that is wider than tall may hold its board off centre, as the one of 1024 by
            // 1000 does above.
            if (size.x < size.y) {
                EXPECT_NEAR(board.centre().x, static_cast<float>(size.x) / 2, 0.01);
            }
            for (const auto& element : player.object("Interface").children())
                EXPECT_GE(board.y, engine::screenRectOf({element.get(), element->world()}).high().y)
                    << element->name;
        }
    }
}

} // namespace
