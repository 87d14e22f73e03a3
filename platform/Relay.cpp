// The relay of the output streams.
//
// The relay is a process rather than a thread, so that what the program wrote is out of its hands at once:
// an abort, a fatal signal or a sanitizer's report loses none of it. It is started before any thread, and
// lives on system calls and memory of its own, so it shares no lock with the program. What it keeps of each
// stream and what it drops is the `Backlog`'s to say; here are the system calls around it.
#include "platform/Relay.h"

#include "platform/Backlog.h"
#include "platform/Process.h"
#include "platform/Streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

/// What the relay holds for one stream while its reader is slow.
constexpr std::size_t BACKLOG_BYTES = std::size_t{1} << 20;
/// The most that the relay takes in, or passes on, of one stream before it looks at the others.
constexpr std::size_t ROUND_BYTES = std::size_t{64} << 10;
/// A reader that has taken nothing for this long while the relay held something for it, or that takes less
/// than a backlog a second once this little while has shown its pace, has fallen behind: from then on the
/// oldest lines make room for the newest, so that the program's pipe has room for its last words. Before
/// that, the relay takes in no more than it holds, and the program's pipe fills, so that a reader that keeps
/// up loses nothing.
constexpr std::int64_t STOPPED_MILLISECONDS = 1'000;
constexpr std::int64_t PACE_MILLISECONDS = 20;
/// How long, once every writer has gone, the relay offers the rest to a reader that takes none of it.
constexpr std::int64_t GIVE_UP_MILLISECONDS = 10'000;
/// The longest that one write into a stream may wait, as on a terminal stopped by Ctrl+S, before the relay
/// goes back to take in what the program wrote meanwhile. The alarm repeats, so that one that comes before
/// the write it was meant for leaves the next to end it.
constexpr suseconds_t WRITE_MICROSECONDS = 100'000;
/// How often, at most, the relay tells a program that waits for its end that its readers are taking it.
constexpr std::int64_t PROGRESS_MILLISECONDS = 100;
/// How long the program waits at its end on readers that take nothing.
constexpr int PATIENCE_MILLISECONDS = 1'000;
/// What the program's end of a pipe to the relay asks to hold, so that a burst fits while the relay is
/// away; the system may allow less.
constexpr int PIPE_BYTES = 1 << 20;
/// Each standard stream on a reader of its own.
constexpr std::size_t MOST_LANES = 3;
/// How the relay shows in a list of processes.
constexpr char NAME[] = "brimlow relay";

/// What the program and the relay say to each other over the socket between them, a byte each.
enum Word : char {
    FINISH = 'f',   ///< The program ends: pass on what it wrote.
    TAKING = 't',   ///< The readers take it, so wait on.
    FINISHED = 'd', ///< All that the program wrote before it asked has gone.
};

/// One stream that the relay passes on.
struct Lane {
    int from = -1; ///< The reading end of the program's pipe, until every writer has closed it.
    int to = -1;   ///< The stream as the program was given it, until a write into it fails.
    std::optional<Backlog> held;
    std::int64_t tookAt = 0;    ///< When the reader last took some, or was first offered what is held.
    std::int64_t heldSince = 0; ///< When the relay last began to hold something for the reader.
    std::uint64_t takenSince = 0;
    std::uint64_t owed = 0; ///< All that came in, once the program has asked to finish.

    bool holding() const { return to >= 0 && !held->empty(); }

    /// When the reader counts as fallen behind, if it takes no more.
    std::int64_t behindAt() const {
        const auto paced = static_cast<std::int64_t>(takenSince * 1000 / BACKLOG_BYTES) + 1;
        return std::min(tookAt + STOPPED_MILLISECONDS, heldSince + std::max(PACE_MILLISECONDS, paced));
    }
    bool behind(std::int64_t now) const { return holding() && now >= behindAt(); }
};

/// What the program keeps of one relay: the socket to it, and the descriptors that it took over, with what
/// the program was given as each.
struct Relayed {
    int control = -1;
    std::vector<std::pair<int, int>> streams;
};

std::vector<Relayed>& relays() {
    static std::vector<Relayed> started;
    return started;
}

std::int64_t milliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void wakeFromWrite(int /*signal*/) {}

