// The standard streams, opened where a launcher closed them, and written without waiting on their readers.
#include "platform/Streams.h"

#include "platform/Relay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace platform {
namespace {

/// Writes what the descriptor takes at once of the text, in pieces that a pipe takes whole. False where
/// the descriptor has no reader any more.
bool writeIfReady(int descriptor, std::string_view text) {
    // Where a pipe says that it is ready, it takes PIPE_BUF bytes, and takes them whole, as a non-blocking
    // one does too or else none; so does a file, always. The poll keeps a descriptor that does block, such
    // as one where the relay could not start, from waiting.
    for (std::string_view rest = text; !rest.empty();) {
        pollfd ready{.fd = descriptor, .events = POLLOUT, .revents = 0};
        if (::poll(&ready, 1, 0) != 1)
            return true;
        if ((ready.revents & POLLERR) != 0)
            return false;
        if ((ready.revents & POLLOUT) == 0)
            return true;
        const auto written = ::write(descriptor, rest.data(), std::min<std::size_t>(rest.size(), PIPE_BUF));
        if (written <= 0)
            return written == 0 || errno != EPIPE;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void keepStandardStreamsOpen() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Those below are open, so the lowest free number, which a new descriptor takes, is this one.
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

void writeLineIfReady(int descriptor, std::string_view line) {
    const std::string text = std::string(line) + '\n';
    if (writeIfReady(descriptor, text) || givenStream(descriptor) == descriptor)
        return;
    // The relay has gone, killed perhaps as a second game: the program's own lines go where it was told to
    // write them, as far as the stream takes them at once.
    static bool told = false;
    if (!told) {
        told = true;
        writeIfReady(
            givenStream(STDERR_FILENO),
            std::string(program_invocation_short_name) +
                ": the relay of the output streams has ended, so from now on only the game's own lines "
                "reach them\n");
    }
    writeIfReady(givenStream(descriptor), text);
}

} // namespace platform
