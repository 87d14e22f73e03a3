#include "tools/driver/Protocol.h"

#include "board/CLayoutSettings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <istream>

namespace driver {
namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::PointerEvent::Kind;

constexpr double LONGEST_WAIT = 24 * 60 * 60;

/// A command that cannot be carried out, as opposed to a game that cannot go on.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The characters that part the words of a command, as for the stream's own reading of them.
constexpr std::string_view SPACE = " \t\n\v\f\r";

/// A word echoed in an error is cut to this many bytes, so that a long line is answered briefly.
constexpr std::size_t LONGEST_ECHO = 64;

/// The text from its first character that is not a space.
std::string_view withoutSpaceBefore(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(SPACE), text.size()));
}

/// A command's line, read in place, so that a long one is never copied.
class Words : std::streambuf {
public:
    explicit Words(std::string_view line) {
        // The get area of a stream is only ever read from.
        char* begin = const_cast<char*>(line.data());
        setg(begin, begin, begin + line.size());
    }

    /// The next word, which is empty at the end of the line.
    std::string_view word() {
        const std::string_view unread = this->unread();
        const std::string_view rest = withoutSpaceBefore(unread);
        const std::string_view word = rest.substr(0, rest.find_first_of(SPACE));
        skip(static_cast<std::size_t>(word.end() - unread.begin()));
        return word;
    }

    /// All that is left but the spaces before it.
    std::string_view rest() {
        const std::string_view unread = this->unread();
        skip(unread.size());
        return withoutSpaceBefore(unread);
    }

    /// Reads exactly these values.
    template <class... Values>
    void read(const char* usage, Values&... values) {
        if (!(stream_ >> ... >> values) || !word().empty())
            throw BadCommand(std::string("expected ") + usage);
    }

private:
    std::string_view unread() const { return {gptr(), static_cast<std::size_t>(egptr() - gptr())}; }

    void skip(std::size_t count) { setg(eback(), gptr() + count, egptr()); }

    std::istream stream_{this};
};

/// A word of a command as an error echoes it, cut short where it is long.
std::string echo(std::string_view word) {
    if (word.size() <= LONGEST_ECHO)
        return std::string(word);
    // Not within a letter, which a reply could not carry.
    std::size_t length = LONGEST_ECHO;
    while (length > 0 && (static_cast<unsigned char>(word[length]) & 0xC0U) == 0x80U)
        --length;
    return std::string(word.substr(0, length)) + "…";
}

engine::Vec2 readPoint(Words& words) {
    engine::Vec2 point{};
    words.read("X Y", point.x, point.y);
    return point;
}

std::string readKey(Words& words) {
    const std::string_view key = words.word();
    if (key.empty() || !words.word().empty())
        throw BadCommand("expected a layout key");
    // A game of an unknown layout would take the player back to the chooser, which no command asks for.
    const auto layouts = CLayoutSettings::keyMap();
    if (std::ranges::find(layouts, key, &CLayoutSettings::Entry::key) == layouts.end())
        throw BadCommand("there is no layout " + echo(key));
    return std::string(key);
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

Json wait(Driver& driver, Words& words) {
    double seconds = 0;
    words.read("SECONDS", seconds);
    if (seconds < 0 || seconds > LONGEST_WAIT)
        throw BadCommand("a wait lasts from no time to a day");
    driver.wait(seconds);
    return {};
}

Json shoot(Driver& driver, Words& words) {
    const std::string_view file = words.rest();
    if (file.empty())
        throw BadCommand("expected FILE");
    // The system takes no longer path, and its error would echo all of it.
    if (file.size() >= PATH_MAX)
        throw BadCommand(fmt::format("cannot write {}: {}", echo(file), std::strerror(ENAMETOOLONG)));
    try {
        driver.saveShot(std::string(file));
    } catch (const std::runtime_error& error) {
        throw BadCommand(error.what());
    }
    return {};
}

/// A pointer event of this kind at the point that the words give, then one frame.
template <Kind kind>
Json point(Driver& driver, Words& words) {
    driver.frame({{kind, readPoint(words)}});
    return {};
}

Json tap(Driver& driver, Words& words) {
    driver.tap(readPoint(words));
    return {};
}

Json startGame(Driver& driver, Words& words) {
    driver.startGame(readKey(words));
    return {};
}

Json look(Driver& driver, Words& words) {
    words.read("no arguments");
    return describeScene(driver);
}

Json layout(Driver& /*driver*/, Words& words) {
    return describeLayout(readKey(words));
}

Json listCommands(Driver& driver, Words& words);

/// A command, with what it does as the help tells it.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view effect;
    Json (*carryOut)(Driver&, Words&);

    std::string usage() const {
        return arguments.empty() ? std::string(name) : fmt::format("{} {}", name, arguments);
    }
};

/// Every command, in the order in which the help lists them.
constexpr std::array COMMANDS{
    Command{"move", "X Y", "Moves the pointer to that point in screen pixels, then runs a frame",
            point<Kind::Move>},
    Command{"down", "X Y", "Presses there, then runs a frame", point<Kind::Down>},
    Command{"up", "X Y", "Releases there, then runs a frame", point<Kind::Up>},
    Command{"tap", "X Y", "Presses there, then releases", tap},
    Command{"wait", "SECONDS", "Runs that many seconds of frames", wait},
    Command{"game", "KEY", "Starts a game of that layout", startGame},
    Command{"look", "", "Answers with the scene and every object on the screen, from back to front", look},
    Command{"layout", "KEY", "Answers with that layout as its builder makes it", layout},
    Command{"shot", "FILE", "Draws the frame into a PNG file", shoot},
    Command{"help", "", "Answers with these commands", listCommands},
};

Json listCommands(Driver& /*driver*/, Words& words) {
    words.read("no arguments");
    Json commands = Json::array();
    for (const Command& command : COMMANDS)
        commands.push_back({{"command", command.usage()}, {"effect", command.effect}});
    return {{"commands", commands}};
}

} // namespace

std::string describeCommands() {
    std::string lines;
    for (const Command& command : COMMANDS)
        lines += fmt::format("  {:<28}{}\n", command.usage(), command.effect);
    return lines;
}

std::string execute(Driver& driver, std::string_view line) {
    Words words(line);
    const std::string_view name = words.word();

    Json reply;
    try {
        const auto* command = std::ranges::find(COMMANDS, name, &Command::name);
        if (command == COMMANDS.end())
            throw BadCommand("unknown command \"" + echo(name) + '"');
        reply = command->carryOut(driver, words);
        reply["sounds"] = std::exchange(driver.audio.played, {});
        reply["log"] = std::exchange(driver.host.lines, {});
    } catch (const BadCommand& error) {
        // What is pending stays for the next good reply.
        reply = {{"error", error.what()}, {"sounds", Json::array()}, {"log", Json::array()}};
    }
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace driver
