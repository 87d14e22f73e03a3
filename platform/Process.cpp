// Signals, and the programs that the game starts, which get what it was given rather than its own.
#include "platform/Process.h"

#include "platform/Relay.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

volatile std::sig_atomic_t hangUpCame = 0;

/// Notes the hang-up, and hands it on as SIGTERM to a handler that the window's library has set for that,
/// so that it ends the game as soon as SIGTERM would rather than at the loop's next wake-up.
void noteHangUp(int /*signal*/) {
    hangUpCame = 1;
    struct sigaction terminate {};
    if (::sigaction(SIGTERM, nullptr, &terminate) == 0 && (terminate.sa_flags & SA_SIGINFO) == 0 &&
        terminate.sa_handler != SIG_DFL && terminate.sa_handler != SIG_IGN)
        terminate.sa_handler(SIGTERM);
}

/// The mask, and the signals left to their default, as the program was given them.
struct Given {
    sigset_t mask{};
    sigset_t defaults{};
};

const Given& given() {
    static const Given kept = [] {
        Given signals;
        ::sigprocmask(SIG_BLOCK, nullptr, &signals.mask);
        sigemptyset(&signals.defaults);
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction now {};
            if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
                sigaddset(&signals.defaults, signal);
        }
        return signals;
    }();
    return kept;
}

/// Field `number` of /proc/self/stat, counted from 1, for those past the command's name; 0 if not there.
std::uintptr_t statField(std::string_view stat, int number) {
    // The name is in parentheses, and may hold any of them, or spaces.
    std::size_t at = stat.rfind(')');
    for (int field = 2; field < number && at != std::string_view::npos; ++field)
        at = stat.find(' ', at + 1);
    if (at == std::string_view::npos)
        return 0;
    std::uintptr_t value = 0;
    for (++at; at < stat.size() && stat[at] >= '0' && stat[at] <= '9'; ++at)
        value = value * 10 + static_cast<std::uintptr_t>(stat[at] - '0');
    return value;
}

/// Shows a companion as what it is in a list of processes, to a search of the command lines too, rather than
/// as a second program: it was forked with the program's command line, so that is written over where the
/// system keeps it. Where the command line is shorter than the name, the name runs on into the environment's
/// strings, which a companion no longer reads, and the system then shows the command line up to its first
/// null.
void showAs(const char* name) {
    ::prctl(PR_SET_NAME, name);
    std::array<char, 4096> text{};
    const int file = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    const auto got = ::read(file, text.data(), text.size());
    ::close(file);
    if (got <= 0)
        return;
    const std::string_view stat(text.data(), static_cast<std::size_t>(got));
    const std::uintptr_t start = statField(stat, 48);
    const std::uintptr_t end = statField(stat, 49);
    const std::uintptr_t environmentEnd = statField(stat, 51);
    const std::size_t size = std::strlen(name) + 1;
    if (start == 0 || end < start || environmentEnd < start + size)
        return;
    auto* const line = reinterpret_cast<char*>(start); // NOLINT(performance-no-int-to-ptr)
    std::memcpy(line, name, size);
    if (end > start + size)
        std::memset(line + size, 0, end - start - size);
}

/// The words of a command as the system takes them, ending in a null.
std::vector<char*> argumentsOf(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    return arguments;
}

/// What a program that the game spawns is given: the signal mask and the dispositions that the game was
/// given, rather than its own, and the standard streams that it was given, or none.
struct AsGiven {
    explicit AsGiven(bool withStreams) {
        ::posix_spawn_file_actions_init(&streams);
        ::posix_spawnattr_init(&signals);
        if (withStreams) {
            for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO})
                if (givenStream(descriptor) != descriptor)
                    ::posix_spawn_file_actions_adddup2(&streams, givenStream(descriptor), descriptor);
        } else {
            for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                ::posix_spawn_file_actions_addopen(&streams, descriptor, "/dev/null", O_RDWR, 0);
        }
        ::posix_spawnattr_setflags(&signals, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        ::posix_spawnattr_setsigmask(&signals, &given().mask);
        ::posix_spawnattr_setsigdefault(&signals, &given().defaults);
    }
    AsGiven(const AsGiven&) = delete;
    AsGiven& operator=(const AsGiven&) = delete;
    ~AsGiven() {
        ::posix_spawn_file_actions_destroy(&streams);
        ::posix_spawnattr_destroy(&signals);
    }

    posix_spawn_file_actions_t streams{};
    posix_spawnattr_t signals{};
};

/// The signals that ask the program to end, which `runOwnProgram` notes while it waits.
constexpr std::array ENDING_SIGNALS{SIGTERM, SIGINT, SIGHUP};

/// The pipe into which `runOwnProgram` has a signal that asks the program to end noted, or -1.
volatile std::sig_atomic_t endRequests = -1;

void noteEndRequest(int signal) {
    const int error = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto noted = ::write(endRequests, &number, 1);
    errno = error;
}

} // namespace

void takeSignals(SignalRules rules) {
    given();
    std::signal(SIGXFSZ, SIG_IGN);
    if (rules.brokenPipeFails)
        std::signal(SIGPIPE, SIG_IGN);
    struct sigaction hangUp {};
    if (rules.hangUpQuits && ::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) {
        hangUp = {};
        hangUp.sa_handler = noteHangUp;
        hangUp.sa_flags = SA_RESTART;
        ::sigaction(SIGHUP, &hangUp, nullptr);
    }
}

