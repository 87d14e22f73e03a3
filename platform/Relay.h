// The relay of the output streams, which waits on their readers so that the program never does.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace platform {

/// What the relay holds for the reader of each stream: enough for a flood of tens of megabytes. The memory
/// that a stream takes comes to what is held for it and a mebibyte or so more: the system commits it as a
/// flood fills it, and takes it back as the reader takes the flood, or all at once if the reader goes.
inline constexpr std::size_t RELAY_HOLDS = std::size_t{64} << 20;

/// Hands each descriptor that can keep a write waiting (a pipe, a FIFO, a socket or a terminal, whoever made
/// it) to a relay, a small process of the program's own, and puts in its place a non-blocking pipe to that
/// relay, or a socket where the system lets the pipe grow no further. The program never waits on its reader
/// then, nor does a library that writes into the stream: the relay takes in all that comes as fast as it
/// comes, whatever the reader does, so that the pipe has room for a crash's last words, and a write that the
/// pipe cannot take all the same fails at once. What the program writes arrives in order, and a line that
/// fits a pipe's atomic write, as each of stdio's lines then does, whole or not at all. The relay ignores the
/// signals meant for the program, and ends once every writer has closed its end and the reader has taken the
/// rest, or has taken nothing for ten seconds, a minute on a socket or a terminal: a reader counts as taking
/// while what the stream holds for it goes down, however little a write finds room for. So what was written
/// before the program ended, however it ended, reaches the reader. A reader gets every line unless it falls
/// `holds` bytes behind: then the oldest lines make room for the newest, each dropped whole, and a line
/// longer than that is dropped whole too, unless the reader has begun it.
///
/// Descriptors on one stream share one pipe, so that their lines keep their order. What the program was
/// given keeps its flags, and `startProgram` hands it on; a file or a device that never keeps a write
/// waiting stays as it is. Where the relay cannot start, the error stream is told so once, and the
/// descriptors stay as they were. A program calls this after `keepStandardStreamsOpen`, first thing,
/// before it starts a thread.
void startRelay(std::initializer_list<int> descriptors, std::size_t holds = RELAY_HOLDS);

/// As the program ends by its own choice, waits until the relay has passed on all that the program has
/// written, two seconds at most in all, however the readers pace: the rest is left to the relay, which goes
/// on passing it. So a shell that started the program, or the next program of a pipeline, sees the
/// program's last lines before it goes on, wherever the reader takes them in that time; and a launcher sees
/// the program end soon after its window closed.
void finishRelay();

/// What the program was given as `descriptor`: the stream that the relay passes on to, or the descriptor
/// itself where there is no relay in between.
int givenStream(int descriptor);

} // namespace platform
