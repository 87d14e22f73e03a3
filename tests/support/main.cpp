// The start of every test program.
#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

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
    const char* minutes = std::getenv("BRIMLOW_TEST_MINUTES");
    const unsigned limit = minutes ? static_cast<unsigned>(std::strtoul(minutes, nullptr, 10)) : 5;
    if (limit > 0)
        testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit(limit));
    return RUN_ALL_TESTS();
}
