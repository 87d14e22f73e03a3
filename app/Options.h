// The command line.
#pragma once

#include <fmt/core.h>
#include <glm/vec2.hpp>

#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace CLI {
class App;
}

namespace app {

struct Options {
    std::optional<glm::ivec2> windowSize = {}; ///< None means full screen.
    std::filesystem::path dataFolder = {};     ///< Empty means the usual place.
    bool houseAds = true;
    bool performanceOverlay = false;
};

/// Teaches `parser` the game's options, to be stored in `options`.
void addOptions(CLI::App& parser, Options& options);

/// Adds an option that takes one value, shown as `typeName` in the help. `take` stores a value and says
/// whether it is one; what the option needs is told as in "--windowed needs {wanted}".
void addValueOption(CLI::App& parser, const std::string& name, const std::string& typeName,
                    const std::string& wanted, const std::string& description,
                    const std::function<bool(const std::string&)>& take);

/// Adds an option whose value is a size such as "1280x720".
void addSizeOption(CLI::App& parser, const std::string& name, std::optional<glm::ivec2>& size,
                   const std::string& description);

/// The number that the whole of `text` writes, if it lies from `lowest` to `highest`.
template <class Number>
std::optional<Number> parseNumber(std::string_view text, Number lowest, Number highest) {
    Number number{};
    const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
    // Not a number is neither below nor above the range, so it is asked whether it lies within.
    const bool whole = end == text.end() && failure == std::errc{};
    return whole && number >= lowest && number <= highest ? std::optional(number) : std::nullopt;
}

/// Adds an option whose value is a number from `lowest` to `highest`, to be stored in `number`.
template <class Number>
void addNumberOption(CLI::App& parser, const std::string& name, const std::string& typeName,
                     const std::string& description, Number& number, Number lowest, Number highest) {
    const char* kind = std::is_integral_v<Number> ? "a whole number" : "a number";
    const auto take = [&number, lowest, highest](const std::string& text) {
        const auto value = parseNumber(text, lowest, highest);
        number = value.value_or(number);
        return value.has_value();
    };
    addValueOption(parser, name, typeName, fmt::format("{} from {} to {}", kind, lowest, highest),
                   description, take);
}

/// Parses the command line and calls `program`. Returns the exit status: 2 for bad usage, which is told in
/// a line on the standard error stream, and 1 for whatever `program` throws, which is told there and also
/// to `alert` as a sentence.
int runProgram(CLI::App& parser, int argc, char** argv, const std::function<void()>& program,
               const std::function<void(const std::string&)>& alert = {});

} // namespace app
