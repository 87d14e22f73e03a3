// The relay of the output streams.
//
// The relay is a process rather than a thread, so that what the program wrote is out of its hands at once:
// an abort, a fatal signal or a sanitizer's report loses none of it. It is started before any thread, and
// lives on system calls and memory of its own, so it shares no lock with the program. What it keeps of each
// stream and what it drops is the `Backlog`'s to say; here are the system calls around it.
//
// Each round, the relay first takes in all that waits in the program's pipes, whatever the readers do, so
// that a pipe always has room for a crash's last words; then it passes on as much as each stream takes at
// once; then it hears the program. What it holds is in memory that it maps as it starts, as much as it may
// hold, which the system commits only as a flood fills it, and which is handed back once the reader has the
// flood, or has gone.
#include "platform/Relay.h"

#include "platform/Backlog.h"
#include "platform/Process.h"
#include "platform/Streams.h"

#include <fcntl.h>
#include <linux/sockios.h>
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

/// The most that the relay reads of one pipe at once, and the most that it passes on of one stream before
/// it goes back to the pipes.
constexpr std::size_t ROUND_BYTES = std::size_t{64} << 10;
/// The most that it reads of one pipe before it passes anything on.
constexpr int ROUNDS_IN = 16;
/// When the memory of a flood is handed back: once this much of it has been emptied since it last was, from
/// and to multiples of the grain, which is one of every page size.
constexpr std::size_t GIVE_BACK_BYTES = std::size_t{1} << 20;
constexpr std::size_t GIVE_BACK_GRAIN = std::size_t{64} << 10;
/// How long, once every writer of a stream has gone, the relay offers the rest to a reader that shows that it
/// takes none of it, on a pipe, which tells to the byte what its reader has yet to take.
constexpr std::int64_t GIVE_UP_MILLISECONDS = 10'000;
/// The same on a socket or a terminal, which shows what its reader takes only a piece at a time, and a
/// terminal two pieces at a time: a reader of ten bytes a second shows within this that it takes.
constexpr std::int64_t COARSE_GIVE_UP_MILLISECONDS = 60'000;
/// How often, meanwhile, it looks how much the stream still holds for a reader into which no write goes: a
/// pipe makes room a page at a time, so a slow reader may take for many seconds before one does.
constexpr std::int64_t LOOK_MILLISECONDS = 250;
/// The most that goes into a socket or a terminal in one write. Either shows that its reader has taken some
/// only once it has taken all of a write, a socket in what it says it holds and a terminal in the room that
/// it makes, which it makes only once its reader has taken twice this, or a buffer of its own. So the
/// smaller the pieces, the sooner a slow reader shows that it takes, and the more writes a fast one costs.
constexpr std::size_t SMALL_PIECE_BYTES = 256;
/// The longest that one write into a stream may wait, as on a terminal stopped by Ctrl+S, before the relay
/// goes back to take in what the program wrote meanwhile. The alarm repeats, so that one that comes before
/// the write it was meant for leaves the next to end it.
constexpr suseconds_t WRITE_MICROSECONDS = 100'000;
/// The longest that the program waits at its end for its last lines to reach the readers, in all.
constexpr std::int64_t FINISH_MILLISECONDS = 2'000;
/// What the program's end of a pipe to the relay asks to hold, so that a burst fits while the relay is
/// away; the system may allow less.
constexpr int PIPE_BYTES = 1 << 20;
/// What the program's end of a socket to the relay asks to hold, where the pipe cannot grow. A socket counts
/// some hundreds of bytes more for each write, so this holds about as many short lines as the pipe would;
/// the system may allow less, and a usual one allows a twentieth of it.
constexpr int SOCKET_BYTES = 4 << 20;
/// Each standard stream on a reader of its own.
constexpr std::size_t MOST_LANES = 3;
/// How the relay shows in a list of processes.
constexpr char NAME[] = "brimlow relay";

/// What the program and the relay say to each other over the socket between them, a byte each.
enum Word : char {
    FINISH = 'f',   ///< The program ends: pass on what it wrote.
    FINISHED = 'd', ///< All that the program wrote before it asked has gone.
};

std::int64_t milliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

/// The request that tells how much a stream of that kind holds that its reader has yet to take, or 0 where
/// it tells nothing.
unsigned long unreadRequestFor(const struct stat& stream) {
    if (S_ISFIFO(stream.st_mode))
        return FIONREAD;
    if (S_ISSOCK(stream.st_mode))
        return SIOCOUTQ;
    // A pseudo-terminal tells nothing, but makes room as its reader takes each write.
    return TIOCOUTQ;
}

