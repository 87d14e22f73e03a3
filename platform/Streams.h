// The standard streams, which a launcher may have closed, and which nobody may be reading.
#pragma once

#include <string_view>

namespace platform {

/// Opens whichever of descriptors 0, 1 and 2 is closed on the null device. A file or a connection opened
/// later would otherwise take that number, and what is logged would go into it. So a program calls this
/// before anything opens a file.
void keepStandardStreamsOpen();

/// Writes the line and a newline to the descriptor, whole or not at all: not where the descriptor takes no
/// write at once, as a full pipe that nobody reads, which must not stop the game; and once a line has begun
/// to go, its rest waits for the room that the relay makes at once, a second at most. Where the relay of the
/// stream has gone, the line goes to the stream that the program was given, in the same way, and the error
/// stream is told so once.
void writeLineIfReady(int descriptor, std::string_view line);

} // namespace platform
