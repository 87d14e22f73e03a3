// The relay of the output streams, which waits on their readers so that the program never does.
#pragma once

#include <initializer_list>

namespace platform {

/// Hands each descriptor that can keep a write waiting (a pipe, a FIFO, a socket or a terminal, whoever
/// made it) to a relay, a small process of the program's own, and puts in its place a non-blocking pipe to
/// that relay. The program never waits on its reader then, nor does a library that writes into the stream:
/// a write that the pipe cannot take fails at once, and one that waits for the pipe waits on the relay
/// alone. The relay passes on what comes through whole and in order, ignores the signals meant for the
/// program, and ends once every writer has closed its end and the reader has taken the rest, or has taken
/// nothing for ten seconds. So what was written before the program ended, however it ended, reaches the
/// reader. A reader that keeps up gets every line: the relay holds a mebibyte for it, and takes in no more
/// while that is full, so that the program's pipe fills instead. Behind a reader that takes less than a
/// mebibyte a second, or has taken nothing for a second, the oldest lines make room for the newest, each
/// dropped whole, so that the last words of a crash still get into the pipe; a line longer than a mebibyte
/// is dropped whole too, unless the reader has begun it.
///
/// Descriptors on one stream share one pipe, so that their lines keep their order. What the program was
/// given keeps its flags, and `startProgram` hands it on; a file or a device that never keeps a write
/// waiting stays as it is. Where the relay cannot start, the error stream is told so once, and the
/// descriptors stay as they were. A program calls this after `keepStandardStreamsOpen`, first thing,
/// before it starts a thread.
void startRelay(std::initializer_list<int> descriptors);

/// As the program ends by its own choice, waits until the relay has passed on all that the program has
/// written, for as long as the readers go on taking it: once they take nothing for about a second, the rest
/// is left to the relay. So a shell that started the program, or the next program of a pipeline, sees the
/// program's last lines before it goes on.
void finishRelay();

/// What the program was given as `descriptor`: the stream that the relay passes on to, or the descriptor
/// itself where there is no relay in between.
int givenStream(int descriptor);

} // namespace platform
