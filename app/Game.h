// The game, put together.
#pragma once

#include "app/Options.h"
#include "engine/Engine.h"
#include "scenes/HouseAds.h"

namespace app {

/// What differs between the game in a window and the game under the driver.
struct Devices {
    engine::Screen& screen;
    engine::Audio& audio;
    engine::FontMetrics& fonts;
    engine::Preferences& preferences;
    engine::Host& host;
};

/// The engine with the game's scenes and advertisements. Its first frame brings up the main menu.
class Game {
public:
    Game(const Options& options, Devices devices, std::uint32_t seed);

    engine::Engine& engine() { return engine_; }

private:
    scenes::HouseAds ads_;
    engine::Engine engine_;
};

} // namespace app
