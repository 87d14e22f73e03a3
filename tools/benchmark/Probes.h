// The measurements. Each opens a window of its own, and expects a process to itself.
#pragma once

namespace probes {

// Milliseconds of CPU for each second at a full board.
double gameThinking();
double bareThinking();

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

/// The resident megabytes that 200 more games add once the game has settled.
double gameGrowth();

/// Frames from the release over a tile to the picture that shows it selected; 1 is the next frame.
double gameResponse();

} // namespace probes
