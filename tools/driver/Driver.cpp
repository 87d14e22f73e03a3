/*
 * Steps the game by a frame counter instead of a real clock: taps, waits and the jump to a layout
 * all end in `frame`, which advances the counter and runs the engine once. The preference file
 * reads its time from the same counter. `look` and `saveShot` read the state that the last frame
 * left and run none themselves.
 */
#include "tools/driver/Driver.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteRenderer.h"
#include "platform/Renderer.h"
#include "screens/CMain.h"
#include "services/gameStateManager.h"

#include <cmath>

namespace driver {
namespace {

using Kind = engine::PointerEvent::Kind;

// A `SpriteRenderer` wins over an `Image`, even if its sprite is null; a node with neither gives
// null.
engine::SpriteRef spriteOf(const engine::Node& node) {
    if (const auto* renderer = node.get<engine::SpriteRenderer>())
        return renderer->sprite;
    const auto* image = node.get<engine::Image>();
    return image ? image->sprite : nullptr;
}

} // namespace

/// The game's own renderer on a window that exists only in memory.
struct Driver::Easel {
    Easel(glm::ivec2 size, platform::Fonts& fonts)
        : window(platform::checked(SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN),
                                   "cannot draw")),
          renderer(*window, fonts) {}

    // Declared first, so that video starts before the window is made and ends after the renderer
    // and window are gone.
    platform::SdlVideo video{"offscreen"};
    platform::Owned<SDL_Window, SDL_DestroyWindow> window;
    platform::Renderer renderer;
};

// `preferences_` is built through `dataFolder` and may call `now`, so `scratch_` and `frames_`
// must stay declared before it.
Driver::Driver(const Setup& setup)
    : screen(setup.size, setup.dpi), host(setup.language),
      preferences_(dataFolder(setup.game), host, gameStateManager::_szGameName, [this] { return now(); }),
      fonts_(platform::assetFolder() / "fonts"),
      game_(setup.game, {screen, audio, fonts_, preferences_, host}, setup.seed) {
    frame();
}

Driver::~Driver() = default;

const std::filesystem::path& Driver::dataFolder(const app::Options& options) {
    return options.dataFolder.empty() ? scratch_.emplace().path() : options.dataFolder;
}

// Frame 90 gives 1.5 seconds after the clock's epoch.
platform::PreferenceFile::Clock::time_point Driver::now() const {
    using Frames = std::chrono::duration<std::int64_t, std::ratio<1, FRAME_RATE>>;
    return platform::PreferenceFile::Clock::time_point(
        std::chrono::duration_cast<platform::PreferenceFile::Clock::duration>(Frames(frames_)));
}

void Driver::frame(std::initializer_list<engine::PointerEvent> events) {
    ++frames_;
    engine().runFrame(1.f / FRAME_RATE, events);
}

// Takes two frames, with the press and the release in separate ones.
void Driver::tap(engine::Vec2 position) {
    frame({{Kind::Down, position}});
    frame({{Kind::Up, position}});
}

// Rounds to the nearest frame: 0.01 seconds is 0.6 frames and runs one, 0.008 is 0.48 and runs
// none.
void Driver::wait(double seconds) {
    for (auto frames = std::llround(seconds * FRAME_RATE); frames > 0; --frames)
        frame();
}

void Driver::startGame(const std::string& key) {
    CMain::s_oMain->gotoGame(key, CMain::s_iDifficultyMode);
    frame();
}

std::vector<Seen> Driver::look() {
    std::vector<Seen> objects;
    for (const engine::Placed& placed : engine().stage.backToFront()) {
        Seen& seen = objects.emplace_back(Seen{placed.node->path(), engine::screenRectOf(placed), {}, {}});
        if (const engine::SpriteRef sprite = spriteOf(*placed.node))
            seen.sprite = sprite->name;
        if (const auto* label = placed.node->get<engine::Label>())
            seen.text = label->text;
    }
    return objects;
}

void Driver::saveShot(const std::string& file) {
    if (!easel_) {
        // SDL would turn an interrupt into an event that nobody reads here.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        easel_ = std::make_unique<Easel>(screen.size(), fonts_);
    }
    easel_->renderer.draw(engine().draw(), screen.size());
    easel_->renderer.savePng(file);
}

} // namespace driver
