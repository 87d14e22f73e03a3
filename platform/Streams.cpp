#include "platform/Streams.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

/// A socket that the program writes into through a pipe of its own, whose other end a thread reads.
struct Forward {
    int pipe;
    int socket;
};

/// All the forwards, under one lock, which the thread of each and the end of the process take in turn.
struct Forwarding {
    std::mutex mutex;
    std::list<Forward> forwards;
};

Forwarding& forwarding() {
    // Never destroyed, since the threads run until the process ends.
    static auto* const all = new Forwarding;
    return *all;
}

// Passes on what waits in the pipe, as far as the socket takes it at once, and drops the rest. False once
// every writer has closed the pipe.
bool passOn(const Forward& forward) {
    std::array<char, PIPE_BUF> buffer{};
    for (;;) {
        const auto got = ::read(forward.pipe, buffer.data(), buffer.size());
        if (got <= 0)
            return got < 0;
        // Per call, with no flag of the socket changed.
        ::send(forward.socket, buffer.data(), static_cast<std::size_t>(got), MSG_DONTWAIT | MSG_NOSIGNAL);
    }
}

void* passOnUntilClosed(void* pointer) {
    Forward& forward = *static_cast<Forward*>(pointer);
    Forwarding& all = forwarding();
    for (bool open = true; open;) {
        pollfd waiting{.fd = forward.pipe, .events = POLLIN, .revents = 0};
        ::poll(&waiting, 1, -1);
        const std::scoped_lock lock(all.mutex);
        open = passOn(forward);
        if (!open) {
            ::close(forward.pipe);
            ::close(forward.socket);
            forward.pipe = -1;
        }
    }
    return nullptr;
}

// What was written just before the end, such as the reason a program stops, has not been passed on yet.
void passOnTheRest() {
    Forwarding& all = forwarding();
    const std::scoped_lock lock(all.mutex);
    for (const Forward& forward : all.forwards)
        if (forward.pipe >= 0)
            passOn(forward);
}

// Puts a pipe in place of the socket's descriptor, and starts the thread that passes it on. Both ends are
// the pipe's own and non-blocking: a writer never waits, and the thread waits only in its poll.
void forwardThroughPipe(int descriptor) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    Forwarding& all = forwarding();
    Forward* forward = nullptr;
    {
        const std::scoped_lock lock(all.mutex);
        all.forwards.push_back({.pipe = ends[0], .socket = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0)});
        forward = &all.forwards.back();
    }
    [[maybe_unused]] static const int atExit = std::atexit(passOnTheRest);

    // The thread takes no signal: those are for the program to handle.
    sigset_t every{};
    sigset_t before{};
    sigfillset(&every);
    ::pthread_sigmask(SIG_SETMASK, &every, &before);
    pthread_t thread{};
    const bool started =
        forward->socket >= 0 && ::pthread_create(&thread, nullptr, passOnUntilClosed, forward) == 0;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (started) {
        ::pthread_detach(thread);
        ::dup2(ends[1], descriptor);
    } else {
        // Then the socket stays, as it was.
        const std::scoped_lock lock(all.mutex);
        ::close(forward->socket);
        ::close(ends[0]);
        all.forwards.pop_back();
    }
    ::close(ends[1]);
}

} // namespace

void keepStandardStreamsOpen() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Those below are open, so the lowest free number, which a new descriptor takes, is this one.
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

void keepWritesFromBlocking(std::initializer_list<int> descriptors) {
    // The sockets given a pipe, by the descriptor that writes into it, so that two streams into one socket,
    // as a journal's, share one pipe and keep their order.
    std::map<std::pair<dev_t, ino_t>, int> forwarded;
    for (const int descriptor : descriptors) {
        struct stat stream {};
        if (::fstat(descriptor, &stream) != 0 || S_ISREG(stream.st_mode))
            continue;
        if (S_ISSOCK(stream.st_mode)) {
            const auto [earlier, first] = forwarded.try_emplace({stream.st_dev, stream.st_ino}, descriptor);
            if (first)
                forwardThroughPipe(descriptor);
            else
                ::dup2(earlier->second, descriptor);
            continue;
        }
        // A pipe whose reader has gone cannot be opened so, and needs nothing: a write into it fails at once.
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const int opened = ::open(link.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (opened >= 0) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}

void writeLineIfReady(int descriptor, std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // Where a pipe says that it is ready, it takes PIPE_BUF bytes, and takes them whole, as a non-blocking
    // one does too or else none; so does a file, always. The poll keeps a descriptor that does block, such
    // as one that `keepWritesFromBlocking` was not given, from waiting.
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
