// A player who presses anything at any moment, and checks after every frame that the game still makes
// sense. BRIMLOW_SEED and BRIMLOW_EVENTS choose another run than the short one of `./check`.
#include "board/CGame.h"
#include "engine/Debug.h"
#include "screens/CMain.h"
#include "tests/support/Player.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum engine::PointerEvent::Kind;

int fromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
}

class RandomPlayer : public test::Player {
public:
    /// It seeks the layers that it is told of.
    RandomPlayer(std::uint32_t seed, std::set<std::string> layers)
        : Player({{"MahjongBrimlow", 1}, {"enabledlayout_0", 1}, {"coins", 2500}}, {.seed = seed}),
          layers_(std::move(layers)), dice_(seed) {}

    void act() {
        const int roll = dice_.below(1000);
        const bool atBoard = scene() == CMain::GAME && controls_.front()->name == "but_hint";
        // At the board the player mostly plays, and it leaves sooner while a layer is still to be found.
        const int leaving = reachedEveryLayer() ? 3 : 20;
        if (roll < 60)
            step({{std::array{Move, Down, Up, Leave}.at(pick(4)), anywhere()}});
        else if (roll < 160)
            idle(dice_.below(onVideo() && roll < 100 ? 600 : 20));
        else if (!atBoard || roll < 160 + leaving)
            click(controls_.empty() ? anywhere() : tapped(seekControl()));
        else if (roll < 200)
            click(tapped(*controls_.front()));
        else if (const auto pairs = openPairs(); roll < 350 || pairs.empty())
            click(centreOf(tile(dice_.below(144)).node()));
        else
            takePair(pairs[pick(pairs.size())]);
    }

    bool reachedEveryLayer() const {
        return std::ranges::all_of(layers_,
                                   [&](const std::string& layer) { return layersSeen.contains(layer); });
    }

    /// Why no control that the player found opened what it never reached.
    std::string whatWentUntapped() const {
        std::vector<std::string> never;
        for (const auto& [path, taps] : taps_)
            if (taps == 0)
                never.push_back(path);
        if (never.empty())
            return fmt::format(
                "It tapped each of the {} controls that it found, so none of them opens it now.",
                taps_.size());
        return fmt::format("It found and never tapped {}.", fmt::join(never, ", "));
    }

    int events = 0;
    int gamesEnded = 0;
    int everyLayerBy = 0; ///< The events that it took to reach every layer.
    std::set<std::string> layersSeen;

private:
    std::size_t pick(std::size_t count) {
        return static_cast<std::size_t>(dice_.below(static_cast<int>(count)));
    }

    /// One never tapped while there is one; then, half the time, one of those tapped least, so that each is
    /// tried however many stand beside it, and otherwise any.
    engine::Node& seekControl() {
        const auto taps = [&](const engine::Node* control) { return taps_[control->path()]; };
        const int fewest = taps(std::ranges::min(controls_, {}, taps));
        std::vector<engine::Node*> choice = controls_;
        if (fewest == 0 || dice_.below(2) == 0)
            std::erase_if(choice, [&](const engine::Node* control) { return taps(control) > fewest; });
        return *choice[pick(choice.size())];
    }

    /// Counts a tap at the centre of `control` for it, and for what takes the tap there if that is another,
    /// as a padlock does that lies over its cards.
    engine::Vec2 tapped(const engine::Node& control) {
        const engine::Vec2 point = centreOf(control);
        const auto takes = [&](engine::Node* other) {
            return engine::screenRectOf({other, other->world()}).contains(point);
        };
        const auto taker = std::find_if(controls_.rbegin(), controls_.rend(), takes);
        ++taps_[control.path()];
        if (taker != controls_.rend() && *taker != &control)
            ++taps_[(*taker)->path()];
        return point;
    }

    engine::Vec2 anywhere() { return {dice_.unit() * 2000 - 40, dice_.unit() * 1160 - 40}; }
    bool onVideo() const { return topLayer_ == "Video"; }

    static engine::Vec2 centreOf(const engine::Node& node) {
        return engine::Camera::mainProjection().point(node.world().position);
    }

    void takePair(test::Pair pair) {
        for (const engine::Vec2 point :
             {centreOf(tile(pair.first).node()), centreOf(tile(pair.second).node())})
            click(point);
    }

    void click(engine::Vec2 point) {
        if (dice_.below(2) == 0)
            return step({{Down, point}, {Up, point}});
        step({{Down, point}});
        step({{Up, point}});
    }

    void idle(int frames) {
        while (frames-- > 0)
            step({});
    }