bool hungUp() {
    return hangUpCame != 0;
}

bool startProgram(const std::vector<std::string>& command) {
    if (command.empty())
        return false;
    // All is made ready before the fork, since a thread of the game's may hold the allocator's lock then.
    const std::vector<char*> arguments = argumentsOf(command);
    const AsGiven inherited(true);
    // A desktop's opener may wait for the browser that it starts, and the game for nothing.
    const int error = startDetached([&] {
        pid_t program = 0;
        return ::posix_spawnp(&program, arguments[0], &inherited.streams, &inherited.signals,
                              arguments.data(), environ);
    });
    return error == 0;
}

bool runOwnProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program_invocation_name};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::vector<char*> words = argumentsOf(command);
    // A reader of the streams would wait for a process that has them, which may outlive the program.
    const AsGiven inherited(false);
    std::array<int, 2> requests{};
    if (::pipe2(requests.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // The handlers of the signals that ask the program to end may only note them for later, as SDL's do, and
    // a wait for the process alone would go on through them. So until the wait is over, they are noted in the
    // pipe, whichever thread takes them, and that ends the wait.
    endRequests = requests[1];
    std::vector<std::pair<int, struct sigaction>> kept;
    for (const int signal : ENDING_SIGNALS) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        struct sigaction note {};
        note.sa_handler = noteEndRequest;
        note.sa_flags = SA_RESTART;
        ::sigaction(signal, &note, nullptr);
        kept.emplace_back(signal, before);
    }

    pid_t program = 0;
    const bool started = ::posix_spawn(&program, "/proc/self/exe", &inherited.streams, &inherited.signals,
                                       words.data(), environ) == 0;
    if (started) {
        // The C library's header of pidfd_open declares it for C alone.
        const auto ended = static_cast<int>(::syscall(SYS_pidfd_open, program, 0));
        // Where the system gives no descriptor for the process's end, the wait is for that alone.
        bool over = ended < 0;
        if (ended >= 0) {
            std::array<pollfd, 2> waits{{{.fd = ended, .events = POLLIN, .revents = 0},
                                         {.fd = requests[0], .events = POLLIN, .revents = 0}}};
            while (::poll(waits.data(), waits.size(), -1) < 0 && errno == EINTR) {
            }
            over = waits[0].revents != 0;
            ::close(ended);
        }
        if (over)
            while (::waitpid(program, nullptr, 0) < 0 && errno == EINTR) {
            }
    }

    for (const auto& [signal, before] : kept)
        ::sigaction(signal, &before, nullptr);
    endRequests = -1;
    std::uint64_t came = 0;
    for (unsigned char signal = 0; ::read(requests[0], &signal, 1) == 1;)
        came |= std::uint64_t{1} << signal;
    ::close(requests[0]);
    ::close(requests[1]);
    // What came meanwhile goes on to what takes it now.
    for (const int signal : ENDING_SIGNALS)
        if ((came >> signal & 1) != 0)
            ::raise(signal);
    return started;
}

int startDetached(const std::function<int()>& start) {
    // The answer comes through a pipe rather than as the exit status, which a program that ignores SIGCHLD,
    // as some launchers leave their children to, never sees: the system reaps the process at once.
    std::array<int, 2> answer{};
    if (::pipe2(answer.data(), O_CLOEXEC) != 0)
        return errno;
    const pid_t between = ::fork();
    if (between < 0) {
        const int error = errno;
        ::close(answer[0]);
        ::close(answer[1]);
        return error;
    }
    if (between == 0) {
        ::close(answer[0]);
        const int error = start();
        [[maybe_unused]] const auto told = ::write(answer[1], &error, sizeof error);
        ::_exit(0);
    }
    ::close(answer[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(answer[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(answer[0]);
    while (::waitpid(between, nullptr, 0) < 0 && errno == EINTR) {
    }
    // A process that ended before it answered has started nothing.
    return got == static_cast<ssize_t>(sizeof error) ? error : ECHILD;
}

int startCompanion(const char* name, std::vector<int> kept, const std::function<void()>& run,
                   Standing standing) {
    std::ranges::sort(kept);
    return startDetached([&] {
        // The session is taken in the process between, which leads no group, and which answers only once the
        // companion is forked into it.
        if (standing == Standing::OnItsOwn && ::setsid() < 0)
            return errno;
        const pid_t companion = ::fork();
        if (companion != 0)
            return companion < 0 ? errno : 0;
        unsigned first = 0;
        for (const int descriptor : kept) {
            if (static_cast<unsigned>(descriptor) > first)
                ::close_range(first, static_cast<unsigned>(descriptor) - 1, 0);
            first = static_cast<unsigned>(descriptor) + 1;
        }
        ::close_range(first, ~0U, 0);
        // An end of the program ends the companion through the descriptors that it shares with it. The
        // signals that stop a process keep their defaults (see Process.h).
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGXFSZ})
            std::signal(signal, SIG_IGN);
        sigset_t none{};
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        showAs(name);
        // Nor does it keep the program's folder in use, as one on a disk to be unmounted.
        [[maybe_unused]] const int root = ::chdir("/");
        run();
        ::_exit(0);
    });
}

} // namespace platform
