#include "app/Options.h"

#include "platform/DesktopHost.h"
#include "platform/Streams.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <cctype>
#include <charconv>

namespace app {
namespace {

/// The exit status of a command line that cannot be carried out.
constexpr int USAGE_FAILURE = 2;

/// The text with its first letter in upper case, or in lower case.
std::string withFirstLetter(std::string text, bool upper) {
    if (!text.empty()) {
        const auto letter = static_cast<unsigned char>(text[0]);
        text[0] = static_cast<char>(upper ? std::toupper(letter) : std::tolower(letter));
    }
    return text;
}

constexpr int SHORTEST_SIDE = 120;
constexpr int LONGEST_SIDE = 8192;

std::optional<int> parseSide(std::string_view text) {
    int side = 0;
    const bool whole = std::from_chars(text.begin(), text.end(), side).ptr == text.end();
    return whole && side >= SHORTEST_SIDE && side <= LONGEST_SIDE ? std::optional(side) : std::nullopt;
}

} // namespace

void addOptions(CLI::App& parser, Options& options) {
    parser.set_version_flag("--version", "Mahjong Brimlow " + platform::DesktopHost().version());
    addSizeOption(parser, "--windowed", options.windowSize,
                  "Play in a window of this size, not on the full screen");
    parser.add_option("--data-dir", options.dataFolder, "Keep the save file in this folder")
        ->type_name("DIR");
    const auto chooseAds = [&options](const std::string& provider) {
        if (provider != "house" && provider != "none")
            throw CLI::ValidationError("--ads", "expected house or none, not " + provider);
        options.houseAds = provider == "house";
    };
    parser
        .add_option_function<std::string>("--ads", chooseAds,
                                          "Show the game's own advertisements (the default), or none")
        ->type_name("house|none");
    parser.add_flag("--performance-overlay", options.performanceOverlay,
                    "Show frame rate, memory and object counts");
}

void addSizeOption(CLI::App& parser, const std::string& name, std::optional<glm::ivec2>& size,
                   const std::string& description) {
    const auto store = [name, &size](std::string_view text) {
        const std::size_t x = text.find('x');
        const auto width = parseSide(text.substr(0, x));
        const auto height = x == std::string_view::npos ? std::nullopt : parseSide(text.substr(x + 1));
        if (!width || !height)
            throw CLI::ValidationError(
                name, fmt::format("expected a size such as 1280x720, each side from {} to {}", SHORTEST_SIDE,
                                  LONGEST_SIDE));
        size = {*width, *height};
    };
    parser.add_option_function<std::string>(name, store, description)->type_name("WxH");
}

int runProgram(CLI::App& parser, int argc, char** argv, const std::function<void()>& program,
               const std::function<void(const std::string&)>& alert) {
    try {
        parser.parse(argc, argv);
        program();
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // The parser ends --help and --version this way too.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return parser.exit(error);
        // As command-line programs do: one plain line, where to read more, and the status of bad usage.
        const std::string message = withFirstLetter(error.what(), false);
        platform::writeLineIfReady(STDERR_FILENO, fmt::format("{}: {}", parser.get_name(), message));
        platform::writeLineIfReady(STDERR_FILENO,
                                   fmt::format("Try \"{} --help\" for the options.", parser.get_name()));
        return USAGE_FAILURE;
    } catch (const std::exception& error) {
        // Nor may a failure at the start wait on an error stream that nobody reads.
        platform::writeLineIfReady(STDERR_FILENO, fmt::format("{}: {}", parser.get_name(), error.what()));
        if (alert)
            alert(withFirstLetter(error.what(), true) + '.');
        return EXIT_FAILURE;
    }
}

} // namespace app
