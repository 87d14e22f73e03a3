// The start of every test program.
#include "tools/driver/Headless.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// What is told if the test that runs now is stopped, made ready when it starts.
std::array<char, 512> stopped{};

void stopTest(int /*signal*/) {
    [[maybe_unused]] const auto told = ::write(STDERR_FILENO, stopped.data(), std::strlen(stopped.data()));
    ::_exit(EXIT_FAILURE);
}

/// Stops a test that is still going after some minutes, naming it, so that one that never ends is found in
/// minutes and not at the end of the whole run's limit. The longest test takes well under a minute;
/// BRIMLOW_TEST_MINUTES sets another limit, and 0 none, as for a long run of the random player.
class TimeLimit : public testing::EmptyTestEventListener {
public:
    explicit TimeLimit(unsigned minutes) : minutes_(minutes) {}

private:
    void OnTestStart(const testing::TestInfo& test) override {
        std::snprintf(stopped.data(), stopped.size(),
                      "\n%s.%s ran for more than %u minutes, and was stopped\n", test.test_suite_name(),
                      test.name(), minutes_);
        std::signal(SIGALRM, stopTest);
        ::alarm(minutes_ * 60);
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override { ::alarm(0); }

    unsigned minutes_;
};

/// The folder of the program's own in which the test library keeps its files, or empty where it could not be
/// made. Being a `driver::TemporaryFolder`, it goes with the program even where Ctrl+C ends a test.
std::string libraryFolder;

/// What this version of the library names the file in which it captures a stream, as it does around each
/// death test: always in /tmp, whatever TEST_TMPDIR says.
constexpr std::string_view CAPTURED = "/tmp/gtest_captured_stream.";

/// The path in the library's folder for a path of such a file, or else the path itself.
std::string inLibraryFolder(const char* path) {
    const std::string_view given = path;
    if (libraryFolder.empty() || !given.starts_with(CAPTURED))
        return path;
    return libraryFolder + std::string(given.substr(given.find_last_of('/')));
}

} // namespace

// The test programs are linked with these in place of the C library's functions of these names, which are
// the ones that the library uses for its captured streams; what they are given of any other path, they pass
// on unchanged.
extern "C" {
int __real_mkstemp(char* pattern);
FILE* __real_fopen(const char* path, const char* mode);
int __real_remove(const char* path);

int __wrap_mkstemp(char* pattern) {
    std::string moved = inLibraryFolder(pattern);
    const int file = __real_mkstemp(moved.data());
    // The library goes on by the name that it asked for, which now ends as the one made does.
    std::copy(moved.end() - 6, moved.end(), pattern + std::strlen(pattern) - 6);
    return file;
}

FILE* __wrap_fopen(const char* path, const char* mode) {
    return __real_fopen(inLibraryFolder(path).c_str(), mode);
}

int __wrap_remove(const char* path) {
    return __real_remove(inLibraryFolder(path).c_str());
}
}

/// The leaks that the leak checker leaves out, by the library that makes them. SDL reaches the desktop's
/// message bus where a display is named, even for its dummy video, and the bus's library keeps a buffer that
/// nothing frees; everything of ours is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    // SDL would turn Ctrl+C and SIGTERM into an event that no test reads, and the run would go on. The
    // variable of SDL's hint, unlike the hint, outlasts the SDL_Quit at the end of each test; it is spelt out
    // here, where no SDL header may come.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    testing::InitGoogleMock(&argc, argv);
    // Held here, so that a death test's child, which ends without returning from main, leaves it.
    std::optional<driver::TemporaryFolder> folder;
    try {
        folder.emplace();
        libraryFolder = folder->path();
        setenv("TEST_TMPDIR", libraryFolder.c_str(), 1);
    } catch (const std::exception&) {
        // The library keeps its files where it would.
    }
    const char* minutes = std::getenv("BRIMLOW_TEST_MINUTES");
    const unsigned limit = minutes ? static_cast<unsigned>(std::strtoul(minutes, nullptr, 10)) : 5;
    if (limit > 0)
        testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit(limit));
    return RUN_ALL_TESTS();
}
