// The command line.
#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

/// Adds an option whose value is a size such as "1280x720".
void addSizeOption(CLI::App& parser, const std::string& name, std::optional<glm::ivec2>& size,
                   const std::string& description);

/// Parses the command line and calls `program`. Returns the exit status: 2 for bad usage, which is told in
/// a line on the standard error stream, and 1 for whatever `program` throws, which is told there and also
/// to `alert` as a sentence.
int runProgram(CLI::App& parser, int argc, char** argv, const std::function<void()>& program,
               const std::function<void(const std::string&)>& alert = {});

} // namespace app
