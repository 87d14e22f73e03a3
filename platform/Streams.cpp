// The standard streams, opened where a launcher closed them, and written without waiting on their readers.
#include "platform/Streams.h"

#include "platform/Relay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

/// The longest that the rest of a line that has begun to go may take, in all, however little goes at a time.
/// The relay makes room at once, so a wait as long as this means that it is stuck, or gone and the stream
/// slow, and the line is cut all the same.
constexpr std::chrono::milliseconds REST_WAIT{1'000};

/// Writes the text whole or not at all: none of it where the descriptor takes no write at once, and else
/// all, waiting for room for the rest, or as much as goes within `REST_WAIT` of the first part. False where
/// the descriptor has no reader any more.
bool writeWhole(int descriptor, std::string_view text) {
    using Clock = std::chrono::steady_clock;
    // A descriptor that blocks, as one where the relay could not start, takes as many bytes as a pipe takes
    // whole whenever it says that it is ready, and a file takes all; one that does not block, as the pipe or
    // the socket to the relay, takes what it has room for, and a line that fits goes in one write, clear of
    // others'. That one is tried at once: a socket says that it is ready only while it is three quarters
    // empty, though it takes a write until it is full.
    const bool blocks = (::fcntl(descriptor, F_GETFL) & O_NONBLOCK) == 0;
    std::optional<Clock::time_point> begunAt;
    for (std::string_view rest = text; !rest.empty();) {
        if (blocks || begunAt) {
            const auto left =
                begunAt ? std::chrono::ceil<std::chrono::milliseconds>(*begunAt + REST_WAIT - Clock::now())
                        : std::chrono::milliseconds{0};
            if (begunAt && left.count() <= 0)
                return true;
            pollfd ready{.fd = descriptor, .events = POLLOUT, .revents = 0};
            const int came = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (came < 0 && errno == EINTR)
                continue;
            if (came != 1)
                return true;
            if ((ready.revents & POLLERR) != 0)
                return false;
            if ((ready.revents & POLLOUT) == 0)
                return true;
        }
        const auto written = ::write(descriptor, rest.data(),
                                     blocks ? std::min<std::size_t>(rest.size(), PIPE_BUF) : rest.size());
        if (written < 0 && errno == EPIPE)
            return false;
        if (written > 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
            begunAt = begunAt.value_or(Clock::now());
        } else if (!begunAt) {
            return true;
        }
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
    // The lines of the program's threads, one after the other, so that none goes into the middle of another.
    static std::mutex writing;
    const std::lock_guard one(writing);
    if (writeWhole(descriptor, text) || givenStream(descriptor) == descriptor)
        return;
    // The relay has gone, killed perhaps as a second game: the program's own lines go where it was told to
    // write them, as far as the stream takes them at once.
    static bool told = false;
    if (!told) {
        told = true;
        writeWhole(
            givenStream(STDERR_FILENO),
            std::string(program_invocation_short_name) +
                ": the relay of the output streams has ended, so from now on only the game's own lines "
                "reach them\n");
    }
    writeWhole(givenStream(descriptor), text);
}

} // namespace platform
