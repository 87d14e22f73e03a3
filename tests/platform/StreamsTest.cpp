// The guard of the output streams, on a pipe and a socket that nobody reads, and on a file.
#include "platform/Streams.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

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

    /// What comes to the reader up to the first newline. A guard that passes nothing on fails here, at
    /// length, rather than waiting for good.
    std::string readLine() const {
        std::string text;
        std::array<char, 256> buffer{};
        while (!text.ends_with('\n')) {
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

struct Streams : testing::TestWithParam<bool> {
    Stream stream{GetParam()};
};

TEST_P(Streams, FullOneTakesAWriteAtOnceAndKeepsTheFlagsOfTheSharedDescription) {
    stream.fill();
    platform::keepWritesFromBlocking({stream.guarded});
    EXPECT_TRUE(blocks(stream.writer));
    ASSERT_FALSE(blocks(stream.guarded)) << "the writes below would wait for good";

    // As a library's plain write would, past what any pipe holds.
    const std::string block(4096, 'y');
    for (int times = 0; times < 64; ++times) {
        if (::write(stream.guarded, block.data(), block.size()) < 0) {
            EXPECT_EQ(errno, EAGAIN);
        }
    }
}

TEST_P(Streams, PassesALineOnWhole) {
    platform::keepWritesFromBlocking({stream.guarded});
    platform::writeLineIfReady(stream.guarded, "a line");
    EXPECT_EQ(stream.readLine(), "a line\n");
}

INSTANTIATE_TEST_SUITE_P(PipeAndSocket, Streams, testing::Bool(),
                         [](const auto& kind) { return kind.param ? "Socket" : "Pipe"; });

TEST(FileStream, StaysAsItIs) {
    FILE* file = std::tmpfile();
    const int writer = ::fileno(file);
    const int guarded = ::dup(writer);
    ASSERT_EQ(::write(writer, "a", 1), 1);
    platform::keepWritesFromBlocking({guarded});
    // A file opened anew would begin writing over it from the start.
    ASSERT_EQ(::write(guarded, "b", 1), 1);
    ASSERT_EQ(::write(writer, "c", 1), 1);
    std::array<char, 4> text{};
    EXPECT_EQ(::pread(writer, text.data(), text.size(), 0), 3);
    EXPECT_STREQ(text.data(), "abc");
    ::close(guarded);
    std::fclose(file);
}

} // namespace
