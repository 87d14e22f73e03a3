// Mahjong Brimlow.
#include "app/Desktop.h"
#include "platform/DesktopHost.h"
#include "platform/Memory.h"
#include "platform/Process.h"
#include "platform/Relay.h"
#include "platform/Streams.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    // A launcher may start the game with its standard streams closed. Then the display's connection would
    // take one, and a line logged into it would stop the game.
    platform::keepStandardStreamsOpen();
    // The game's message windows are shown by processes of its own, which run this program for that alone,
    // so that the game can end while one is open.
    if (argc == 3 && argv[1] == platform::MESSAGE_WINDOW_COMMAND) {
        platform::showOnlyMessageWindow(argv[2]);
        return EXIT_SUCCESS;
    }
    // Nor may a stream that nobody reads, such as a launcher's or a journal's, stop it, as a sound library's
    // complaint would when there is no sound card. The relay that waits on the reader instead starts before
    // any thread.
    platform::startRelay({STDOUT_FILENO, STDERR_FILENO});
    // With its output closed, as by a launcher, the game is to play on unheard rather than be killed, and a
    // hang-up is to end it as a request to quit does, with the last save told.
    platform::takeSignals({.brokenPipeFails = true, .hangUpQuits = true});

    // Pictures and their textures are by far the largest blocks of memory. Once one is freed, the C library
    // would raise its threshold for mapping a block apart, and from then on keep the memory of freed pictures
    // for itself, so that the game would grow with every scene it has shown.
    platform::mapLargeBlocksApart();

    app::Options options;
    CLI::App parser("Mahjong Brimlow, a game of mahjong solitaire. Ctrl+Q quits.", "brimlow");
    app::addOptions(parser, options);

    // Started from the desktop's menu, the game has no terminal, so what ends it is also shown.
    const int status = app::runProgram(
        parser, argc, argv,
        [&] {
            app::Desktop desktop(options, std::random_device()(), platform::showMessageWindowApart);
            while (desktop.runFrame()) {
            }
        },
        platform::showMessageWindowApart);
    // The shell that started the game, or the next program of a pipeline, is to see its last lines before
    // it goes on.
    platform::finishRelay();
    return status;
}
