// The rules of play, on the real game scene and through the pointer.
#include "board/CBonusScore.h"
#include "board/CGame.h"
#include "board/settings.h"
#include "screens/CMain.h"
#include "tests/support/Player.h"
#include "tools/driver/Protocol.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

using test::Pair;

/// A game of "classic", which doubles its points and pays 30 for a win.
struct Rules : testing::Test, test::Player {
    Rules() : Player(test::veteran(100)) { startGame("classic"); }

    int score() { return number("text_score"); }
    /// The bonus clock as a match sets it, in full.
    static std::string fullBonusTime() {
        return fmt::format("{:02}", static_cast<int>(settings::BONUS_TIME));
    }
    std::size_t popups() { return object("Interface").collect<CBonusScore>().size(); }

    /// The tiles that a hint has begun to fade.
    std::set<int> blinking() {
        wait(0.2);
        std::set<int> slots;
        for (const int slot : tilesInPlay())
            if (tile(slot).node().require<engine::Graphic>().color.a < 1)
                slots.insert(slot);
        return slots;
    }

    int freeTileUnlike(int other) {
        for (const int slot : tilesInPlay())
            if (tile(slot).isSelectable() && tile(slot).getValue() != tile(other).getValue())
                return slot;
        return -1;
    }

    /// Plays a stacked deal down to its last two pairs, which are both open, and returns those.
    std::array<Pair, 2> playToTheLastTwoPairs() {
        const std::vector<Pair> moves = stackTheDeal();
        play(std::span(moves).first(70));
        wait(2);
        return {moves[70], moves[71]};
    }
};

TEST_F(Rules, OnlyFreeTilesAreSelectedAndAMismatchReleasesBoth) {
    for (const int held : {1, 55}) // Hemmed in; at the end of a row, but with a tile on either side.
        tapTile(held);
    EXPECT_FALSE(isSelected(1) || isSelected(55));
    EXPECT_EQ(heard("rollover_tile"), 0);

    tapTile(0);
    EXPECT_TRUE(isSelected(0));
    tapTile(0);
    EXPECT_FALSE(isSelected(0));

    const int other = freeTileUnlike(0);
    tapTile(other);
    EXPECT_TRUE(isSelected(other));
    tapTile(0);
    EXPECT_FALSE(isSelected(0) || isSelected(other));
    EXPECT_EQ(heard("rollover_tile"), 4);
    EXPECT_EQ(tilesInPlay().size(), 144);
}

TEST_F(Rules, AnyTwoFlowersMatchAndAnyTwoSeasonsButNotOneOfEach) {
    for (const auto& [slot, face] :
         {std::pair(0, "flower1"), {11, "flower4"}, {75, "season1"}, {86, "season3"}})
        tile(slot).activate({}, {}, {}, {}, face);
    match({0, 75});
    EXPECT_EQ(tilesInPlay().size(), 144);
    match({0, 11});
    match({75, 86});
    EXPECT_EQ(tilesInPlay().size(), 140);
}

TEST_F(Rules, BonusCountsWhenItsPopupLandsAndALateMatchScoresAtOnce) {
    const auto moves = stackTheDeal();
    constexpr float waited = 4.75f;
    wait(waited - 3. / 60); // The match comes three frames later.
    match(moves[0]);
    // Ten points a second left, doubled. With whole seconds of bonus time, the half point over keeps the
    // inexact sum of the frames from rounding it either way.
    const int bonus = 2 * static_cast<int>((settings::BONUS_TIME - waited) * 10);
    EXPECT_EQ(text("bonus_score/text"), std::to_string(bonus));
    EXPECT_EQ(text("text_bonus"), fullBonusTime());
    EXPECT_GT(heard("matching"), 0);
    wait(1.75);
    EXPECT_EQ(score(), 0);
    wait(0.05);
    EXPECT_EQ(score(), bonus);
    EXPECT_EQ(number("text_couples"), std::ssize(openPairs()));

    wait(61);
    EXPECT_EQ(text("text_bonus"), "00");
    EXPECT_EQ(text("text_time"), "01:07");
    CLayoutSettings::s_iScoreMultByDifficulty = 3;
    match(moves[1]);
    EXPECT_EQ(score(), bonus + 2); // Half the multiplier, rounded up, without bonus time.
    EXPECT_EQ(popups(), 0);
}

TEST_F(Rules, HintsWalkThroughThePairsAndCostTenDownToNothing) {
    CGame::s_oGame->setScore(25);
    const std::vector<Pair> pairs = openPairs();
    for (std::size_t i = 0; i <= pairs.size(); ++i) {
        press("but_hint");
        const auto [first, second] = pairs[i % pairs.size()];
        EXPECT_EQ(blinking(), (std::set{first, second}));
        EXPECT_EQ(score(), std::max(0, 15 - 10 * static_cast<int>(i)));
        EXPECT_EQ(popups(), score() > 0 ? 1 : 0);
        if (score() > 0) {
            EXPECT_EQ(text("bonus_score/text"), "-10");
        }
        wait(1.4);
    }
    EXPECT_EQ(text("text_bonus"), "00");
}

TEST_F(Rules, TapOnAHintTakesThePairWithoutPointsAndForgetsItsSelection) {
    const Pair pair = openPairs().front();
    tapTile(pair.first);
    press("but_hint");
    tapTile(pair.second);
    EXPECT_FALSE(tile(pair.first).node().isActive() || tile(pair.second).node().isActive());
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(number("text_couples"), std::ssize(openPairs()));

    match(openPairs().front());
    EXPECT_EQ(tilesInPlay().size(), 140);
}

