#include "tools/driver/Protocol.h"

#include "board/CLayoutSettings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace driver {
namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::PointerEvent::Kind;

constexpr double LONGEST_WAIT = 24 * 60 * 60;

/// A command that cannot be carried out, as opposed to a game that cannot go on.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads exactly these values from the rest of a line.
template <class... Values>
void readArguments(std::istream& words, const char* usage, Values&... values) {
    std::string surplus;
    if (!(words >> ... >> values) || words >> surplus)
        throw BadCommand(std::string("expected ") + usage);
}

engine::Vec2 readPoint(std::istream& words) {
    engine::Vec2 point{};
    readArguments(words, "X Y", point.x, point.y);
    return point;
}

std::string readKey(std::istream& words) {
    std::string key;
    readArguments(words, "a layout key", key);
    // A game of an unknown layout would take the player back to the chooser, which no command asks for.
    const auto layouts = CLayoutSettings::keyMap();
    if (std::ranges::find(layouts, key, &CLayoutSettings::Entry::key) == layouts.end())
        throw BadCommand("there is no layout " + key);
    return key;
}

/// The decimal that a float stands for, without the digits that widening it would make up.
double decimal(float value) {
    return std::stod(fmt::format("{}", value));
}

Json describeScene(Driver& driver) {
    Json objects = Json::array();
    for (const auto& [path, rect, sprite, text] : driver.look()) {
        Json& object = objects.emplace_back();
        object["path"] = path;
        object["rect"] = {decimal(rect.x), decimal(rect.y), decimal(rect.width), decimal(rect.height)};
        if (sprite)
            object["sprite"] = *sprite;
        if (text)
            object["text"] = *text;
    }
    return {{"scene", driver.engine().stage.sceneIndex()}, {"objects", objects}};
}

/// Describes a layout as its builder makes it. The builder writes the record that a running game plays by,
/// which is then put back as it was.
Json describeLayout(const std::string& key) {
    using Record = CLayoutSettings;
    const Record::Statics running = Record::s_oStatics;
    if (!Record::build(key))
        throw BadCommand("there is no layout " + key);

    Json slots = Json::array();
    for (const auto& [slot, cells] : Record::s_aBlockingList) {
        Json blocking = Json::array();
        for (const BlockingCell& cell : cells)
            blocking.push_back({cell.index, decimal(cell.decrease)});
        const auto index = static_cast<std::size_t>(slot);
        slots.push_back({{"x", decimal(Record::s_aTilesPosition[index].x)},
                         {"y", decimal(Record::s_aTilesPosition[index].y)},
                         {"layer", Record::s_aHeightTile[index]},
                         {"up", Record::s_aUpBlocks[slot]},
                         {"left", Record::s_aLeftBlocks[slot]},
                         {"right", Record::s_aRightBlocks[slot]},
                         {"blocking", blocking}});
    }
    Json layout = {{"boardPos", {decimal(Record::s_pBoardPos.x), decimal(Record::s_pBoardPos.y)}},
                   {"scoreMultiplier", Record::s_iScoreMultByDifficulty},
                   {"winBonus", Record::s_iCoinsBonusForWin},
                   {"startScale", decimal(Record::s_iStartScale)},
                   {"slots", slots}};
    static_cast<Record::Statics&>(Record::s_oStatics) = running;
    return layout;
}

void wait(Driver& driver, std::istream& words) {
    double seconds = 0;
    readArguments(words, "SECONDS", seconds);
    if (seconds < 0 || seconds > LONGEST_WAIT)
        throw BadCommand("a wait lasts from no time to a day");
    driver.wait(seconds);
}

void shoot(Driver& driver, std::istream& words) {
    std::string file;
    if (!std::getline(words >> std::ws, file))
        throw BadCommand("expected FILE");
    try {
        driver.saveShot(file);
    } catch (const std::runtime_error& error) {
        throw BadCommand(error.what());
    }
}

Json carryOut(Driver& driver, const std::string& command, std::istream& words) {
    if (command == "look") {
        readArguments(words, "no arguments");
        return describeScene(driver);
    }
    if (command == "layout")
        return describeLayout(readKey(words));

    if (command == "move")
        driver.frame({{Kind::Move, readPoint(words)}});
    else if (command == "down")
        driver.frame({{Kind::Down, readPoint(words)}});
    else if (command == "up")
        driver.frame({{Kind::Up, readPoint(words)}});
    else if (command == "tap")
        driver.tap(readPoint(words));
    else if (command == "wait")
        wait(driver, words);
    else if (command == "game")
        driver.startGame(readKey(words));
    else if (command == "shot")
        shoot(driver, words);
    else
        throw BadCommand("unknown command \"" + command + '"');
    return {};
}

} // namespace

std::string execute(Driver& driver, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;

    Json reply;
    try {
        reply = carryOut(driver, command, words);
        reply["sounds"] = std::exchange(driver.audio.played, {});
        reply["log"] = std::exchange(driver.host.lines, {});
    } catch (const BadCommand& error) {
        // What is pending stays for the next good reply.
        reply = {{"error", error.what()}, {"sounds", Json::array()}, {"log", Json::array()}};
    }
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace driver
