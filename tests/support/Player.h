// Someone at the real game, who sees it as a player does and acts only through the pointer.
#pragma once

#include "board/CTile.h"
#include "tests/support/Bench.h"
#include "tools/driver/Driver.h"

#include <nlohmann/json.hpp>

namespace test {

using Pair = std::pair<int, int>;

/// The rules worked out afresh from the layout record, as a check on the board's own bookkeeping.
bool isFree(int slot, const std::set<int>& onBoard);

/// A data folder that holds a save, or none if it is given null.
struct SaveFolder {
    explicit SaveFolder(const nlohmann::json& save);

    driver::TemporaryFolder folder;
};

/// The save of a player who has seen the tutorial.
nlohmann::json veteran(int coins = 0);

/// Long enough for the main menu's buttons to appear.
constexpr double MENU_READY = 0.8;

/// Objects are named by the end of their path, and of several the frontmost is meant.
class Player : FreshProcess, SaveFolder, public driver::Driver {
public:
    explicit Player(const nlohmann::json& save = veteran(), driver::Setup setup = {});

    bool sees(std::string_view name) { return find(name) != nullptr; }
    engine::Node& object(std::string_view name);
    engine::Rect rectOf(std::string_view name);
    std::string text(std::string_view name);
    /// The name of the sprite that an object's image shows, or "no picture" where it shows none.
    std::string picture(std::string_view name);
    int number(std::string_view name) { return std::stoi(text(name)); }
    int scene() { return engine().stage.sceneIndex(); }
    nlohmann::json saved() const;

    /// How often a sound has been played since this was last asked.
    long heard(std::string_view sound);

    void press(std::string_view name) { tap(rectOf(name).centre()); }

    /// Presses one thing after another.
    void press(std::initializer_list<std::string_view> names);

    CTile& tile(int slot) const;
    void tapTile(int slot);
    void match(Pair pair);
    bool isSelected(int slot) const;

    /// The tiles that are neither gone nor going.
    std::set<int> tilesInPlay() const;

    /// In the order in which hints name them.
    std::vector<Pair> openPairs() const;

    /// Gives the tiles faces with which the game can be won, and returns the moves that win it.
    std::vector<Pair> stackTheDeal();

    /// Makes the moves, and after each waits for the pair to vanish.
    void play(std::span<const Pair> moves);

    /// Takes the first open pair until there is none.
    void playToTheEnd();

private:
    engine::Node* find(std::string_view name);

    std::filesystem::path dataFolder_;
};

} // namespace test
