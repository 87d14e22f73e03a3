// The sweeper of the folders that a program leaves where it ends without removing them.
//
// A destructor is not reached where a signal ends the program, as Ctrl+C, SIGTERM, a hang-up or SIGKILL do,
// nor where it crashes; and removing a tree is no work for a signal handler. So the first folder starts a
// sweeper, a companion of the program's, which is told of each folder as it is made and as it is removed,
// over a connection that only the program and the processes that it forks hold. Once the last of them has
// closed its end, however that came, the sweeper becomes rm for the folders still there. It is in a session
// of its own, so as to outlive a signal to the program's whole group, and ignores the signals that a
// terminal sends. The program's own signals stay as they were.
#include "platform/Sweeper.h"

#include "platform/Process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

/// The most folders that the sweeper keeps at once, and the most bytes of the path of one, with its end.
constexpr std::size_t MOST_FOLDERS = 256;
constexpr std::size_t LONGEST = 4096;

/// Keeps the folders that it is told of until the program and all it forked have closed their ends of
/// `from`, and then becomes rm to remove those left. A message is '+' or '-' and an absolute path.
void sweep(int from) {
    // Whatever rm may say goes nowhere, rather than into a stream that the program was given.
    for (int opened = 0; opened >= 0 && opened < STDERR_FILENO;)
        opened = ::open("/dev/null", O_RDWR);

    void* memory =
        ::mmap(nullptr, MOST_FOLDERS * LONGEST, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        ::_exit(1);
    auto* folders = static_cast<std::array<char, LONGEST>*>(memory);
    std::array<char, LONGEST + 1> message{};
    for (;;) {
        const ssize_t got = ::recv(from, message.data(), LONGEST, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        message[static_cast<std::size_t>(got)] = '\0';
        const char* path = message.data() + 1;
        // A '+' takes a free place, a '-' frees the place of that folder. Where all the places are taken,
        // the folder is not kept, and nobody is told: it goes with its object alone.
        for (std::size_t index = 0; index < MOST_FOLDERS; ++index) {
            char* const kept = folders[index].data();
            if (message[0] == '+' ? kept[0] == '\0' : std::strcmp(kept, path) == 0) {
                std::strcpy(kept, message[0] == '+' ? path : "");
                break;
            }
        }
    }

    std::array<char*, MOST_FOLDERS + 4> command{};
    std::size_t count = 0;
    for (const char* word : {"rm", "-rf", "--"})
        command[count++] = const_cast<char*>(word);
    for (std::size_t index = 0; index < MOST_FOLDERS; ++index)
        if (folders[index][0] != '\0')
            command[count++] = folders[index].data();
    // With no environment, whose first strings may hold the sweeper's name.
    std::array<char*, 1> none{};
    if (count > 3)
        ::execve("/bin/rm", command.data(), none.data());
    ::_exit(0);
}

/// The program's end of the connection to the sweeper, started with the first call; -1 where it could not
/// start, and the folders go only with the program.
int sweeper() {
    static const int connection = [] {
        std::array<int, 2> ends{};
        // Each message whole, and no SIGPIPE for one to a sweeper that has gone.
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0)
            return -1;
        const int error = startCompanion(
            "brimlow sweeper", {ends[0]}, [&] { sweep(ends[0]); }, Standing::OnItsOwn);
        ::close(ends[0]);
        if (error == 0)
            return ends[1];
        ::close(ends[1]);
        return -1;
    }();
    return connection;
}

void tell(char change, const std::filesystem::path& folder) {
    const std::string message = change + folder.string();
    // A path of LONGEST - 1 bytes or more does not fit beside its change and its end, and is not told.
    if (const int to = sweeper(); to >= 0 && message.size() < LONGEST)
        ::send(to, message.data(), message.size(), MSG_NOSIGNAL);
}

} // namespace

std::filesystem::path makeSweptFolder(std::string pattern) {
    // Started first, so that only a moment lies between the folder and the word of it, and in that moment
    // the signals that a terminal sends wait.
    sweeper();
    sigset_t ending{};
    sigset_t was{};
    sigemptyset(&ending);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &was);
    const bool made = ::mkdtemp(pattern.data()) != nullptr;
    const int error = errno;
    if (made)
        tell('+', pattern);
    ::pthread_sigmask(SIG_SETMASK, &was, nullptr);
    errno = error;
    return made ? std::filesystem::path(pattern) : std::filesystem::path();
}

void sweptAlready(const std::filesystem::path& folder) {
    tell('-', folder);
}

} // namespace platform
