// The standard streams, which a launcher may have closed, and which nobody may be reading.
#pragma once

#include <string_view>

namespace platform {

/// Opens whichever of descriptors 0, 1 and 2 is closed on the null device. A file or a connection opened
/// later would otherwise take that number, and what is logged would go into it. So a program calls this
/// before anything opens a file.
void keepStandardStreamsOpen();

/// Writes the line and a newline to the descriptor, as far as it can be written at once; the rest is
/// dropped. A full pipe that nobody reads must not stop the game. Where the relay of the stream has gone,
/// the line goes to the stream that the program was given, in the same way, and the error stream is told
/// so once.
void writeLineIfReady(int descriptor, std::string_view line);

} // namespace platform
