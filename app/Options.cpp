#include "app/Options.h"

#include "platform/DesktopHost.h"
#include "platform/Streams.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <span>
#include <stdexcept>
#include <vector>

namespace app {
namespace {

/// The exit status of a command line that cannot be carried out.
constexpr int USAGE_FAILURE = 2;

/// A command line that cannot be carried out, told in a sentence of the game's own.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// No word of a command line can hold a NUL character, so this stands for an option given without a value.
constexpr std::string_view NO_VALUE{"\0", 1};

enum class LetterCase { Upper, Lower };

/// The text with its first letter in that case.
std::string withFirstLetter(std::string text, LetterCase letterCase) {
    if (!text.empty()) {
        const auto letter = static_cast<unsigned char>(text[0]);
        text[0] =
            static_cast<char>(letterCase == LetterCase::Upper ? std::toupper(letter) : std::tolower(letter));
    }
    return text;
}

constexpr int SHORTEST_SIDE = 120;
constexpr int LONGEST_SIDE = 8192;

/// A word of the command line that is not one of its options, as a sentence.
std::string notAnOption(std::string_view word) {
    return fmt::format("\"{}\" is not an option", word);
}

/// A word after "--", as a sentence: what follows "--" is an operand, and the programs take none.
std::string operand(std::string_view program, std::string_view word) {
    return fmt::format("\"{}\" after \"--\" is an operand, and {} takes none", word, program);
}

/// The first word of the command line that the parser did not know, as a sentence.
std::string unknownWord(const std::string& word) {
    if (word.starts_with('-'))
        return fmt::format("there is no option \"{}\"", word.substr(0, word.find('=')));
    return notAnOption(word);
}

/// Answers --help or --version on the output. An answer that the output will not take, as on a full disk,
/// is a failure, told on the error stream.
int answer(CLI::App& parser, const CLI::Error& asked) {
    const int status = parser.exit(asked);
    std::cout.flush();
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good())
        return status;
    platform::writeLineIfReady(STDERR_FILENO, fmt::format("{}: cannot write the answer to the output: {}",
                                                          parser.get_name(), std::strerror(errno)));
    return EXIT_FAILURE;
}

/// As command-line programs do: one plain line, where to read more, and the status of bad usage.
int tellUsage(const CLI::App& parser, const std::string& message) {
    platform::writeLineIfReady(STDERR_FILENO, fmt::format("{}: {}", parser.get_name(), message));
    platform::writeLineIfReady(STDERR_FILENO,
                               fmt::format("Try \"{} --help\" for the options.", parser.get_name()));
    return USAGE_FAILURE;
}

} // namespace

void addOptions(CLI::App& parser, Options& options) {
    parser.set_version_flag("--version", "Mahjong Brimlow " + platform::DesktopHost().version());
    addSizeOption(parser, "--windowed", options.windowSize,
                  "Play in a window of this size, not on the full screen");
    // An empty folder would be the usual place, which is not what a launcher whose variable is unset meant.
    addValueOption(parser, "--data-dir", "DIR", "a folder", "Keep the save file in this folder",
                   [&options](const std::string& folder) {
                       options.dataFolder = folder;
                       return !folder.empty();
                   });
    addValueOption(parser, "--ads", "house|none", "house or none",
                   "Show the game's own advertisements (the default), or none",
                   [&options](const std::string& provider) {
                       options.houseAds = provider == "house";
                       return provider == "house" || provider == "none";
                   });
    // Given a value, the parser would store a flag as whatever it reads that value as.
    parser
        .add_flag("--performance-overlay", options.performanceOverlay,
                  "Show the frames drawn a second, the memory in use and object counts")
        ->each([](const std::string& value) {
            if (value != "true")
                throw UsageError(fmt::format("--performance-overlay takes no value, not \"{}\"", value));
        });
}

void addValueOption(CLI::App& parser, const std::string& name, const std::string& typeName,
                    const std::string& wanted, const std::string& description,
                    const std::function<bool(const std::string&)>& take) {
    // The parser is let take any number of the option, or none of its value, so that the game can say so.
    const auto store = [name, wanted, take](const std::vector<std::string>& values) {
        if (values.size() > 1)
            throw UsageError(name + " is given more than once");
        if (values[0] == NO_VALUE)
            throw UsageError(fmt::format("{} needs {}", name, wanted));
        if (!take(values[0]))
            throw UsageError(fmt::format("{} needs {}, not \"{}\"", name, wanted, values[0]));
    };
    parser.add_option_function<std::vector<std::string>>(name, store, description)
        ->expected(0, 1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->default_str(std::string(NO_VALUE))
        ->option_text(typeName);
}

void addSizeOption(CLI::App& parser, const std::string& name, std::optional<glm::ivec2>& size,
                   const std::string& description) {
    const auto store = [&size](std::string_view text) {
        const std::size_t x = text.find('x');
        const auto width = parseNumber(text.substr(0, x), SHORTEST_SIDE, LONGEST_SIDE);
        const auto height = x == std::string_view::npos
                                ? std::nullopt
                                : parseNumber(text.substr(x + 1), SHORTEST_SIDE, LONGEST_SIDE);
        if (width && height)
            size = {*width, *height};
        return width && height;
    };
    addValueOption(
        parser, name, "WxH",
        fmt::format("a size such as 1280x720, each side from {} to {}", SHORTEST_SIDE, LONGEST_SIDE),
        description, store);
}

int runProgram(CLI::App& parser, int argc, char** argv, const std::function<void()>& program,
               const std::function<void(const std::string&)>& alert) {
    // As usual, "--" ends the options: a wrapper script may pass it, and what follows it is no option even
    // where it reads as one.
    const std::span<char*> words(argv, static_cast<std::size_t>(argc));
    const auto options = words.begin() + std::min(argc, 1);
    const auto optionsEnd = std::find(options, words.end(), std::string_view("--"));
    // The help is what a puzzled user asks for, so it wins wherever it stands among the options.
    if (std::any_of(options, optionsEnd,
                    [&parser](const char* word) { return parser.get_help_ptr()->check_name(word); }))
        return answer(parser, CLI::CallForHelp());

    // The parser keeps the words that it does not know, to be told here in the game's words.
    parser.allow_extras();
    try {
        parser.parse(static_cast<int>(optionsEnd - words.begin()), argv);
        if (!parser.remaining().empty())
            throw UsageError(unknownWord(parser.remaining().front()));
        if (words.end() - optionsEnd > 1)
            throw UsageError(operand(parser.get_name(), optionsEnd[1]));
        program();
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // The parser ends --help and --version this way too.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return answer(parser, error);
        return tellUsage(parser, withFirstLetter(error.what(), LetterCase::Lower));
    } catch (const UsageError& error) {
        return tellUsage(parser, error.what());
    } catch (const std::exception& error) {
        // Nor may a failure at the start wait on an error stream that nobody reads.
        platform::writeLineIfReady(STDERR_FILENO, fmt::format("{}: {}", parser.get_name(), error.what()));
        if (alert)
            alert(withFirstLetter(error.what(), LetterCase::Upper) + '.');
        return EXIT_FAILURE;
    }
}

} // namespace app
