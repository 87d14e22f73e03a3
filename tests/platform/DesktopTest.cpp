// The window, the mixer and the host, on SDL's drivers that need no device.
#include "app/Desktop.h"

#include "tests/support/Bench.h"

#include <CLI/CLI.hpp>
#include <gmock/gmock.h>

#include <cmath>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;
using enum engine::PointerEvent::Kind;

// Runs the whole desktop program on SDL's dummy and software drivers, then checks the host's own
// functions. The pushing helpers fill SDL's queue as a user's hand would, and the events take
// effect when runFrame or readInput next reads it. The drivers are chosen by environment
// variables, which have to be set before the Desktop object starts SDL. What the game did is read
// from its window, from the shared engine::clock() and engine::audio(), and from SDL itself.
void pushButton(SDL_EventType type, Uint32 device, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button = {type, 0, 0, device, button, type == SDL_MOUSEBUTTONDOWN, 1, 0, 30, 40};
    SDL_PushEvent(&event);
}

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window = {SDL_WINDOWEVENT, 0, 0, static_cast<Uint8>(what), 0, 0, 0, 0, 0};
    SDL_PushEvent(&event);
}

// SDL reads these while it opens its drivers and its renderer, so this must come before the game
// is made. The 1 overrides what the user's environment says.
void useDriversWithoutDevices() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

struct Desktop : testing::Test, test::FreshProcess {
    Desktop() {
        useDriversWithoutDevices();
        desktop.emplace(app::Options{glm::ivec2(320, 180), folder.path()}, 1);
        desktop->runFrame();
    }

    /// Runs frames until nothing is due. The menu settles in some fifty frames, however slow the machine; the
    /// limit only catches an engine that never does.
    testing::AssertionResult settle() {
        for (int frames = 0; frames < 600; ++frames) {
            if (!std::isfinite(desktop->engine().secondsToNextChange()))
                return testing::AssertionSuccess();
            desktop->runFrame();
        }
        return testing::AssertionFailure() << "after 600 frames a change is still due in "
                                           << desktop->engine().secondsToNextChange() << " s";
    }

    // Declared before desktop and so destroyed after it: the game has its data folder until it is
    // gone.
    driver::TemporaryFolder folder;
    // Optional, because it can only be made once the constructor has set the drivers.
    std::optional<app::Desktop> desktop;
};

TEST_F(Desktop, TouchIsOnePressAndReleaseAndThenLeaves) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
    pushButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
    pushButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_RIGHT);
    // Only the left button counts, and a mouse, unlike a finger, stays over the window after its
    // release, so no Leave follows.
    pushButton(SDL_MOUSEBUTTONUP, 0);

    std::vector<engine::PointerEvent::Kind> kinds;
    for (const engine::PointerEvent& event : desktop->window().readInput(0ms))
        kinds.push_back(event.kind);
    EXPECT_THAT(kinds, testing::ElementsAre(Down, Up, Leave, Up));
}

TEST_F(Desktop, WindowThatHasLostItsPictureAsksForAFrame) {
    platform::Window& window = desktop->window();
    EXPECT_FALSE(window.needsDrawing());
    for (const Uint32 type :
         {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_RENDER_DEVICE_RESET}, Uint32{SDL_USEREVENT}}) {
        if (type == SDL_WINDOWEVENT) {
            pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        } else {
            SDL_Event event{type};
            SDL_PushEvent(&event);
        }
        window.readInput(0ms);
        EXPECT_TRUE(window.needsDrawing()) << type;
        window.show(desktop->engine().draw());
        EXPECT_FALSE(window.needsDrawing());
    }
}

// That the press is shown at once is told by the frames, not by the clock: a wait that ends with nothing due
// and no input runs none, and the wait that the press ends runs its frame.
TEST_F(Desktop, IdleGameRunsNoFrameUntilAPressWhichShowsAtOnce) {
    // While something is still due, runFrame would run a frame by itself and the count would prove
    // nothing.
    ASSERT_TRUE(settle());

    const std::uint64_t frame = engine::clock().frame;
    desktop->runFrame();
    EXPECT_EQ(engine::clock().frame, frame);

    pushButton(SDL_MOUSEBUTTONDOWN, 0);
    desktop->runFrame();
    EXPECT_EQ(engine::clock().frame, frame + 1);
}