/// One stream that the relay passes on.
struct Lane {
    int from = -1; ///< The reading end of the program's pipe, until every writer has closed it.
    int to = -1;   ///< The stream as the program was given it, until a write into it fails.
    unsigned long unreadRequest = 0; ///< The request that tells what the stream holds for its reader.
    std::size_t piece = PIPE_BUF;    ///< The most that goes into the stream in one write.
    /// How long, once every writer has gone, the relay waits for a reader that shows nothing taken.
    std::int64_t givesUpAfter = GIVE_UP_MILLISECONDS;
    std::optional<Backlog> held;
    std::int64_t waitingSince = 0; ///< Since the reader last took some, or was offered some anew.
    int unreadSeen = -1;           ///< What the stream held for its reader when the relay last looked.
    std::uint64_t owed = 0;        ///< All that came in, once the program has asked to finish.

    bool programWrites() const { return from >= 0; }
    bool hasToPassOn() const { return to >= 0 && !held->empty(); }

    /// Whether the relay is done with the stream: every writer has gone, and the reader has all that is
    /// held, or has taken nothing for long enough to lose it.
    bool done(std::int64_t now) const {
        return !programWrites() && (!hasToPassOn() || now - waitingSince >= givesUpAfter);
    }

    /// What the stream holds for its reader, or -1 where it does not tell.
    int unreadNow() const {
        int bytes = -1;
        return ::ioctl(to, unreadRequest, &bytes) == 0 ? bytes : -1;
    }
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

void wakeFromWrite(int /*signal*/) {}

/// Reads all that waits in the program's pipe, a few rounds' worth at most. False once every writer has
/// closed the pipe.
bool takeIn(Lane& lane) {
    std::array<char, ROUND_BYTES> buffer{};
    for (int round = 0; round < ROUNDS_IN; ++round) {
        // Behind a reader that has gone, all that comes is dropped.
        const std::size_t room = lane.to < 0 ? buffer.size() : std::min(buffer.size(), lane.held->room());
        if (room == 0)
            return true;
        const auto got = ::read(lane.from, buffer.data(), room);
        if (got <= 0)
            return got < 0;
        if (lane.to >= 0) {
            if (lane.held->empty())
                lane.waitingSince = milliseconds();
            lane.held->hold({buffer.data(), static_cast<std::size_t>(got)});
        }
        if (static_cast<std::size_t>(got) < room)
            return true;
    }
    return true;
}

bool ready(int descriptor) {
    pollfd wait{.fd = descriptor, .events = POLLOUT, .revents = 0};
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLOUT) != 0;
}

/// Writes to the stream what it takes of the oldest held lines, a round's worth at most, and no more once a
/// write has had to wait, in pieces of as many whole lines as fit the lane's piece, which a pipe takes in one
/// write, so that a line keeps clear of others' writes into the same stream.
void passOn(Lane& lane) {
    // A stream may say that it is ready and still keep the write waiting, as a stopped terminal does.
    itimerval limit{.it_interval = {.tv_sec = 0, .tv_usec = WRITE_MICROSECONDS},
                    .it_value = {.tv_sec = 0, .tv_usec = WRITE_MICROSECONDS}};
    ::setitimer(ITIMER_REAL, &limit, nullptr);
    std::size_t sent = 0;
    while (lane.hasToPassOn() && sent < ROUND_BYTES && (sent == 0 || ready(lane.to))) {
        const std::string_view piece = lane.held->next(lane.piece);
        const auto written = ::write(lane.to, piece.data(), piece.size());
        if (written > 0) {
            lane.held->taken(static_cast<std::size_t>(written));
            sent += static_cast<std::size_t>(written);
            // A piece that went in part went as far as the reader took it before the alarm: the round ends
            // there, so that a slow reader keeps the relay from the program's pipes for no more than a
            // write's wait.
            if (static_cast<std::size_t>(written) < piece.size())
                break;
        } else {
            // The reader has gone: what is held is dropped, and what comes from now on.
            if (written < 0 && errno != EINTR && errno != EAGAIN) {
                lane.to = -1;
                lane.held->dropAll();
            }
            break;
        }
    }
    limit = {};
    ::setitimer(ITIMER_REAL, &limit, nullptr);
    if (sent > 0) {
        lane.waitingSince = milliseconds();
        lane.unreadSeen = lane.to >= 0 ? lane.unreadNow() : -1;
    }
}

/// Gives back to the system the memory of the stream that holds nothing, once enough of it has been emptied:
/// by the reader, by the lines dropped to make room, or as the reader went.
void giveBack(Lane& lane) {
    for (const std::span<char> idle : lane.held->idle(GIVE_BACK_GRAIN, GIVE_BACK_BYTES))
        if (!idle.empty())
            ::madvise(idle.data(), idle.size(), MADV_DONTNEED);
}

