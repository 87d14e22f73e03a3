/*
 * Plays the game through the pointer and reads back what is on show. Names are looked up in the
 * drawing order, and taps go to the screen positions of the nodes found. Which tiles are free is
 * worked out from the layout lists, not asked of the board. openPairs and stackTheDeal supply
 * moves, which play carries out tile by tile. The methods that deal with tiles need a running
 * game, as they go through CGame::s_oGame.
 */
#include "tests/support/Player.h"

#include "board/CGame.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ranges>

namespace test {
namespace {

using Record = CLayoutSettings;

// A folder that the setup already names is kept, in which case the save written by SaveFolder lies
// elsewhere and is not the one used.
driver::Setup inFolder(driver::Setup setup, const std::filesystem::path& folder) {
    if (setup.game.dataFolder.empty())
        setup.game.dataFolder = folder;
    return setup;
}

std::vector<int> freeAmong(const std::set<int>& onBoard) {
    std::vector<int> slots;
    // The set is in ascending order, so the slots are too; openPairs relies on this for its own
    // order.
    std::ranges::copy_if(onBoard, std::back_inserter(slots), [&](int slot) { return isFree(slot, onBoard); });
    return slots;
}

} // namespace

bool isFree(int slot, const std::set<int>& onBoard) {
    const auto holds = [&](const auto& lists) {
        return std::ranges::any_of(lists.at(slot), [&](int other) { return onBoard.contains(other); });
    };
    // A tile is free with nothing on top and at least one side open: neighbours on the left alone
    // do not block it, but neighbours on both sides do.
    return !holds(Record::s_aUpBlocks) && !(holds(Record::s_aLeftBlocks) && holds(Record::s_aRightBlocks));
}

SaveFolder::SaveFolder(const nlohmann::json& save) {
    if (!save.is_null())
        std::ofstream(folder.path() / "preferences.json") << save;
}

nlohmann::json veteran(int coins) {
    return {{"MahjongBrimlow", 1}, {"tutorialDisabled", 1}, {"enabledlayout_0", 1}, {"coins", coins}};
}

// The order of the bases matters: static state is reset first, then the save is written, and only
// then does Driver start with that folder. The setup is copied for each call of inFolder, so both
// give the same folder.
Player::Player(const nlohmann::json& save, driver::Setup setup)
    : SaveFolder(save), Driver(inFolder(setup, folder.path())),
      dataFolder_(inFolder(setup, folder.path()).game.dataFolder) {}

engine::Node* Player::find(std::string_view name) {
    // The slash makes the name match whole steps of a path: "Play" finds "Menu/Play" but not
    // "Menu/ButtonPlay".
    const std::string ending = '/' + std::string(name);
    const auto nodes = engine().stage.backToFront();
    // Searching the back-to-front list from its end finds the frontmost object first. Comparing
    // the node's own name before the path avoids building paths that cannot match.
    const auto found = std::find_if(nodes.rbegin(), nodes.rend(), [&](const engine::Placed& placed) {
        return name.ends_with(placed.node->name) && ('/' + placed.node->path()).ends_with(ending);
    });
    return found == nodes.rend() ? nullptr : found->node;
}

engine::Node& Player::object(std::string_view name) {
    if (engine::Node* node = find(name))
        return *node;
    throw std::runtime_error("the player sees no " + std::string(name));
}

engine::Rect Player::rectOf(std::string_view name) {
    engine::Node& node = object(name);
    return engine::screenRectOf({&node, node.world()});
}

std::string Player::text(std::string_view name) {
    return object(name).require<engine::Label>().text;
}

std::string Player::picture(std::string_view name) {
    const engine::SpriteRef& sprite = object(name).require<engine::Image>().sprite;
    return sprite ? sprite->name : "no picture";
}

nlohmann::json Player::saved() const {
    // Without a file the text is empty and parse throws.
    return nlohmann::json::parse(readFile(dataFolder_ / "preferences.json"));
}

long Player::heard(std::string_view sound) {
    // Counting removes the entries, so the next call starts from zero for this sound and leaves
    // the others alone.
    return static_cast<long>(std::erase(audio.played, sound));
}

void Player::press(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        press(name);
}

// The slot serves as the child's position, so the board's children must stand in slot order.
CTile& Player::tile(int slot) const {
    return CGame::s_oGame->node()
        .at("BoardContainer/Board")
        .child(static_cast<std::size_t>(slot))
        .require<CTile>();
}

void Player::tapTile(int slot) {
    tap(engine::Camera::mainProjection().point(tile(slot).node().world().position));
}

void Player::match(Pair pair) {
    tapTile(pair.first);
    tapTile(pair.second);
}

bool Player::isSelected(int slot) const {
    return tile(slot).node().at("selection").isActive();
}

std::set<int> Player::tilesInPlay() const {
    std::set<int> slots;
    for (const CTile* active : CGame::s_oGame->_oBoardContainer->collect<CTile>())
        if (!active->isVanishing())
            slots.insert(active->getIndex());
    return slots;
}

std::vector<Pair> Player::openPairs() const {
    std::vector<std::pair<int, std::string>> faces;
    for (const int slot : freeAmong(tilesInPlay())) {
        const std::string& face = tile(slot).node().require<engine::SpriteRenderer>().sprite->name;
        // Flowers match one another whatever their number, and so do seasons. Both words have six
        // letters, so the cut leaves just the kind; other faces must agree in full.
        faces.emplace_back(slot, face.starts_with("flower") || face.starts_with("season") ? face.substr(0, 6)
                                                                                          : face);
    }
    std::vector<Pair> pairs;
    for (const auto& [first, value] : faces)
        for (const auto& [second, other] : faces)
            if (first < second && value == other)
                pairs.emplace_back(first, second);
    return pairs;
}

std::vector<Pair> Player::stackTheDeal() {
    std::vector<Pair> moves;
    // The game is played ahead on a set of slots: each round gives one face to two free tiles and
    // takes them off, which may free others for the next round. Every move is therefore open when
    // its turn comes.
    for (std::set<int> left = tilesInPlay(); !left.empty();) {
        const std::vector<int> slots = freeAmong(left);
        // The faces run from circle1 to circle9 and start again, so the tenth pair gets circle1.
        const std::string face = "circle" + std::to_string(moves.size() % 9 + 1);
        // Each round needs at least two free slots, as these indices count back from the end
        // unchecked.
        const Pair move = moves.emplace_back(slots.end()[-2], slots.end()[-1]);
        for (const int slot : {move.first, move.second}) {
            tile(slot).activate({}, {}, {}, {}, face);
            left.erase(slot);
        }
    }
    CGame::s_oGame->onRestartBoard();
    return moves;
}

void Player::play(std::span<const Pair> moves) {
    for (const Pair& move : moves) {
        match(move);
        wait(0.3);
    }
}

void Player::playToTheEnd() {
    // Each move takes a pair away, so a board that has an open pair after as many moves as it had pairs would
    // go on for good.
    const std::size_t limit = tilesInPlay().size() / 2;
    for (std::size_t moves = 0;; ++moves) {
        // The pairs are looked up afresh each time, because a move can free tiles that were
        // blocked before.
        const std::vector<Pair> pairs = openPairs();
        if (pairs.empty())
            return;
        // With 10 pairs at the start, a pair still open after 10 moves fails here. A failed
        // ASSERT_LT leaves only this function, and the calling test goes on.
        ASSERT_LT(moves, limit) << "the board still has an open pair after " << moves << " moves";
        play(std::span(pairs).first(1));
    }
}

} // namespace test