/// Reads what waits in the program's pipe, as much as the lane has room for. False once every writer has
/// closed the pipe.
bool takeIn(Lane& lane, bool behind) {
    std::array<char, ROUND_BYTES> buffer{};
    // Behind a reader that has gone, all that comes is dropped.
    const std::size_t room = lane.to < 0 ? buffer.size() : std::min(buffer.size(), lane.held->room(behind));
    const auto got = ::read(lane.from, buffer.data(), room);
    if (got <= 0)
        return got < 0;
    if (lane.to >= 0) {
        if (lane.held->empty()) {
            lane.tookAt = lane.heldSince = milliseconds();
            lane.takenSince = 0;
        }
        lane.held->hold({buffer.data(), static_cast<std::size_t>(got)});
    }
    return true;
}

bool ready(int descriptor) {
    pollfd wait{.fd = descriptor, .events = POLLOUT, .revents = 0};
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLOUT) != 0;
}

/// Writes to the stream what it takes of the oldest held lines, a round's worth at most, and no more once a
/// write has had to wait, in pieces of as many whole lines as a pipe takes in one, so that a line keeps clear
/// of others' writes into the same stream. True if any went.
bool passOn(Lane& lane) {
    // A stream may say that it is ready and still keep the write waiting, as a stopped terminal does.
    itimerval limit{.it_interval = {.tv_sec = 0, .tv_usec = WRITE_MICROSECONDS},
                    .it_value = {.tv_sec = 0, .tv_usec = WRITE_MICROSECONDS}};
    ::setitimer(ITIMER_REAL, &limit, nullptr);
    std::size_t sent = 0;
    while (lane.holding() && sent < ROUND_BYTES && (sent == 0 || ready(lane.to))) {
        const std::string_view piece = lane.held->next(PIPE_BUF);
        const auto written = ::write(lane.to, piece.data(), piece.size());
        if (written > 0) {
            lane.held->taken(static_cast<std::size_t>(written));
            sent += static_cast<std::size_t>(written);
            // A piece that went in part went as far as the reader took it before the alarm: the round ends
            // there, so that a slow reader keeps the relay from the program's pipe and its word for no more
            // than a write's wait.
            if (static_cast<std::size_t>(written) < piece.size())
                break;
        } else {
            // The reader has gone: what comes is dropped from now on.
            if (written < 0 && errno != EINTR && errno != EAGAIN)
                lane.to = -1;
            break;
        }
    }
    limit = {};
    ::setitimer(ITIMER_REAL, &limit, nullptr);
    if (sent > 0)
        lane.tookAt = milliseconds();
    lane.takenSince += sent;
    return sent > 0;
}

