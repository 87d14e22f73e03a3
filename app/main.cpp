// Mahjong Brimlow.
#include "app/Desktop.h"

#include <CLI/CLI.hpp>

#include <csignal>

int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    // With its output closed, as by a launcher, the game is to play on unheard rather than be killed.
    std::signal(SIGPIPE, SIG_IGN);

    app::Options options;
    CLI::App parser("Mahjong Brimlow, a game of mahjong solitaire. Ctrl+Q quits.", "brimlow");
    app::addOptions(parser, options);

    // Started from the desktop's menu, the game has no terminal, so what ends it is also shown.
    return app::runProgram(
        parser, argc, argv,
        [&] {
            app::Desktop desktop(options, std::random_device()());
            while (desktop.runFrame()) {
            }
        },
        platform::showMessageWindow);
}
