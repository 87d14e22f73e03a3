// Mahjong Brimlow.
#include "app/Desktop.h"
#include "platform/Memory.h"
#include "platform/Streams.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>

int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    // A launcher may start the game with its standard streams closed. Then the display's connection would
    // take one, and a line logged into it would stop the game.
    platform::keepStandardStreamsOpen();
    // Nor may a full stream that nobody reads, such as a launcher's, stop it before its window, as a sound
    // library's complaint would when there is no sound card.
    platform::keepWritesFromBlocking({STDOUT_FILENO, STDERR_FILENO});

    // Pictures and their textures are by far the largest blocks of memory. Once one is freed, the C library
    // would raise its threshold for mapping a block apart, and from then on keep the memory of freed pictures
    // for itself, so that the game would grow with every scene it has shown.
    platform::mapLargeBlocksApart();

    // With its output closed, as by a launcher, the game is to play on unheard rather than be killed.
    std::signal(SIGPIPE, SIG_IGN);
    // Past a limit on the size of files, a save is to fail, be told and be tried again, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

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