void say(int control, Word word) {
    ::send(control, &word, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

/// Whether the readers have all that the program wrote before it asked to finish, or are gone.
bool finished(std::span<const Lane> lanes) {
    return std::ranges::all_of(
        lanes, [](const Lane& lane) { return lane.to < 0 || (lane.held->through() >= lane.owed); });
}

void relay(std::span<Lane> lanes, int control) {
    struct sigaction wake {};
    wake.sa_handler = wakeFromWrite;
    ::sigaction(SIGALRM, &wake, nullptr);

    for (Lane& lane : lanes) {
        void* memory =
            ::mmap(nullptr, 2 * BACKLOG_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            ::_exit(1);
        lane.held.emplace(std::span(static_cast<char*>(memory), 2 * BACKLOG_BYTES));
    }

    std::int64_t lastWord = milliseconds();
    bool finishing = false;
    std::int64_t toldAt = 0;
    bool taking = false;
    for (;;) {
        const std::int64_t now = milliseconds();
        std::array<pollfd, 2 * MOST_LANES + 1> waits{};
        std::array<bool, MOST_LANES> behind{};
        bool open = false;
        bool holding = false;
        int timeout = -1;
        const auto wakeIn = [&](std::int64_t wait) {
            const int clamped = static_cast<int>(std::clamp<std::int64_t>(wait, 0, GIVE_UP_MILLISECONDS));
            timeout = timeout < 0 ? clamped : std::min(timeout, clamped);
        };
        for (std::size_t index = 0; index < lanes.size(); ++index) {
            const Lane& lane = lanes[index];
            behind[index] = lane.behind(now);
            const bool room = lane.to < 0 || lane.held->room(behind[index]) > 0;
            waits[2 * index] = {.fd = room ? lane.from : -1, .events = POLLIN, .revents = 0};
            waits[2 * index + 1] = {.fd = lane.holding() ? lane.to : -1, .events = POLLOUT, .revents = 0};
            // A lane that waits for room looks again once its reader would count as fallen behind.
            if (lane.from >= 0 && !room && !behind[index])
                wakeIn(lane.behindAt() - now);
            open |= lane.from >= 0;
            holding |= lane.holding();
        }
        waits[2 * lanes.size()] = {.fd = control, .events = POLLIN, .revents = 0};
        if (!open) {
            const std::int64_t left = GIVE_UP_MILLISECONDS - (now - lastWord);
            if (!holding || left <= 0)
                ::_exit(0);
            wakeIn(left);
        }
        if (finishing && taking)
            wakeIn(toldAt + PROGRESS_MILLISECONDS - now);
        if (::poll(waits.data(), 2 * lanes.size() + 1, timeout) < 0 && errno != EINTR)
            ::_exit(1);

        for (std::size_t index = 0; index < lanes.size(); ++index) {
            Lane& lane = lanes[index];
            if (waits[2 * index].revents != 0 && !takeIn(lane, behind[index])) {
                ::close(lane.from);
                lane.from = -1;
                lastWord = milliseconds();
            }
            if (waits[2 * index + 1].revents != 0 && passOn(lane)) {
                lastWord = milliseconds();
                taking = true;
            }
        }

        if (waits[2 * lanes.size()].revents != 0) {
            char word = 0;
            if (::read(control, &word, 1) == 1 && word == FINISH) {
                finishing = true;
                for (Lane& lane : lanes) {
                    int waiting = 0;
                    if (lane.from >= 0)
                        ::ioctl(lane.from, FIONREAD, &waiting);
                    lane.owed = lane.held->cameIn() + static_cast<std::uint64_t>(std::max(waiting, 0));
                }
            } else if (word != FINISH) {
                // The program has gone, and waits for nothing.
                ::close(control);
                control = -1;
                finishing = false;
            }
        }
        if (finishing && finished(lanes)) {
            say(control, FINISHED);
            finishing = false;
        } else if (finishing && taking && milliseconds() - toldAt >= PROGRESS_MILLISECONDS) {
            say(control, TAKING);
            toldAt = milliseconds();
            taking = false;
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
        lanes[count].from = ends[0];
        lanes[count].to = descriptor;
        streams[count] = identity;
        writers[count] = ends[1];
        takenOver.emplace_back(descriptor, count++);
    }
    if (count == 0)
        return;

    std::array<int, 2> control{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control.data()) != 0) {
        tellOnce(std::strerror(errno));
        closePipeEnds();
        return;
    }
    std::vector<int> kept{control[1]};
    for (const Lane& lane : std::span(lanes.data(), count))
        kept.insert(kept.end(), {lane.from, lane.to});
    const int error = startCompanion(NAME, kept, [&] { relay({lanes.data(), count}, control[1]); });
    ::close(control[1]);
    if (error != 0) {
        tellOnce(std::strerror(error));
        ::close(control[0]);
        closePipeEnds();
        return;
    }

    Relayed& started = relays().emplace_back();
    started.control = control[0];
    for (const auto& [descriptor, lane] : takenOver) {
        const int given = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        // A descriptor that an earlier relay took over was given as what that relay passes on to.
        for (Relayed& earlier : relays()) {
            const auto same = std::ranges::find(earlier.streams, descriptor, &std::pair<int, int>::first);
            if (same != earlier.streams.end()) {
                ::close(same->second);
                earlier.streams.erase(same);
            }
        }
        started.streams.emplace_back(descriptor, given);
        ::dup2(writers[lane], descriptor);
    }
    closePipeEnds();
}

void finishRelay() {
    std::fflush(nullptr);
    for (Relayed& started : relays()) {
        if (started.control < 0)
            continue;
        const char finish = FINISH;
        bool waiting = ::send(started.control, &finish, 1, MSG_NOSIGNAL) == 1;
        while (waiting) {
            pollfd told{.fd = started.control, .events = POLLIN, .revents = 0};
            const int came = ::poll(&told, 1, PATIENCE_MILLISECONDS);
            if (came < 0 && errno == EINTR)
                continue;
            std::array<char, 64> words{};
            const auto got = came == 1 ? ::read(started.control, words.data(), words.size()) : 0;
            waiting =
                got > 0 && std::find(words.begin(), words.begin() + got, FINISHED) == words.begin() + got;
        }
        ::close(started.control);
        started.control = -1;
    }
}

int givenStream(int descriptor) {
    for (const Relayed& started : relays())
        for (const auto& [relayedOne, given] : started.streams)
            if (relayedOne == descriptor)
                return given;
    return descriptor;
}

} // namespace platform
