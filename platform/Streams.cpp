// The standard streams: opened where a launcher closed them, and passed on by a relay of the program's own
// where a reader could keep a write waiting.
//
// The relay is a process rather than a thread, so that what the program wrote is out of its hands at once:
// an abort, a fatal signal or a sanitizer's report loses none of it. It is started before any thread, and
// lives on system calls and memory of its own, so it shares no lock with the program.
#include "platform/Streams.h"

#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

/// What the relay holds for one stream while its reader is slow.
constexpr std::size_t BACKLOG_BYTES = std::size_t{1} << 20;
/// How long, once every writer has gone, the relay offers the rest to a reader that takes none of it.
constexpr std::int64_t GIVE_UP_MILLISECONDS = 10'000;
/// The longest that one write into a stream may wait, as on a terminal stopped by Ctrl+S, before the relay
/// goes back to take in what the program wrote meanwhile.
constexpr suseconds_t WRITE_MICROSECONDS = 100'000;
/// What the program's end of a pipe to the relay asks to hold, so that a burst fits while the relay is
/// away; the system may allow less.
constexpr int PIPE_BYTES = 1 << 20;
/// Each standard stream on a reader of its own.
constexpr std::size_t MOST_LANES = 3;

/// One stream that the relay passes on: what it takes in from the program's pipe, and what the stream's
/// reader has not taken yet.
struct Lane {
    int from = -1; ///< The reading end of the pipe, until every writer has closed it.
    int to = -1;   ///< The stream as the program was given it, until a write into it fails.
    char* held = nullptr;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool begun = false;    ///< The reader has the start of the line at `begin`.
    bool skipping = false; ///< What comes in belongs to a line whose start was dropped.
};

/// The descriptors that the relay has taken over, with what the program was given as each.
std::vector<std::pair<int, int>>& relayed() {
    static std::vector<std::pair<int, int>> streams;
    return streams;
}

std::int64_t milliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void wakeFromWrite(int /*signal*/) {}

/// Closes every descriptor but those kept, which are sorted.
void closeAllBut(std::span<const int> kept) {
    unsigned first = 0;
    for (const int descriptor : kept) {
        if (static_cast<unsigned>(descriptor) > first)
            ::close_range(first, static_cast<unsigned>(descriptor) - 1, 0);
        first = static_cast<unsigned>(descriptor) + 1;
    }
    ::close_range(first, ~0U, 0);
}

/// Takes in what came from the program. Past the backlog, the oldest lines go, each whole; the rest of a line
/// that the reader has begun stays.
void hold(Lane& lane, const char* text, std::size_t length) {
    if (lane.to < 0)
        return;
    if (lane.skipping) {
        const auto* newline = static_cast<const char*>(std::memchr(text, '\n', length));
        if (!newline)
            return;
        lane.skipping = false;
        length -= static_cast<std::size_t>(newline + 1 - text);
        text = newline + 1;
    }
    char* const held = lane.held;
    const auto lineEndFrom = [&](std::size_t at) {
        const auto* newline = static_cast<const char*>(std::memchr(held + at, '\n', lane.end - at));
        return newline ? static_cast<std::size_t>(newline + 1 - held) : lane.end;
    };
    const std::size_t size = lane.end - lane.begin;
    if (size + length > BACKLOG_BYTES) {
        const std::size_t from = lane.begun ? lineEndFrom(lane.begin) : lane.begin;
        const std::size_t need = size + length - BACKLOG_BYTES;
        const std::size_t to = from + need >= lane.end ? lane.end : lineEndFrom(from + need - 1);
        std::memmove(held + from, held + to, lane.end - to);
        lane.end -= to - from;
    }
    if (lane.end - lane.begin + length > BACKLOG_BYTES) {
        // Only a line of more than the backlog, begun at the reader, is left to drop from.
        lane.skipping = length == 0 || text[length - 1] != '\n';
        return;
    }
    // The buffer holds twice the backlog, so that it moves down only once in a while.
    if (lane.end + length > 2 * BACKLOG_BYTES) {
        std::memmove(held, held + lane.begin, lane.end - lane.begin);
        lane.end -= lane.begin;
        lane.begin = 0;
    }
    std::memcpy(held + lane.end, text, length);
    lane.end += length;
}

