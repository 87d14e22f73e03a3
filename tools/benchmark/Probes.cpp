#include "tools/benchmark/Probes.h"

#include "app/Desktop.h"
#include "board/CInterface.h"
#include "platform/Backlog.h"
#include "platform/Relay.h"
#include "screens/CMain.h"
#include "services/gameStateManager.h"
#include "tools/benchmark/BareLoop.h"
#include "tools/driver/Driver.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace probes {
namespace {

using Time = std::chrono::steady_clock;

constexpr std::uint32_t SEED = 1;
constexpr int FRAMES = 120;
constexpr float FRAME_SECONDS = 1.f / 60;

/// Long enough for the game to let go of the halvings of its pictures that the board does not draw.
constexpr double SETTLING_SECONDS = 3;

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

/// Writes all of `bytes`, or ends the process.
void send(int pipe, const void* bytes, std::size_t count) {
    if (write(pipe, bytes, count) != static_cast<ssize_t>(count))
        _exit(EXIT_FAILURE);
}

/// Reads all of `count` bytes; false at the end of the pipe.
bool receive(int pipe, void* bytes, std::size_t count) {
    for (auto* at = static_cast<char*>(bytes); count > 0;) {
        const ssize_t got = read(pipe, at, count);
        if (got <= 0)
            return false;
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

/// What the game shows at a place that `reach` takes it to from the main menu: its pictures, the background
/// first, with the rectangles that the game draws them in. A game of its own process finds them, so that
/// nothing of it stays in this one.
std::vector<BareSprite> spritesOf(void (*reach)(driver::Driver&)) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0)
        throw std::runtime_error("cannot make a pipe");
    if (fork() == 0) {
        close(ends[0]);
        driver::Driver game({.size = SCREEN, .seed = SEED});
        gameStateManager::tutorialEnabled = false;
        reach(game);
        for (const auto& item : game.engine().draw())
            if (const auto* quad = std::get_if<engine::Quad>(&item); quad && quad->picture) {
                const std::string& file = quad->picture->file;
                const std::size_t length = file.size();
                send(ends[1], &length, sizeof length);
                send(ends[1], file.data(), length);
                send(ends[1], &quad->source, sizeof quad->source);
                send(ends[1], &quad->target, sizeof quad->target);
                const auto halvings = static_cast<int>(platform::TextureCache::levelFor(quad->shrink));
                send(ends[1], &halvings, sizeof halvings);
            }
        _exit(EXIT_SUCCESS);
    }
    close(ends[1]);
    std::vector<BareSprite> sprites;
    for (std::size_t length = 0; receive(ends[0], &length, sizeof length);) {
        BareSprite& sprite = sprites.emplace_back();
        sprite.file.resize(length);
        if (!receive(ends[0], sprite.file.data(), length) ||
            !receive(ends[0], &sprite.source, sizeof sprite.source) ||
            !receive(ends[0], &sprite.target, sizeof sprite.target) ||
            !receive(ends[0], &sprite.halvings, sizeof sprite.halvings))
            throw std::runtime_error("the board's pictures came in broken");
    }
    close(ends[0]);
    wait(nullptr);
    if (sprites.empty())
        throw std::runtime_error("the game showed no pictures");
    return sprites;
}

std::vector<BareSprite> menuSprites() {
    // By then the menu's entrance is over.
    return spritesOf([](driver::Driver& game) { game.wait(SETTLING_SECONDS); });
}

std::vector<BareSprite> chooserSprites() {
    return spritesOf([](driver::Driver& game) {
        CMain::s_oMain->gotoModeMenu();
        game.wait(SETTLING_SECONDS);
    });
}

std::vector<BareSprite> boardSprites() {
    return spritesOf([](driver::Driver& game) { game.startGame("classic"); });
}

/// The most resident megabytes that the process has had.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    throw std::runtime_error("the system does not say the process's peak memory");
}

/// The real game in its window.
struct Session {
    void play(double seconds) {
        for (const Time::time_point start = Time::now(); millisecondsSince(start) < seconds * 1000;)
            desktop.runFrame();
    }