TEST_F(Rules, SelectionThatAHintTookAwayMatchesNeitherItselfNorItsTwin) {
    const auto [selected, twin] = openPairs().front();
    for (const int next : {selected, twin}) {
        CGame::s_oGame->onRestartBoard();
        tapTile(selected);
        // Each hint shows the next open pair in turn, so one soon leaves out both tiles.
        int hints = 0;
        do
            press("but_hint");
        while ((blinking().contains(selected) || blinking().contains(twin)) && ++hints < 50);
        ASSERT_LT(hints, 50) << "every hint showed " << selected << " or " << twin;

        tapTile(next);
        EXPECT_TRUE(isSelected(next));
        EXPECT_EQ(tilesInPlay().size(), 144);
        EXPECT_THAT(blinking(), testing::IsEmpty());
    }
}

TEST_F(Rules, WinPaysAndShowsThePointsStillFlying) {
    const auto last = playToTheLastTwoPairs();
    const int before = score();
    match(last[0]);
    match(last[1]);
    wait(0.3);

    int flying = 0;
    for (const CBonusScore* popup : object("Interface").collect<CBonusScore>())
        flying += popup->getScore();
    EXPECT_GT(flying, 400);
    EXPECT_EQ(text("text_congrats"), "CONGRATULATIONS!");
    EXPECT_EQ(text("text_final_score"), "SCORE: " + std::to_string(before + flying));
    EXPECT_EQ(number("text_earned"), 36 + 30);
    EXPECT_EQ(saved()["coins"], 166);

    const std::string time = text("text_time");
    wait(3);
    EXPECT_EQ(text("text_time"), time);
    EXPECT_EQ(score(), before + flying);
}

TEST_F(Rules, TwoPairsVanishingAtOnceIgnoreTapsAndHints) {
    const auto last = playToTheLastTwoPairs();
    const int before = score();
    match(last[0]);
    match(last[1]);
    heard("rollover_tile");
    for (const int slot : {last[0].first, last[1].second})
        tapTile(slot);
    press("but_hint");
    EXPECT_EQ(heard("rollover_tile"), 0);
    EXPECT_EQ(score(), before);
    EXPECT_EQ(popups(), 2);
    EXPECT_EQ(text("text_bonus"), fullBonusTime());

    wait(8. / 60);
    ASSERT_FALSE(tile(last[0].first).node().isActive());
    EXPECT_FALSE(sees("EndPanel")) << "the second pair is still open while it shrinks";
    wait(0.1);
    EXPECT_EQ(text("text_congrats"), "CONGRATULATIONS!");
    EXPECT_EQ(heard("game_over"), 1);
}

TEST_F(Rules, FastPlayLosesNoTapUnderATileThatIsVanishing) {
    // Each move comes four frames after the last, while the pair before it is still shrinking, and many
    // a tile lies under one of that pair.
    for (const Pair& move : stackTheDeal())
        match(move);
    wait(1);
    EXPECT_EQ(text("text_congrats"), "CONGRATULATIONS!");
}

TEST_F(Rules, HintPassesOverAVanishingPair) {
    const Pair taken = openPairs().front();
    match(taken);
    press("but_hint");
    EXPECT_EQ(blinking().size(), 2);
    wait(0.1);
    EXPECT_FALSE(tile(taken.first).node().isActive() || tile(taken.second).node().isActive());
}

TEST_F(Rules, LossPaysACoinForEveryFourTiles) {
    playToTheEnd();
    const auto removed = 144 - static_cast<int>(tilesInPlay().size());
    ASSERT_LT(removed, 144) << "this seed is meant to lose";
    EXPECT_EQ(text("text_congrats"), "OOPS!!!");
    EXPECT_EQ(number("text_earned"), removed / 4);
    EXPECT_EQ(saved()["coins"], 100 + removed / 4);
    EXPECT_EQ(heard("game_over"), 1);

    // The panel counts the points that were still flying, which have all landed by now.
    wait(2);
    EXPECT_GT(score(), 0);
    EXPECT_EQ(text("text_final_score"), "SCORE: " + std::to_string(score()));
}

TEST_F(Rules, RestartInMidRemovalBringsBackTheSameDealAndNothingElse) {
    const std::vector<Pair> pairs = openPairs();
    match(pairs.front());
    wait(2);
    press("but_hint");
    match(openPairs().back());
    match(openPairs().back()); // Its points are still flying, and its tiles shrinking, at the restart.
    press("but_hint");
    ASSERT_EQ(popups(), 3);
    press({"but_options", "but_restart"});
    EXPECT_FALSE(sees("ConfigPanel"));
    EXPECT_EQ(popups(), 0);

    wait(2);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(text("text_time"), "00:02");
    EXPECT_EQ(tilesInPlay().size(), 144);
    EXPECT_EQ(openPairs(), pairs);
    EXPECT_THAT(blinking(), testing::IsEmpty());
    for (const int slot : tilesInPlay())
        EXPECT_TRUE(!isSelected(slot) && tile(slot).node().local.scale.x == 1) << slot;
    for (const int slot : tilesInPlay()) {
        if (test::isFree(slot, tilesInPlay())) { // Those that blinked at the restart among them.
            tapTile(slot);
            EXPECT_TRUE(isSelected(slot)) << slot;
            tapTile(slot);
        }
    }

    match(pairs.front());
    wait(0.3);
    EXPECT_EQ(number("text_couples"), std::ssize(openPairs()));
}

TEST_F(Rules, DescribingAnotherLayoutInMidGameLeavesTheGameAsItWas) {
    const std::vector<Pair> pairs = openPairs();
    EXPECT_THAT(driver::execute(*this, "layout circle"), testing::HasSubstr("slots"));
    press({"but_options", "but_restart"});
    wait(0.5);
    EXPECT_EQ(openPairs(), pairs);
    EXPECT_EQ(number("text_couples"), std::ssize(pairs));
}

} // namespace