/// Where no write goes into the stream, looks whether its reader has taken some of what the stream holds
/// all the same: a reader that takes anything is not one that has stopped.
void look(Lane& lane) {
    const int unread = lane.unreadNow();
    if (unread >= 0 && lane.unreadSeen >= 0 && unread < lane.unreadSeen)
        lane.waitingSince = milliseconds();
    lane.unreadSeen = unread;
}

/// How long the relay may sleep before it must look again by itself, in milliseconds, or -1 until
/// something comes. Only a stream whose writers have all gone has a time: its reader's, to be given up.
int wakeIn(std::span<const Lane> lanes, std::int64_t now) {
    std::optional<std::int64_t> at;
    for (const Lane& lane : lanes)
        if (!lane.programWrites() && lane.hasToPassOn())
            at = std::min(
                {at.value_or(INT64_MAX), lane.waitingSince + lane.givesUpAfter, now + LOOK_MILLISECONDS});
    return at ? static_cast<int>(std::clamp<std::int64_t>(*at - now, 0, GIVE_UP_MILLISECONDS)) : -1;
}

/// The exchange with the program, apart from the streams: as it ends, the program asks once to be told when
/// all that it wrote before has gone, and waits for that a while at most.
struct Control {
    int socket = -1;
    bool asked = false;

    /// Hears a word from the program. A read that fails or finds the end means that the program has gone,
    /// and waits for nothing: the only signal that could interrupt it is the alarm of a write, which is off
    /// here, and the socket said that it had something.
    void hear(std::span<Lane> lanes) {
        char word = 0;
        if (::read(socket, &word, 1) != 1) {
            ::close(socket);
            socket = -1;
            asked = false;
            return;
        }
        if (word != FINISH)
            return;
        asked = true;
        for (Lane& lane : lanes) {
            int waiting = 0;
            if (lane.programWrites())
                ::ioctl(lane.from, FIONREAD, &waiting);
            lane.owed = lane.held->cameIn() + static_cast<std::uint64_t>(std::max(waiting, 0));
        }
    }

    /// Tells the program, once it has asked, when its readers have all that it wrote before, or are gone.
    void answer(std::span<const Lane> lanes) {
        const bool through = std::ranges::all_of(
            lanes, [](const Lane& lane) { return lane.to < 0 || lane.held->through() >= lane.owed; });
        if (asked && through) {
            const char word = FINISHED;
            ::send(socket, &word, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
            asked = false;
        }
    }
};

/// The relay's life, in a process of its own. Nothing here allocates: the process was forked from a program
/// whose other threads may hold the allocator's lock. Its memory is mapped, and its state is on the stack.
void relay(std::span<Lane> lanes, int socket, std::size_t holds) {
    struct sigaction wake {};
    wake.sa_handler = wakeFromWrite;
    ::sigaction(SIGALRM, &wake, nullptr);

    for (Lane& lane : lanes) {
        // As much as the system allows, where it limits what a process may map.
        void* memory = MAP_FAILED;
        for (std::size_t bytes = holds; memory == MAP_FAILED && bytes >= GIVE_BACK_BYTES; bytes /= 2) {
            memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (memory != MAP_FAILED)
                lane.held.emplace(std::span(static_cast<char*>(memory), bytes));
        }
        if (memory == MAP_FAILED)
            ::_exit(1);
    }

    Control control{.socket = socket};
    for (;;) {
        const std::int64_t now = milliseconds();
        if (std::ranges::all_of(lanes, [&](const Lane& lane) { return lane.done(now); }))
            ::_exit(0);
        std::array<pollfd, 2 * MOST_LANES + 1> waits{};
        for (std::size_t index = 0; index < lanes.size(); ++index) {
            const Lane& lane = lanes[index];
            const bool room = lane.to < 0 || lane.held->room() > 0;
            waits[2 * index] = {.fd = room ? lane.from : -1, .events = POLLIN, .revents = 0};
            waits[2 * index + 1] = {.fd = lane.hasToPassOn() ? lane.to : -1, .events = POLLOUT, .revents = 0};
        }
        waits[2 * lanes.size()] = {.fd = control.socket, .events = POLLIN, .revents = 0};
        if (::poll(waits.data(), 2 * lanes.size() + 1, wakeIn(lanes, now)) < 0 && errno != EINTR)
            ::_exit(1);

        for (std::size_t index = 0; index < lanes.size(); ++index) {
            Lane& lane = lanes[index];
            if (waits[2 * index].revents != 0 && !takeIn(lane)) {
                ::close(lane.from);
                lane.from = -1;
                lane.waitingSince = milliseconds();
            }
        }
        for (std::size_t index = 0; index < lanes.size(); ++index) {
            Lane& lane = lanes[index];
            if (waits[2 * index + 1].revents != 0)
                passOn(lane);
            else if (!lane.programWrites() && lane.hasToPassOn())
                look(lane);
            giveBack(lane);
        }
        if (waits[2 * lanes.size()].revents != 0)
            control.hear(lanes);
        control.answer(lanes);
    }
}

/// Whether a write into the stream can wait on its reader.
bool canWait(int descriptor, const struct stat& stream) {
    return S_ISFIFO(stream.st_mode) || S_ISSOCK(stream.st_mode) ||
           (S_ISCHR(stream.st_mode) && ::isatty(descriptor) == 1);
}

/// Where the pipe to the relay cannot grow, as once the user's pipes hold all the pages that the system
/// allows them, it keeps two pages, which a burst of a few dozen lines fills while the relay is away. A
/// stream socket, whose buffer is counted apart, takes its place where one can be made: like the pipe, it
/// takes a write of a line whole or not at all, and up to tens of kilobytes rather than four. False where
/// what stands between the program and the relay holds less than was asked for.
bool keepBurstsWherePipeCannotGrow(std::array<int, 2>& ends) {
    if (::fcntl(ends[1], F_SETPIPE_SZ, PIPE_BYTES) >= 0)
        return true;
    std::array<int, 2> socket{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, socket.data()) != 0)
        return false;
    ::setsockopt(socket[1], SOL_SOCKET, SO_SNDBUF, &SOCKET_BYTES, sizeof SOCKET_BYTES);
    ::close(ends[0]);
    ::close(ends[1]);
    ends = socket;
    // The system counts twice what it was asked for, the more for its own bookkeeping.
    int holds = 0;
    socklen_t size = sizeof holds;
    return ::getsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &holds, &size) == 0 && holds >= 2 * SOCKET_BYTES;
}