    void step(std::initializer_list<engine::PointerEvent> input) {
        events += static_cast<int>(input.size());
        frame(input);
        lookAround();
        EXPECT_GE(CMain::s_iCoins, 0);
        EXPECT_EQ(saved()["coins"], CMain::s_iCoins);
        EXPECT_EQ(engine::clock().timeScale, onVideo() ? 0 : 1);
        if (scene() == CMain::GAME)
            checkBoard();
        else
            checkNothingPilesUp();
        if (dice_.below(50) == 0)
            engine().draw();
    }

    void lookAround() {
        controls_.clear();
        topLayer_.clear();
        for (const engine::Placed& placed : engine().stage.backToFront()) {
            const auto* area = placed.node->get<engine::HitArea>();
            if (area && area->reach == engine::HitArea::Reach::Screen) {
                controls_.clear();
                topLayer_ = placed.node->name;
            } else if (area && !placed.node->name.starts_with("tile_")) {
                controls_.push_back(placed.node);
            }
        }
        if (layersSeen.insert(topLayer_).second && reachedEveryLayer())
            everyLayerBy = events;
    }

    void checkBoard() {
        const std::set<int> now = tilesInPlay();
        if (board_ != CGame::s_oGame.get() || now.size() > before_.size()) {
            EXPECT_EQ(now.size(), 144);
            board_ = CGame::s_oGame;
            before_ = now;
            endings_ = 0;
        }

        std::vector<int> taken;
        std::ranges::set_difference(before_, now, std::back_inserter(taken));
        if (!taken.empty()) {
            ASSERT_EQ(taken.size(), 2);
            EXPECT_EQ(tile(taken[0]).getValue(), tile(taken[1]).getValue());
            EXPECT_TRUE(test::isFree(taken[0], before_) && test::isFree(taken[1], before_));
        }
        before_ = now;

        const bool settled = board_->_oBoardContainer->collect<CTile>().size() == now.size();
        const bool stuck = settled && openPairs().empty();
        const auto endings = static_cast<int>(heard("game_over"));
        endings_ += endings;
        gamesEnded += endings;
        EXPECT_EQ(board_->_oEndPanel->isActive(), stuck);
        EXPECT_EQ(endings_, stuck ? 1 : 0);
        EXPECT_GE(board_->getScore(), 0);
    }

    void checkNothingPilesUp() {
        audio.played.clear();
        if (!topLayer_.empty())
            return;
        const engine::ObjectCounts counts = engine::countObjects();
        EXPECT_EQ(nodesInScene_.try_emplace(scene(), counts.nodes).first->second, counts.nodes);
    }

    const std::set<std::string> layers_;
    engine::Random dice_;
    std::vector<engine::Node*> controls_; ///< Those that nothing modal covers.
    std::string topLayer_;
    engine::Handle<CGame> board_;
    std::set<int> before_;
    int endings_ = 0;
    std::map<int, int> nodesInScene_;
    std::map<std::string, int> taps_; ///< By the path of each control found, tapped or not.
};

TEST(RandomPlayer, CannotBreakTheGame) {
    const int seed = fromEnvironment("BRIMLOW_SEED", 1);
    const int events = fromEnvironment("BRIMLOW_EVENTS", 12'000);

    // Said first, because a sanitizer's finding ends the process.
    std::cout << "To replay: BRIMLOW_SEED=" << seed << " BRIMLOW_EVENTS=" << events << std::endl;

    // What covers the screen, as a panel does; empty for none.
    const std::set<std::string> layers{"",          "ConfigPanel", "ConfirmPanel", "EndPanel", "Interstitial",
                                       "ShopPanel", "Tutorial",    "Video"};
    RandomPlayer player(static_cast<std::uint32_t>(seed), layers);

    // A player that has not reached every layer goes on, to a limit far beyond what any seed needs of a game
    // that still opens them all.
    const long limit = 3L * events;
    while ((player.events < events || !player.reachedEveryLayer()) && player.events < limit && !HasFailure())
        player.act();

    std::cout << player.events << " events, " << player.gamesEnded << " games ended";
    if (player.reachedEveryLayer())
        std::cout << ", every layer reached by event " << player.everyLayerBy;
    std::cout << '\n';
    EXPECT_GT(player.gamesEnded, 0);

    for (const std::string& layer : player.layersSeen)
        EXPECT_TRUE(layers.contains(layer)) << "The player reached " << layer
                                            << ", which is new to this list: a new panel is named here, and "
                                               "gets a row in tests/screens/RestTest.cpp";
    for (const std::string& layer : layers)
        EXPECT_TRUE(player.layersSeen.contains(layer))
            << "The player never reached " << (layer.empty() ? "a screen without a panel" : layer) << " in "
            << player.events << " events, so nothing was checked while it was up. "
            << player.whatWentUntapped();
}

} // namespace