/// Reads what waits in the program's pipe, up to a backlog's worth, so that a program that writes without
/// pause still leaves the relay time to pass it on. False once every writer has closed the pipe.
bool takeIn(Lane& lane) {
    std::array<char, std::size_t{16} * PIPE_BUF> buffer{};
    for (std::size_t taken = 0; taken < BACKLOG_BYTES;) {
        const auto got = ::read(lane.from, buffer.data(), buffer.size());
        if (got <= 0)
            return got < 0;
        hold(lane, buffer.data(), static_cast<std::size_t>(got));
        taken += static_cast<std::size_t>(got);
    }
    return true;
}

/// Writes to the stream what it takes of the oldest held lines, as many whole ones as fit into what a pipe
/// takes in one piece, so that a line keeps clear of others' writes into the same stream. True if any went.
bool passOn(Lane& lane) {
    std::size_t length = std::min<std::size_t>(lane.end - lane.begin, PIPE_BUF);
    const char* const text = lane.held + lane.begin;
    if (const void* newline = ::memrchr(text, '\n', length))
        length = static_cast<std::size_t>(static_cast<const char*>(newline) + 1 - text);

    // A stream may say that it is ready and still keep the write waiting, as a stopped terminal does.
    itimerval limit{.it_interval = {}, .it_value = {.tv_sec = 0, .tv_usec = WRITE_MICROSECONDS}};
    ::setitimer(ITIMER_REAL, &limit, nullptr);
    const auto written = ::write(lane.to, text, length);
    limit.it_value = {};
    ::setitimer(ITIMER_REAL, &limit, nullptr);

    if (written > 0) {
        lane.begin += static_cast<std::size_t>(written);
        lane.begun = text[written - 1] != '\n';
        return true;
    }
    if (written < 0 && errno != EINTR && errno != EAGAIN) {
        // The reader has gone: what comes is dropped from now on.
        lane.to = -1;
        lane.begin = lane.end = 0;
    }
    return false;
}

[[noreturn]] void relay(std::span<Lane> lanes) {
    // Nothing here allocates: a thread of the program's may have held the allocator's lock at the fork.
    std::array<int, 2 * MOST_LANES> kept{};
    for (std::size_t index = 0; index < lanes.size(); ++index) {
        kept[2 * index] = lanes[index].from;
        kept[2 * index + 1] = lanes[index].to;
    }
    const std::span sorted(kept.data(), 2 * lanes.size());
    std::ranges::sort(sorted);
    closeAllBut(sorted);

    // The program's signals are none of the relay's: an end of the program ends it once the program's ends
    // of the pipes are closed. Stopping is the terminal's, and left as it is.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGXFSZ})
        std::signal(signal, SIG_IGN);
    struct sigaction wake {};
    wake.sa_handler = wakeFromWrite;
    ::sigaction(SIGALRM, &wake, nullptr);
    sigset_t none{};
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_NAME, "brimlow relay");
    // Nor does it keep the program's folder in use, as one on a disk to be unmounted.
    [[maybe_unused]] const int root = ::chdir("/");

    for (Lane& lane : lanes) {
        void* memory =
            ::mmap(nullptr, 2 * BACKLOG_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            ::_exit(1);
        lane.held = static_cast<char*>(memory);
    }

    std::int64_t lastWord = milliseconds();
    for (;;) {
        std::array<pollfd, 2 * MOST_LANES> waits{};
        std::size_t count = 0;
        bool open = false;
        bool holding = false;
        for (const Lane& lane : lanes) {
            waits[count++] = {.fd = lane.from, .events = POLLIN, .revents = 0};
            const bool waiting = lane.to >= 0 && lane.end > lane.begin;
            waits[count++] = {.fd = waiting ? lane.to : -1, .events = POLLOUT, .revents = 0};
            open |= lane.from >= 0;
            holding |= waiting;
        }
        const std::int64_t left = GIVE_UP_MILLISECONDS - (milliseconds() - lastWord);
        if (!open && (!holding || left <= 0))
            ::_exit(0);
        if (::poll(waits.data(), count, open ? -1 : static_cast<int>(left)) < 0 && errno != EINTR)
            ::_exit(1);

        for (std::size_t index = 0; index < lanes.size(); ++index) {
            Lane& lane = lanes[index];
            if (waits[2 * index].revents != 0 && !takeIn(lane)) {
                ::close(lane.from);
                lane.from = -1;
                lastWord = milliseconds();
            }
            if (waits[2 * index + 1].revents != 0 && passOn(lane))
                lastWord = milliseconds();
        }
    }
}

