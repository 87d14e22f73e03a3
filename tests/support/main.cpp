// The start of every test program.
#include <SDL_hints.h>
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // SDL would turn Ctrl+C and SIGTERM into an event that no test reads, and the run would go on. A
    // variable, unlike a hint, outlasts the SDL_Quit at the end of each test.
    setenv(SDL_HINT_NO_SIGNAL_HANDLERS, "1", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
