// The measurements. Each opens a window of its own, and expects a process to itself.
#pragma once

namespace probes {

// Milliseconds of CPU for each second at a full board.
double gameThinking();
double bareThinking();

/// Milliseconds of CPU for each frame drawn while idling at a full board: all that its threads spend in ten
/// seconds, the sound's and the wake-ups' included, over the frames drawn meanwhile. The game draws only
/// when something changes, so it draws far fewer frames than the loop, and this is not one frame's work.
double gameThinkingPerFrame();
/// Milliseconds of CPU for one frame of a full board.
double bareFrameThinking();

/// Milliseconds by which a change that falls due while the game idles at a full board comes late, the most
/// of several.
double gameLateness();

// Milliseconds for one frame of a full board, the game's with popups in flight.
double gameFrame();
double bareFrame();

// Milliseconds from nothing to the first picture.
double gameLaunch();
double bareLaunch();

// Milliseconds from a click on a layout to its board, and for loading and showing that background alone.
double gameOpening();
double bareOpening();

// Resident megabytes at a full board.
double gameMemory();
double bareMemory();

// Resident megabytes at the main menu.
double gameMenuMemory();
double bareMenuMemory();

// The most resident megabytes from the launch to a full board, through the menu and the chooser.
double gamePeakMemory();
double barePeakMemory();

/// Where the game's resident megabytes at a full board go.
struct MemoryByKind {
    double pictures = 0; ///< Textures, halvings included; the graphics driver keeps them in memory.
    double text = 0;     ///< The textures that the characters are packed into.
    double sounds = 0;   ///< Clips decoded into memory.
    double heap = 0;     ///< The C library's heap in use, apart from blocks of their own mapping.
    double rest = 0;     ///< Code, libraries, the graphics driver's own and stacks.
};
MemoryByKind gameMemoryByKind();

/// The resident megabytes that 200 more games add once the game has settled, played through the frame loop
/// with real time passing.
double gameGrowth();

/// Frames from the release over a tile to the picture that shows it selected; 1 is the next frame.
double gameResponse();

// Milliseconds for the relay's backlog, full of lines of 2,000 bytes, to take in 16 MiB more as the pipe
// hands it, where its reader has begun a line, and where it is between lines.
double relayIntakeWithinALine();
double relayIntakeBetweenLines();

} // namespace probes
