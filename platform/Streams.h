// The standard streams, which a launcher may have closed, and which nobody may be reading.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

/// Opens whichever of descriptors 0, 1 and 2 is closed on the null device. A file or a connection opened
/// later would otherwise take that number, and what is logged would go into it. So a program calls this
/// before anything opens a file.
void keepStandardStreamsOpen();

/// Hands each descriptor that can keep a write waiting (a pipe, a FIFO, a socket or a terminal, whoever
/// made it) to a relay, a small process of the program's own, and puts in its place a non-blocking pipe to
/// that relay. The program never waits on its reader then, nor does a library that writes into the stream:
/// a write that the pipe cannot take fails at once. The relay alone waits on the reader. It passes on what
/// comes through whole and in order, ignores the signals meant for the program, and ends once every writer
/// has closed its end and the reader has taken the rest, or has taken nothing for ten seconds. So what was
/// written before the program ended, however it ended, reaches the reader. Behind a reader that keeps up
/// with none of it, the relay holds a mebibyte, and then drops the oldest lines, each whole.
///
/// Descriptors on one stream share one pipe, so that their lines keep their order. What the program was
/// given keeps its flags, and `startProgram` hands it on; a file or a device that never keeps a write
/// waiting stays as it is. Where the relay cannot start, the error stream is told so once, and the
/// descriptors stay as they were. A program calls this after `keepStandardStreamsOpen`, first thing,
/// before it starts a thread.
void startRelay(std::initializer_list<int> descriptors);

/// What the program was given as `descriptor`: the stream that the relay passes on to, or the descriptor
/// itself where there is no relay in between.
int givenStream(int descriptor);

/// Writes the line and a newline to the descriptor, as far as it can be written at once; the rest is
/// dropped. A full pipe that nobody reads must not stop the game.
void writeLineIfReady(int descriptor, std::string_view line);

} // namespace platform
