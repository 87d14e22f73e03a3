// The start of every test program.
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // SDL would turn Ctrl+C and SIGTERM into an event that no test reads, and the run would go on. The
    // variable of SDL's hint, unlike the hint, outlasts the SDL_Quit at the end of each test; it is spelt out
    // here, where no SDL header may come.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