void tellOnce(const std::string& why) {
    writeLineIfReady(STDERR_FILENO, std::string(program_invocation_short_name) +
                                        ": the output streams are written as they are, with no relay (" +
                                        why + "), so a reader that stops reading may stop the program");
}

} // namespace

void startRelay(std::initializer_list<int> descriptors, std::size_t holds) {
    std::array<Lane, MOST_LANES> lanes{};
    std::array<std::pair<dev_t, ino_t>, MOST_LANES> streams{};
    std::array<int, MOST_LANES> writers{};
    std::size_t count = 0;
    // Each descriptor taken over, by the lane that it writes into.
    std::vector<std::pair<int, std::size_t>> takenOver;
    // Whether the system allows less room on the way to the relay than it is asked for.
    bool cramped = false;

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
        cramped = !keepBurstsWherePipeCannotGrow(ends) || cramped;
        lanes[count].from = ends[0];
        lanes[count].to = descriptor;
        lanes[count].unreadRequest = unreadRequestFor(stream);
        lanes[count].piece = S_ISFIFO(stream.st_mode) ? PIPE_BUF : SMALL_PIECE_BYTES;
        lanes[count].givesUpAfter =
            S_ISFIFO(stream.st_mode) ? GIVE_UP_MILLISECONDS : COARSE_GIVE_UP_MILLISECONDS;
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
    const int error = startCompanion(NAME, kept, [&] { relay({lanes.data(), count}, control[1], holds); });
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
    // stdio would write its output in blocks, which the pipe may take in part, so cutting a line at the
    // edge and losing the rest: a line at a time, in writes that the pipe takes whole or not at all.
    if (givenStream(STDOUT_FILENO) != STDOUT_FILENO) {
        static std::array<char, PIPE_BUF> line{};
        std::setvbuf(stdout, line.data(), _IOLBF, line.size());
    }
    if (cramped)
        writeLineIfReady(STDERR_FILENO,
                         std::string(program_invocation_short_name) +
                             ": the system gives the output streams less room on their way to the relay than "
                             "asked for (as once this user's pipes hold all the pages that "
                             "fs.pipe-user-pages-soft allows), so a burst of lines may lose some");
}

void finishRelay() {
    std::fflush(nullptr);
    const std::int64_t until = milliseconds() + FINISH_MILLISECONDS;
    for (Relayed& started : relays()) {
        if (started.control < 0)
            continue;
        const char finish = FINISH;
        bool waiting = ::send(started.control, &finish, 1, MSG_NOSIGNAL) == 1;
        while (waiting) {
            const std::int64_t left = until - milliseconds();
            if (left <= 0)
                break;
            pollfd told{.fd = started.control, .events = POLLIN, .revents = 0};
            const int came = ::poll(&told, 1, static_cast<int>(left));
            if (came < 0 && errno == EINTR)
                continue;
            char word = 0;
            waiting = came == 1 && ::read(started.control, &word, 1) == 1 && word != FINISHED;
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