    /// Runs the loop until the scene is shown.
    void playUntil(CMain::Scene scene) {
        while (engine::stage().sceneIndex() != scene)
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

    void settleOnBoard() {
        goToBoard();
        play(SETTLING_SECONDS);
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

/// Notes how late a wait of `seconds` is over, from the frame after it is started.
engine::Routine noteLateness(double seconds, std::optional<double>* late) {
    co_await engine::NEXT_FRAME;
    const Time::time_point start = Time::now();
    co_await engine::Wait{static_cast<float>(seconds)};
    *late = millisecondsSince(start) - seconds * 1000;
}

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

/// The resident megabytes of a bare loop that has shown these sprites.
double residentHolding(const std::vector<BareSprite>& sprites) {
    BareLoop loop;
    loop.show(sprites);
    return residentMegabytes();
}

/// What the game spends idling at a full board.
struct Idling {
    double cpu = 0;      ///< Milliseconds of CPU.
    double frames = 0;   ///< Drawn meanwhile.
    double seconds = 10; ///< Both clocks are running all that time.
};

Idling idle() {
    Idling idling;
    Session session;
    session.goToBoard();
    const std::uint64_t first = session.desktop.engine().clock.frame;
    idling.cpu = cpuMilliseconds([&] { session.play(idling.seconds); });
    idling.frames = static_cast<double>(session.desktop.engine().clock.frame - first);
    return idling;
}

} // namespace

double gameThinking() {
    const Idling idling = idle();
    return idling.cpu / idling.seconds;
}

double bareThinking() {
    return bareFrameThinking() / FRAME_SECONDS;
}

double gameThinkingPerFrame() {
    const Idling idling = idle();
    return idling.cpu / std::max(idling.frames, 1.);
}

double bareFrameThinking() {
    return perBareFrame([](const auto& work) { return cpuMilliseconds(work); });
}

double gameLateness() {
    Session session;
    session.goToBoard();
    double latest = 0;
    // The waits end at different points between the seconds of the clocks, which also wake the game.
    for (const double seconds : {0.25, 0.4, 0.55, 0.7, 0.85, 1.3}) {
        std::optional<double> late;
        engine::stage().routines.start(engine::stage().scene(), noteLateness(seconds, &late));
        for (const Time::time_point start = Time::now(); !late && millisecondsSince(start) < 10'000;)
            session.desktop.runFrame();
        latest = std::max(latest, late.value_or(INFINITY));
    }
    return latest;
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
    const BareSprite background = boardSprites().front();
    const Time::time_point start = Time::now();
    BareLoop loop;
    loop.show({background});
    return millisecondsSince(start);
}

double gameOpening() {
    Session session;
    session.goToChooser();
    Session::click("ModeMenu/Canvas/Pages/page_0/layout_classic");
    return wallMilliseconds([&] { session.playUntil(CMain::GAME); });
}

double bareOpening() {
    const BareSprite background = boardSprites().front();
    BareLoop loop;

    // Like the game, the loop has shown a background before, so its shaders are ready.
    loop.show({background});
    loop.forget();
    return wallMilliseconds([&] { loop.show({background}); });
}

double gameMemory() {
    Session session;
    session.settleOnBoard();
    return residentMegabytes();
}

MemoryByKind gameMemoryByKind() {
    Session session;
    session.settleOnBoard();
    constexpr double megabyte = 1 << 20;
    const platform::Renderer& renderer = session.desktop.window().renderer();
    MemoryByKind kinds{.pictures = static_cast<double>(renderer.pictureBytes()) / megabyte,
                       .text = static_cast<double>(renderer.textBytes()) / megabyte,
                       .sounds = static_cast<double>(session.desktop.mixer().bytes()) / megabyte,
                       .heap = static_cast<double>(mallinfo2().uordblks) / megabyte};
    kinds.rest = residentMegabytes() - kinds.pictures - kinds.text - kinds.sounds - kinds.heap;
    return kinds;
}

double bareMemory() {
    return residentHolding(boardSprites());
}

double gameMenuMemory() {
    Session session;
    session.play(SETTLING_SECONDS);
    return residentMegabytes();
}

double bareMenuMemory() {
    return residentHolding(menuSprites());
}

double gamePeakMemory() {
    Session session;
    session.settleOnBoard();
    return peakMegabytes();
}

double barePeakMemory() {
    const std::array scenes{menuSprites(), chooserSprites(), boardSprites()};
    BareLoop loop;
    // Each scene's pictures are let go before the next one's are loaded, as little as SDL needs to hold.
    for (const std::vector<BareSprite>& sprites : scenes) {
        loop.forget();
        loop.show(sprites);
    }
    return peakMegabytes();
}

double gameGrowth() {
    Session session;
    session.goToBoard();
    const auto afterGames = [&](int games) {
        // Through the frame loop, so that real time passes between the frames as it does for a player,
        // and the texture cache lets go of what goes undrawn. Each scene stays for the frame after the one
        // that shows it, which comes at once; waiting for more would mostly be sleeping.
        const auto visit = [&](CMain::Scene scene) {
            session.playUntil(scene);
            session.desktop.runFrame();
        };
        for (int i = 0; i < games; ++i) {
            CMain::s_oMain->gotoModeMenu();
            visit(CMain::LAYOUT_CHOOSER);
            CMain::s_oMain->gotoGame("classic", settings::MODE_MEDIUM);
            visit(CMain::GAME);
        }
        session.play(SETTLING_SECONDS);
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

namespace {

/// What a flood of lines of 2,000 bytes, as many as the relay holds, costs the relay's backlog to take in
/// once it is full, in the pieces that a read of the pipe hands it, which end anywhere within a line.
double relayIntake(bool withinALine) {
    constexpr std::size_t LINE = 2000;
    constexpr std::size_t PIECE = std::size_t{64} << 10;
    std::vector<char> memory(platform::RELAY_HOLDS);
    platform::Backlog backlog(memory);
    std::string lines;
    for (std::size_t line = 0; lines.size() < backlog.capacity() + 2 * PIECE; ++line) {
        const std::string number = std::to_string(line);
        lines += number + std::string(LINE - 1 - number.size(), 'x') + '\n';
    }
    std::string_view flood = lines;
    const auto takeIn = [&] {
        const std::string_view piece = flood.substr(0, std::min(PIECE, backlog.room()));
        backlog.hold(piece);
        flood.remove_prefix(piece.size());
        if (flood.size() < 2 * PIECE)
            flood = lines;
    };
    while (backlog.size() + PIECE <= backlog.capacity())
        takeIn();
    if (withinALine)
        backlog.taken(backlog.next(LINE / 4).size());
    return wallMilliseconds([&] {
        for (std::size_t taken = 0; taken < (std::size_t{16} << 20); taken += PIECE)
            takeIn();
    });
}

} // namespace

double relayIntakeWithinALine() {
    return relayIntake(true);
}

double relayIntakeBetweenLines() {
    return relayIntake(false);
}

} // namespace probes
