// Mahjong Brimlow.
#include "app/Desktop.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    app::Options options;
    CLI::App parser("Mahjong Brimlow, a game of mahjong solitaire. Ctrl+Q quits.", "brimlow");
    app::addOptions(parser, options);

    return app::runProgram(parser, argc, argv, [&] {
        app::Desktop desktop(options, std::random_device()());
        while (desktop.runFrame()) {
        }
    });
}
