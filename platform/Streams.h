// The standard streams, which a launcher may have closed, and which nobody may be reading.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

/// Opens whichever of descriptors 0, 1 and 2 is closed on the null device. A file or a connection opened
/// later would otherwise take that number, and what is logged would go into it. So a program calls this
/// before anything opens a file.
void keepStandardStreamsOpen();

/// Puts in place of each descriptor one of the program's own that takes every write at once, or drops it,
/// so that no line, the program's or a library's, can stop the program when nobody reads the stream. A pipe
/// or a terminal is opened anew, non-blocking. A socket cannot be opened anew: it gets a pipe, and a thread
/// passes on what comes through as far as the socket takes it at once. What the program was given, which
/// other processes may share, keeps its flags; a file, which never keeps a write waiting, stays as it is.
/// A program calls this after `keepStandardStreamsOpen`, as it starts.
void keepWritesFromBlocking(std::initializer_list<int> descriptors);

/// Writes the line and a newline to the descriptor, as far as it can be written at once; the rest is
/// dropped. A full pipe that nobody reads must not stop the game.
void writeLineIfReady(int descriptor, std::string_view line);

} // namespace platform