/// Whether a write into the stream can wait on its reader.
bool canWait(int descriptor, const struct stat& stream) {
    return S_ISFIFO(stream.st_mode) || S_ISSOCK(stream.st_mode) ||
           (S_ISCHR(stream.st_mode) && ::isatty(descriptor) == 1);
}

void tellOnce(const std::string& why) {
    writeLineIfReady(STDERR_FILENO, std::string(program_invocation_short_name) +
                                        ": the output streams are written as they are, with no relay (" +
                                        why + "), so a reader that stops reading may stop the program");
}

} // namespace

void keepStandardStreamsOpen() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Those below are open, so the lowest free number, which a new descriptor takes, is this one.
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

void startRelay(std::initializer_list<int> descriptors) {
    std::array<Lane, MOST_LANES> lanes{};
    std::array<std::pair<dev_t, ino_t>, MOST_LANES> streams{};
    std::array<int, MOST_LANES> writers{};
    std::size_t count = 0;
    // Each descriptor taken over, by the lane that it writes into.
    std::vector<std::pair<int, std::size_t>> takenOver;

    // The ends that the program keeps no longer: the relay's, and its own once they stand in its descriptors.
    const auto closePipeEnds = [&] {
        for (std::size_t index = 0; index < count; ++index) {
            ::close(lanes[index].from);
            ::close(writers[index]);
        }
    };
    for (const int descriptor : descriptors) {
        struct stat stream {};
        if (::fstat(descriptor, &stream) != 0 || !canWait(descriptor, stream))
            continue;
        const std::pair identity{stream.st_dev, stream.st_ino};
        const auto* same = std::find(streams.begin(), streams.begin() + count, identity);
        if (same != streams.begin() + count) {
            takenOver.emplace_back(descriptor, same - streams.begin());
            continue;
        }
        if (count == MOST_LANES)
            continue;
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            tellOnce(std::strerror(errno));
            closePipeEnds();
            return;
        }
        ::fcntl(ends[1], F_SETPIPE_SZ, PIPE_BYTES);
        lanes[count] = {.from = ends[0], .to = descriptor};
        streams[count] = identity;
        writers[count] = ends[1];
        takenOver.emplace_back(descriptor, count++);
    }
    if (count == 0)
        return;

    const int error = startDetached([&] {
        for (std::size_t index = 0; index < count; ++index)
            ::close(writers[index]);
        const pid_t relaying = ::fork();
        if (relaying == 0)
            relay({lanes.data(), count});
        return relaying < 0 ? errno : 0;
    });
    if (error != 0) {
        tellOnce(std::strerror(error));
        closePipeEnds();
        return;
    }
    for (const auto& [descriptor, lane] : takenOver) {
        const int given = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const auto earlier = std::ranges::find(relayed(), descriptor, &std::pair<int, int>::first);
        if (earlier == relayed().end()) {
            relayed().emplace_back(descriptor, given);
        } else {
            ::close(earlier->second);
            earlier->second = given;
        }
        ::dup2(writers[lane], descriptor);
    }
    closePipeEnds();
}

int givenStream(int descriptor) {
    for (const auto& [relayedOne, given] : relayed())
        if (relayedOne == descriptor)
            return given;
    return descriptor;
}

void writeLineIfReady(int descriptor, std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // Where a pipe says that it is ready, it takes PIPE_BUF bytes, and takes them whole, as a non-blocking
    // one does too or else none; so does a file, always. The poll keeps a descriptor that does block, such
    // as one where the relay could not start, from waiting.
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
