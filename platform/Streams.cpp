#include "platform/Streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace platform {

void keepStandardStreamsOpen() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Those below are open, so the lowest free number, which a new descriptor takes, is this one.
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

void writeLineIfReady(int descriptor, std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // Where a pipe says that it is ready, it takes PIPE_BUF bytes without blocking; so does a file, always.
    // Setting the descriptor non-blocking instead would change it for every process that shares it.
    for (std::string_view rest = text; !rest.empty();) {
        pollfd ready{.fd = descriptor, .events = POLLOUT, .revents = 0};
        if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)
            return;
        const auto written = ::write(descriptor, rest.data(), std::min<std::size_t>(rest.size(), PIPE_BUF));
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace platform
