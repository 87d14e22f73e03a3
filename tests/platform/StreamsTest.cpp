// The relay of the output streams, on a pipe and a socket whose reader is slow or gone, and on a file; and
// the streams and signals of a program that the game starts.
#include "platform/Streams.h"

#include "platform/Process.h"
#include "platform/Relay.h"
#include "tools/driver/Headless.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool blocks(int descriptor) {
    return (::fcntl(descriptor, F_GETFL) & O_NONBLOCK) == 0;
}

/// A stream with its reader's end and its writer's, and the writer's descriptor as a program given that
/// stream would have it: the same description, which another process would share.
struct Stream {
    explicit Stream(bool socket) {
        std::array<int, 2> ends{};
        const int made = socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) : ::pipe(ends.data());
        if (made != 0)
            throw std::runtime_error("cannot make the stream");
        reader = ends[0];
        writer = ends[1];
        guarded = ::dup(writer);
    }
    Stream(const Stream&) = delete;

    ~Stream() {
        for (const int descriptor : {reader, writer, guarded})
            ::close(descriptor);
    }

    void fill() const {
        ::fcntl(writer, F_SETFL, ::fcntl(writer, F_GETFL) | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(writer, block.data(), block.size()) > 0) {
        }
        ::fcntl(writer, F_SETFL, ::fcntl(writer, F_GETFL) & ~O_NONBLOCK);
    }

    /// What comes to the reader until it ends with `last`. A relay that passes nothing on fails here, at
    /// length, rather than waiting for good.
    std::string read(std::string_view last = "\n") const {
        std::string text;
        std::array<char, 256> buffer{};
        while (!text.ends_with(last)) {
            pollfd waiting{.fd = reader, .events = POLLIN, .revents = 0};
            if (::poll(&waiting, 1, 30'000) != 1)
                break;
            const auto got = ::read(reader, buffer.data(), buffer.size());
            if (got <= 0)
                break;
            text.append(buffer.data(), static_cast<std::size_t>(got));
        }
        return text;
    }

    int reader;
    int writer;
    int guarded;
};

/// A line of a length that changes from one to the next.
std::string lineOf(int number) {
    return "line " + std::to_string(number) + ' ' + std::string(static_cast<std::size_t>(number % 150), 'x') +
           '\n';
}

struct Streams : testing::TestWithParam<bool> {
    Stream stream{GetParam()};
};

TEST_P(Streams, FullOneTakesAWriteAtOnceAndKeepsTheFlagsOfTheSharedDescription) {
    stream.fill();
    platform::startRelay({stream.guarded});
    EXPECT_TRUE(blocks(stream.writer));
    ASSERT_FALSE(blocks(stream.guarded)) << "the writes below would wait for good";

    // As a library's plain write would, past what any pipe holds. A write that waits is ended by the alarm,
    // and the test fails in seconds rather than wait for good.
    EXPECT_EXIT(
        {
            std::signal(SIGALRM, SIG_DFL);
            ::alarm(10);
            const std::string block(4096, 'y');
            for (int times = 0; times < 64; ++times)
                if (::write(stream.guarded, block.data(), block.size()) < 0 && errno != EAGAIN)
                    std::_Exit(1);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "")
        << "a write waited (signal 14) or failed otherwise than as full (1)";
}

TEST_P(Streams, PassesALineOnWhole) {
    platform::startRelay({stream.guarded});
    platform::writeLineIfReady(stream.guarded, "a line");
    EXPECT_EQ(stream.read(), "a line\n");
}

TEST_P(Streams, ReaderThatFallsBehindGetsTheNewestLinesWholeAndInOrder) {
    platform::startRelay({stream.guarded}, std::size_t{1} << 20);
    ASSERT_FALSE(blocks(stream.guarded)) << "the writes below would wait for good";
    // Three times what this relay holds, while the reader takes nothing.
    constexpr int lines = 40'000;
    for (int number = 0; number < lines; ++number) {
        const std::string line = lineOf(number);
        for (std::string_view rest = line; !rest.empty();) {
            const auto written = ::write(stream.guarded, rest.data(), rest.size());
            if (written > 0) {
                rest.remove_prefix(static_cast<std::size_t>(written));
            } else {
                ASSERT_EQ(errno, EAGAIN);
                pollfd ready{.fd = stream.guarded, .events = POLLOUT, .revents = 0};
                ASSERT_EQ(::poll(&ready, 1, 10'000), 1)
                    << "the relay took nothing for ten seconds, at line " << number;
            }
        }
    }
    ::close(stream.guarded);
    stream.guarded = -1;

    const int final = lines - 1;
    std::istringstream text(stream.read(lineOf(final)));
    int last = -1;
    int count = 0;
    for (std::string line; std::getline(text, line); ++count) {
        int number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "line %d", &number), 1) << line;
        ASSERT_GT(number, last) << "out of order";
        ASSERT_EQ(line + '\n', lineOf(number)) << "line " << number << " is cut";
        last = number;
    }
    EXPECT_EQ(last, final);
    EXPECT_LT(count, lines) << "nothing was dropped, so this shows nothing";
}

// A line longer than a pipe takes at once goes whole or not at all, however small the pipe and slow its
// reader, as into the relay's pipe where the system allows it no more than two pages.
TEST(WrittenLine, GoesWholeIntoASmallPipeBehindASlowReader) {
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC), 0);
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    std::string arrived;
    std::thread reader([&] {
        ::fcntl(ends[0], F_SETFL, 0);
        std::array<char, 4096> buffer{};
        for (ssize_t got = 1; got > 0;) {
            got = ::read(ends[0], buffer.data(), buffer.size());
            arrived.append(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    constexpr int lines = 40;
    for (int number = 0; number < lines; ++number)
        platform::writeLineIfReady(ends[1], std::to_string(number) + std::string(10'000, 'x'));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);

    std::istringstream text(arrived);
    int count = 0;
    for (std::string line; std::getline(text, line); ++count)
        ASSERT_EQ(line, std::to_string(std::stoi(line)) + std::string(10'000, 'x')) << "cut, after " << count;
    EXPECT_GT(count, 0);
}

// A socket, as the one to the relay where the pipe cannot grow, says that it is ready only while three
// quarters of it are empty, and takes a write until it is full.
TEST(WrittenLine, GoesIntoASocketThatHasRoomThoughItSaysThatItIsNotReady) {
    std::array<int, 2> ends{};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends.data()), 0);
    const std::string block(100, 'x');
    for (pollfd ready{.fd = ends[1], .events = POLLOUT, .revents = 0}; ::poll(&ready, 1, 0) == 1;)
        ASSERT_GT(::write(ends[1], block.data(), block.size()), 0);
    platform::writeLineIfReady(ends[1], "a line");
    ::close(ends[1]);
    std::string arrived;
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = ::read(ends[0], buffer.data(), buffer.size())) > 0;)
        arrived.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(ends[0]);
    EXPECT_TRUE(arrived.ends_with("xa line\n")) << "the line did not go";
}

// Where the relay has gone, a line goes into the stream as the program was given it, whose reader may take
// a little at a time, always soon enough for the next piece: the line has a second for all of it, not for
// each piece, so that the thread that writes goes on.
TEST(WrittenLine, HasASecondInAllBehindAReaderThatTakesALittleAtATime) {
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    // A page, which a kilobyte every tenth of a second empties in less than a second.
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    std::atomic<bool> written = false;
    std::size_t arrived = 0;
    std::thread reader([&] {
        std::array<char, 1024> buffer{};
        for (;;) {
            if (!written)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto got = ::read(ends[0], buffer.data(), buffer.size());
            if (got <= 0)
                break;
            arrived += static_cast<std::size_t>(got);
        }
    });
    // Sixty thousand bytes at ten kilobytes a second would take six seconds.
    const std::string line(60'000, 'x');
    platform::writeLineIfReady(ends[1], line);
    written = true;
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_LT(arrived, line.size() / 2) << "the line went on for as long as its reader took some";
    EXPECT_GT(arrived, 0U);
}

INSTANTIATE_TEST_SUITE_P(PipeAndSocket, Streams, testing::Bool(),
                         [](const auto& kind) { return kind.param ? "Socket" : "Pipe"; });

// The relay has a lane for each of the three standard streams; a stream past those stays as it was given.
TEST(Relay, TakesNoMoreStreamsThanItHasLanesForAndLeavesTheRestAsTheyAre) {
    std::array<std::unique_ptr<Stream>, 4> streams;
    for (auto& stream : streams)
        stream = std::make_unique<Stream>(false);
    platform::startRelay(
        {streams[0]->guarded, streams[1]->guarded, streams[2]->guarded, streams[3]->guarded});
    for (std::size_t index = 0; index < streams.size(); ++index) {
        EXPECT_EQ(blocks(streams[index]->guarded), index == 3) << "stream " << index;
        platform::writeLineIfReady(streams[index]->guarded, "a line");
        EXPECT_EQ(streams[index]->read(), "a line\n") << "stream " << index;
    }
}

TEST(FileStream, StaysAsItIs) {
    FILE* file = std::tmpfile();
    const int writer = ::fileno(file);
    const int guarded = ::dup(writer);
    ASSERT_EQ(::write(writer, "a", 1), 1);
    platform::startRelay({guarded});
    // A file opened anew would begin writing over it from the start.
    ASSERT_EQ(::write(guarded, "b", 1), 1);
    ASSERT_EQ(::write(writer, "c", 1), 1);
    std::array<char, 4> text{};
    EXPECT_EQ(::pread(writer, text.data(), text.size(), 0), 3);
    EXPECT_STREQ(text.data(), "abc");
    ::close(guarded);
    std::fclose(file);
}

/// The lines that /proc tells of a process, of the kinds asked for.
std::vector<std::string> linesOf(const std::filesystem::path& file, const std::string& kinds) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (kinds.find(line.substr(0, line.find(':'))) != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(StartedProgram, GetsTheStreamsAndSignalsThatTheGameWasGivenAndOutlivesIt) {
    Stream stream(true);
    const std::string given = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(stream.writer));
    // Goes with the test however it ends, as by Ctrl+C while the program sleeps.
    const driver::TemporaryFolder temporary;
    const auto& folder = temporary.path();
    const std::string seen = "'" + (folder / "seen").string() + "'";
    const std::string script = "told=$(cat /proc/$$/fdinfo/1 /proc/$$/fdinfo/2 /proc/$$/status; readlink "
                               "/proc/$$/fd/1 /proc/$$/fd/2); echo \"$told\" > " +
                               seen + "; sleep 0.5; echo outlived";

    // The game, as its main starts it, with stdout and stderr on one stream, and gone before the program
    // writes.
    const pid_t game = ::fork();
    if (game == 0) {
        for (const int signal : {SIGPIPE, SIGXFSZ, SIGHUP})
            std::signal(signal, SIG_DFL);
        ::dup2(stream.writer, STDOUT_FILENO);
        ::dup2(stream.writer, STDERR_FILENO);
        platform::startRelay({STDOUT_FILENO, STDERR_FILENO});
        platform::takeSignals({});
        ::_exit(platform::startProgram({"sh", "-c", script}) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    ASSERT_EQ(status, 0);
    ::close(stream.writer);
    stream.writer = -1;
    EXPECT_EQ(stream.read(), "outlived\n");

    const auto told = linesOf(folder / "seen", "flags SigIgn");
    ASSERT_EQ(told.size(), 3U);
    for (const std::string& flags : {told[0], told[1]})
        EXPECT_EQ(std::stoi(flags.substr(flags.find(':') + 1), nullptr, 8) & O_NONBLOCK, 0) << flags;
    const auto ignored = std::stoull(told[2].substr(told[2].find(':') + 1), nullptr, 16);
    for (const int signal : {SIGPIPE, SIGXFSZ, SIGHUP})
        EXPECT_EQ(ignored >> (signal - 1) & 1, 0U) << "signal " << signal << " stays ignored";

    // Both on the stream that the game was given, not on a pipe of its own.
    std::ifstream in(folder / "seen");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, testing::EndsWith(given + "\n" + given + "\n"));
}

// Some launchers leave SIGCHLD ignored, so that the system reaps the game's children before it can wait.
TEST(StartedProgram, IsToldAsStartedOrNotWhereTheSystemReapsTheChildren) {
    for (const bool ignored : {false, true}) {
        EXPECT_EXIT(
            {
                std::signal(SIGCHLD, ignored ? SIG_IGN : SIG_DFL);
                const bool started = platform::startProgram({"true"});
                const bool missing = platform::startProgram({"brimlow-no-such-program"});
                std::_Exit(started && !missing ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << (ignored ? "ignored" : "as usual");
    }
}

volatile std::sig_atomic_t terminated = 0;

// The window's library ends the game on SIGTERM at once; a hang-up is to do as much, not wait for the loop.
TEST(Signals, HangUpGoesToTheHandlerOfTermination) {
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_DFL);
            platform::takeSignals({});
            std::signal(SIGTERM, [](int) { terminated = 1; });
            std::raise(SIGHUP);
            std::_Exit(platform::hungUp() && terminated == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