TEST_F(Desktop, MinimisedGameRunsNoFrameAndCountsNoTime) {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // runFrame does not return while the window is minimised, so a second thread has to restore
    // it.
    const std::jthread user([] {
        // Should the game never read the event, it is restored anyway, and the test fails instead of waiting.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // Waits for the game to take the minimising off the queue; a restore pushed sooner could
        // be read along with it, with no time spent minimised.
        while (SDL_HasEvent(SDL_WINDOWEVENT) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::this_thread::sleep_for(300ms);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    EXPECT_TRUE(desktop->runFrame());
    EXPECT_FALSE(desktop->window().isMinimised());
    // The 300 ms asleep are left out, not handed on as one long step.
    EXPECT_EQ(engine::clock().unscaledDelta, 0);
}

TEST_F(Desktop, StillSpellIsNoTimeForWhatThePressAfterItStarts) {
    ASSERT_TRUE(settle());
    std::this_thread::sleep_for(300ms);
    pushButton(SDL_MOUSEBUTTONDOWN, 0);
    desktop->runFrame();
    // One ordinary step, not the 0.3 s that passed before it, which would make whatever the press
    // starts jump ahead.
    EXPECT_EQ(engine::clock().unscaledDelta, engine::Clock::FRAME);
}

// SDL's own handlers would make of them an event that no test reads, so that Ctrl+C would not end the tests.
TEST_F(Desktop, InterruptAndTerminationStillEndTheTests) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // With no new action given, sigaction only reports the present one. The fixture has
        // started SDL by now, so a handler of its own would show here.
        struct sigaction action {};
        ::sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(Desktop, EveryClipLoadsAndMutingLetsTheMusicPlayOn) {
    for (const char* clip : {"soundtrack", "press_button", "game_over", "matching", "rollover_tile", "win"})
        EXPECT_TRUE(engine::audio().load(std::string("sounds/") + clip)) << clip;
    EXPECT_FALSE(engine::audio().load("sounds/missing"));

    engine::audio().setListenerVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    // The test has not started the music: the game did, and a volume of 0 must not stop it.
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST(DesktopHost, LanguageFollowsTheLocaleVariables) {
    const std::array names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    using Case = std::pair<std::array<const char*, 4>, const char*>;
    // The columns follow names. LC_ALL goes before LC_MESSAGES and LANG: fr_CA beats nl and it_IT.
    // LANGUAGE is a list that goes before them: in ca:de the first entry gives no language, so
    // German is taken, but ca:ja ends as Unknown. Under C or POSIX the list is ignored, while
    // C.UTF-8 lets it count, so de gives Unknown with the one and German with the other.
    for (const auto& [values, language] : {
             Case{{"", "", "", "pt_BR.UTF-8"}, "Portuguese"},
             Case{{"", "", "nl", "it_IT"}, "Dutch"},
             Case{{"", "fr_CA", "nl", "it_IT"}, "French"},
             Case{{"de:en", "", "", "es_ES@euro"}, "German"},
             Case{{"ca:de", "", "", "es_ES"}, "German"},
             Case{{"::pt_BR:fr", "", "", "es_ES"}, "Portuguese"},
             Case{{"ca:ja", "", "", "es_ES"}, "Unknown"},
             Case{{"de", "C", "", "es_ES"}, "Unknown"},
             Case{{"de", "", "POSIX", "es_ES"}, "Unknown"},
             Case{{"de", "C.UTF-8", "", "es_ES"}, "German"},
             Case{{"de", "", "", "C.utf8"}, "German"},
             Case{{"", "", "", "C.UTF-8"}, "Unknown"},
             Case{{"de", "", "", ""}, "Unknown"},
             Case{{"", "", "", "ja_JP"}, "Unknown"},
         }) {
        for (std::size_t i = 0; i < names.size(); ++i)
            setenv(names[i], values[i], 1);
        EXPECT_EQ(platform::DesktopHost().language(), language);
    }
}

// SDL's message window on X does not wrap, so a word that is longer than a line would run off the screen.
TEST(DesktopHost, MessageWindowsLinesFitEvenWithALongPath) {
    // The width counts characters, not bytes: ten é take 20 bytes and fit in 10. A path too long
    // for a line is cut behind a slash where that helps; where the only slash comes first, it is
    // cut after the tenth character.
    for (const auto& [text, lines] : {
             std::pair("", ""),
             {"The last save failed.", "The last\nsave\nfailed."},
             {"in /home/ann/gm/b. ok", "in\n/home/ann/\ngm/b. ok"},
             {"/abcdefghijklmno", "/abcdefghi\njklmno"},
             {"abcdefghijklmnopqrstu", "abcdefghij\nklmnopqrst\nu"},
             {"éééééééééé", "éééééééééé"},
             {"a ééééééééééé", "a\néééééééééé\né"},
         })
        EXPECT_EQ(platform::inMessageLines(text, 10), lines) << text;

    std::string text = "the game is already running with the data folder ";
    while (text.size() < 1225)
        text += "/folder_of_some_length";
    std::string shown = platform::inMessageLines(text);
    for (std::string_view rest = shown; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        EXPECT_LE(line.size(), 64U) << line;
        // The last line may have no newline after it, and removing one more than is left would be
        // undefined.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
    // A break takes the place of a blank or falls inside a word, so blanks and breaks leave both
    // texts before they are compared.
    for (std::string* words : {&shown, &text})
        std::erase_if(*words, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_EQ(shown, text) << "no letter is lost";
}

TEST(DesktopHost, OpensOnlyWebLinks) {
    EXPECT_TRUE(platform::isWebLink("https://example.org/a?b=c&d"));
    EXPECT_TRUE(platform::isWebLink("http://example.org"));
    // A link needs http or https with :// behind it and may hold no blank or line break, even
    // where its start is right.
    for (const char* link : {"", "file:///etc/passwd", "--help", "httpx://a", "https://a b", "https://a\nb"})
        EXPECT_FALSE(platform::isWebLink(link)) << link;
}

TEST(DesktopHost, SaveFolderFollowsTheDesktopsRules) {
    // getenv gives null for an unset variable, from which no string may be made. The copy also
    // keeps the old value while setenv below replaces it.
    const auto valueOf = [](const char* name) {
        return std::string(std::getenv(name) ? std::getenv(name) : "");
    };
    const std::string data = valueOf("XDG_DATA_HOME");
    const std::string home = valueOf("HOME");
    using Case = std::tuple<const char*, const char*, const char*>;
    // A null folder means that an exception naming HOME is expected. A relative path counts as not
    // set: share falls back to the home folder, and a relative HOME beside it leaves nothing to
    // use. With / for the data, HOME is not needed.
    for (const auto& [dataHome, userHome, folder] : {
             Case{"/data", "/home/ann", "/data/brimlow"},
             Case{"", "/home/ann", "/home/ann/.local/share/brimlow"},
             Case{"share", "/home/ann", "/home/ann/.local/share/brimlow"},
             Case{"", "", nullptr},
             Case{"/", "", "/brimlow"},
             Case{"share", "home/ann", nullptr},
         }) {
        setenv("XDG_DATA_HOME", dataHome, 1);
        setenv("HOME", userHome, 1);
        if (folder)
            EXPECT_EQ(platform::defaultDataFolder(), folder);
        else
            EXPECT_THAT(platform::defaultDataFolder,
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("HOME")));
    }
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

// Else the display has no client from the moment a message window closes until the game's window opens.
TEST(DesktopStart, MessageWindowAboutTheSaveComesWhileTheDisplayIsOpen) {
    const test::FreshProcess fresh;
    useDriversWithoutDevices();
    const driver::TemporaryFolder folder;
    // A folder where the file belongs cannot be read as a file, which makes the start report
    // trouble with the save.
    std::filesystem::create_directory(folder.path() / "preferences.json");
    std::vector<bool> displayOpen;
    // Takes the place of the message window and notes whether SDL's video is up at that moment. It
    // is called while Desktop is being made, as no frame runs here.
    const auto show = [&](const std::string&) { displayOpen.push_back(SDL_WasInit(SDL_INIT_VIDEO) != 0); };
    app::Desktop desktop(app::Options{glm::ivec2(320, 180), folder.path()}, 1, show);
    EXPECT_THAT(displayOpen, testing::ElementsAre(true));
}

// Drawn whole, the background of a large window was a triangle too large for SDL's software renderer.
TEST(DesktopStart, LargeWindowIsDrawnWithoutAGpu) {
    const test::FreshProcess fresh;
    useDriversWithoutDevices();
    const driver::TemporaryFolder folder;
    app::Desktop desktop(app::Options{glm::ivec2(1920, 1080), folder.path()}, 1);
    for (int frame = 0; frame < 3; ++frame)
        desktop.runFrame();
    EXPECT_GT(desktop.window().renderer().pictureBytes(), 0);
}

TEST(DesktopHost, WhatEndsTheGameOrLosesProgressIsShownInAWindow) {
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    platform::DesktopHost host(show);
    host.logError("Cannot open the link.");
    host.alert("The last save failed.");

    CLI::App parser;
    std::string program = "brimlow";
    std::array<char*, 1> arguments{program.data()};
    const auto stop = [] { throw std::runtime_error("the game is already running"); };
    // runProgram catches what stop throws, shows it as a sentence with a capital and a full stop,
    // and returns the failure as the exit code.
    EXPECT_EQ(app::runProgram(parser, 1, arguments.data(), stop, show), EXIT_FAILURE);
    EXPECT_THAT(shown, testing::ElementsAre("The last save failed.", "The game is already running."));
}

} // namespace
