// brimlow-drive: plays the game by commands on the standard input, and answers each with a line of JSON.
#include "platform/Memory.h"
#include "platform/Process.h"
#include "platform/Relay.h"
#include "platform/Streams.h"
#include "tools/driver/Protocol.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>

int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    // A graphics or sound library may complain on the error stream, which must not stop the driver when
    // nobody reads it. The output stays as it is: the replies are the script's to read, and none may be lost.
    platform::keepStandardStreamsOpen();
    platform::startRelay({STDERR_FILENO});
    // As the game does, so that a save past a limit on the size of files fails rather than ends the driver;
    // a reader that goes away, or a hang-up, ends it.
    platform::takeSignals({.brokenPipeFails = false, .hangUpQuits = false});

    // As the game does, so that the pictures of a shot go back to the system once it is taken.
    platform::mapLargeBlocksApart();

    driver::Setup setup;
    std::optional<glm::ivec2> size;
    CLI::App parser("Runs Mahjong Brimlow without a window, by commands on the standard input.",
                    "brimlow-drive");
    app::addSizeOption(parser, "--size", size, "The screen in pixels (1920x1080)");
    app::addNumberOption(parser, "--dpi", "DPI", "The screen's dots per inch, from 0 to 10000 (96)",
                         setup.dpi, 0.f, 10'000.f);
    app::addValueOption(parser, "--language", "NAME", "a language by its English name",
                        "The device's language by its English name (english)",
                        [&setup](const std::string& name) {
                            setup.language = name;
                            return true;
                        });
    app::addNumberOption(parser, "--seed", "NUMBER", "The seed of all that is random, a whole number (1)",
                         setup.seed, std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max());
    app::addOptions(parser, setup.game);
    parser.footer("Commands, one a line on the standard input, each answered with a line of JSON:\n" +
                  driver::describeCommands());

    const int status = app::runProgram(parser, argc, argv, [&] {
        setup.size = size.value_or(setup.game.windowSize.value_or(setup.size));
        driver::Driver driver(setup);
        for (std::string line; std::getline(std::cin, line);)
            std::cout << driver::execute(driver, line) << std::endl;
        // The stream reads through the C library's, which alone tells an error from the end.
        if (std::ferror(stdin))
            throw std::runtime_error(fmt::format("cannot read the standard input: {}", std::strerror(errno)));
    });
    // So that the script's next step sees the driver's last complaint before it goes on.
    platform::finishRelay();
    return status;
}
