#include "tools/benchmark/Probes.h"

#include "app/Desktop.h"
#include "board/CInterface.h"
#include "screens/CMain.h"
#include "services/gameStateManager.h"
#include "tools/benchmark/BareLoop.h"
#include "tools/driver/Driver.h"

#include <unistd.h>

#include <ctime>
#include <fstream>

namespace probes {
namespace {

using Time = std::chrono::steady_clock;

constexpr std::uint32_t SEED = 1;
constexpr int FRAMES = 120;
constexpr float FRAME_SECONDS = 1.f / 60;

double millisecondsSince(Time::time_point start) {
    return std::chrono::duration<double, std::milli>(Time::now() - start).count();
}

template <class Work>
double wallMilliseconds(const Work& work) {
    const Time::time_point start = Time::now();
    work();
    return millisecondsSince(start);
}

/// Of all threads, so that a software rasteriser and the sound mixer count too.
template <class Work>
double cpuMilliseconds(const Work& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
}

double residentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// The sprites of a full board, the background first, as the game draws them.
std::vector<engine::Quad> boardSprites() {
    driver::Driver game({.size = SCREEN, .seed = SEED});
    gameStateManager::tutorialEnabled = false;
    game.startGame("classic");

    std::vector<engine::Quad> quads;
    for (const auto& item : game.engine().draw())
        if (const auto* quad = std::get_if<engine::Quad>(&item); quad && quad->picture)
            quads.push_back(*quad);
    return quads;
}

/// The real game in its window.
struct Session {
    void play(double seconds) {
        for (const Time::time_point start = Time::now(); millisecondsSince(start) < seconds * 1000;)
            desktop.runFrame();
    }

    /// One frame, without the loop's pacing.
    void step() {
        desktop.engine().runFrame(FRAME_SECONDS, {});
        desktop.window().show(desktop.engine().draw());
    }

    void goToChooser() {
        play(1);
        gameStateManager::tutorialEnabled = false;
        CMain::s_oMain->gotoModeMenu();
        play(1);
    }

    void goToBoard() {
        goToChooser();
        CMain::s_oMain->gotoGame("classic", settings::MODE_MEDIUM);
        play(0.5);
    }

    /// Queues a press and a release on the middle of an object.
    static void click(std::string_view path) {
        const engine::Node& node = engine::stage().scene().at(path);
        const glm::ivec2 pixel = engine::Camera::mainProjection().point(node.world().position);
        for (const SDL_EventType type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN;
            event.button.x = pixel.x;
            event.button.y = pixel.y;
            SDL_PushEvent(&event);
        }
    }

    driver::TemporaryFolder folder;
    app::Desktop desktop{{SCREEN, folder.path()}, SEED};
};

/// Shows the board for `FRAMES` frames, once its pictures are loaded, under the given stopwatch.
template <class Stopwatch>
double perBareFrame(const Stopwatch& stopwatch) {
    const auto sprites = boardSprites();
    BareLoop loop;
    loop.show(sprites);
    const auto frames = [&] {
        for (int i = 0; i < FRAMES; ++i)
            loop.show(sprites);
    };
    return stopwatch(frames) / FRAMES;
}

} // namespace

double gameThinking() {
    constexpr double seconds = 10; // Both clocks are running all that time.
    Session session;
    session.goToBoard();
    return cpuMilliseconds([&] { session.play(seconds); }) / seconds;
}

double bareThinking() {
    return perBareFrame([](const auto& work) { return cpuMilliseconds(work); }) / FRAME_SECONDS;
}

double gameFrame() {
    Session session;
    session.goToBoard();
    auto& display = engine::stage().findByTag("Interface")->require<CInterface>();
    const auto frames = [&] {
        for (int i = 0; i < FRAMES; ++i) {
            if (i % 25 == 0) // Often enough that one is always moving.
                display.showBonusScore(240, {0, -1});
            session.step();
        }
    };
    return wallMilliseconds(frames) / FRAMES;
}

double bareFrame() {
    return perBareFrame([](const auto& work) { return wallMilliseconds(work); });
}

double gameLaunch() {
    const Time::time_point start = Time::now();
    Session session;
    session.desktop.runFrame();
    return millisecondsSince(start);
}

double bareLaunch() {
    const engine::Quad background = boardSprites().front();
    const Time::time_point start = Time::now();
    BareLoop loop;
    loop.show({background});
    return millisecondsSince(start);
}

double gameOpening() {
    Session session;
    session.goToChooser();
    Session::click("ModeMenu/Canvas/Pages/page_0/layout_classic");
    return wallMilliseconds([&] {
        while (engine::stage().sceneIndex() != CMain::GAME)
            session.desktop.runFrame();
    });
}

double bareOpening() {
    const engine::Quad background = boardSprites().front();
    BareLoop loop;

    // Like the game, the loop has shown a background before, so its shaders are ready.
    engine::Quad earlier = background;
    earlier.picture = std::make_shared<engine::Picture>(*background.picture);
    loop.show({earlier});
    return wallMilliseconds([&] { loop.show({background}); });
}

double gameMemory() {
    Session session;
    session.goToBoard();
    return residentMegabytes();
}

double bareMemory() {
    const auto sprites = boardSprites();
    BareLoop loop;
    loop.show(sprites);
    return residentMegabytes();
}

double gameGrowth() {
    Session session;
    session.goToBoard();
    const auto afterGames = [&](int games) {
        for (int i = 0; i < games; ++i) {
            CMain::s_oMain->gotoModeMenu();
            session.step();
            CMain::s_oMain->gotoGame("classic", settings::MODE_MEDIUM);
            session.step();
        }
        return residentMegabytes();
    };
    const double settled = afterGames(20);
    return afterGames(200) - settled;
}

double gameResponse() {
    Session session;
    session.goToBoard();
    const std::string tile = "Game/BoardContainer/Board/tile_143";
    Session::click(tile);
    int frames = 0;
    for (; !engine::stage().scene().at(tile + "/selection").isActive(); ++frames)
        session.desktop.runFrame();
    return frames;
}

} // namespace probes
